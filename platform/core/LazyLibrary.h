#pragma once
// A shared library the program does not link but opens by its name when it
// first needs it, and the functions found in it by name. The files that
// stand in for a library's functions (SdlLibrary.cpp, CurlLibrary.cpp) hold
// one each: every stand-in forwards to the library's own function, or, where
// the library or the function is missing, answers as the library does on a
// failure.

#include <string>

#include "platform/core/Log.h"

namespace platform {

class LazyLibrary {
public:
    // Opens `soname` now (RTLD_NOW, RTLD_LOCAL). A library that cannot be
    // opened is logged at `level`, with `consequence` after the reason
    // ("; nothing can be loaded", or nothing).
    LazyLibrary(const char* soname, LogLevel level, std::string consequence = "");
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The function `name`, or null when the library is missing or lacks it
    // (a lack is logged at the library's level).
    void* symbol(const char* name) const;
    // Why the library could not be opened ("" when it was).
    const std::string& error() const { return error_; }

private:
    const char* soname_;
    LogLevel level_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace platform

// Defines the C function `name` (returning R, taking `params`) as a stand-in
// for the library's own: the function found once by `symbol(#name)`, called
// with `args`, or `unavailable<R>()` when it is not there. The file that
// uses it defines those two for its library.
#define KQ_LAZY_FORWARD(R, name, params, args)                                       \
    R name params {                                                                  \
        static const auto real = reinterpret_cast<decltype(&::name)>(symbol(#name)); \
        if (!real) return unavailable<R>();                                          \
        return real args;                                                            \
    }

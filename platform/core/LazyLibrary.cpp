/*
 * Opens a shared library once, in the constructor, and looks functions up in it; the handle is not
 * closed here.
 */
#include "platform/core/LazyLibrary.h"

#include <dlfcn.h>

namespace platform {

LazyLibrary::LazyLibrary(const char* soname, LogLevel level, std::string consequence) : soname_(soname), level_(level) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = dlerror();
    error_ = std::string("cannot open ") + soname + ": " + (why ? why : "unknown reason");
    log(level_, error_ + consequence);
}

// Without a handle it returns null silently, since the constructor has already logged the reason.
void* LazyLibrary::symbol(const char* name) const {
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found) log(level_, std::string(soname_) + " has no " + name);
    return found;
}

}  // namespace platform

#pragma once
// Every stand-in kit keeps a list of the calls made of it, with their
// arguments, so tests (and a curious developer) can see what the program
// asked of the outside world. Kept in memory only; never logged, since the
// arguments may hold keys and secrets.

#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace platform {

struct KitCall {
    std::string name;
    Json args;  // an object; null members are left out
};

class KitCallLog {
public:
    void record(const std::string& name, Json args = Json::object());
    std::vector<KitCall> calls() const;
    std::vector<KitCall> calls(const std::string& name) const;
    // The names of the calls, in order (handy in tests).
    std::vector<std::string> names() const;
    size_t count(const std::string& name) const;
    // The arguments of the last call of that name; null when there is none.
    Json last(const std::string& name) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<KitCall> calls_;
};

}  // namespace platform

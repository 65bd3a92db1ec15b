/*
 * Keeps named integers and their callbacks in two maps under one mutex. Writes reach only
 * variables already created, and setInteger alone goes on to notify.
 */
#include "engine/Variables.h"

namespace engine {

void VarStore::create(const std::string& name, int64_t initial) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An existing variable keeps its value; initial counts only for a new name.
    values_.emplace(name, initial);
}

bool VarStore::has(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(name) != 0;
}

bool VarStore::setValue(const std::string& name, int64_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    it->second = value;
    return true;
}

bool VarStore::setInteger(const std::string& name, int64_t value) {
    // Callbacks are copied and run unlocked because they may read this same store, as the player's
    // does; the mutex isn't recursive.
    std::vector<Callback> cbs;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = values_.find(name);
        if (it == values_.end()) return false;
        it->second = value;
        auto c = callbacks_.find(name);
        if (c != callbacks_.end()) cbs = c->second;
    }
    for (auto& cb : cbs) cb(name, value);
    return true;
}

bool VarStore::getInteger(const std::string& name, int64_t* value) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    *value = it->second;
    return true;
}

int64_t VarStore::getOr(const std::string& name, int64_t fallback) const {
    int64_t v;
    return getInteger(name, &v) ? v : fallback;
}

void VarStore::addCallback(const std::string& name, Callback cb) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The variable need not exist yet.
    callbacks_[name].push_back(std::move(cb));
}

void VarStore::clearCallbacks() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A setInteger that has already copied its callbacks still runs them.
    callbacks_.clear();
}

}  // namespace engine

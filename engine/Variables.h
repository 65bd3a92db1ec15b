#pragma once
// Integer variables of an engine object ("absolute_time", "kelvo_bps",
// "state", "intf-event", ...). setValue stores without running callbacks;
// setInteger stores and then runs the variable's callbacks on the calling
// thread. Each store has its own lock.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class VarStore {
public:
    using Callback = std::function<void(const std::string& name, int64_t value)>;

    void create(const std::string& name, int64_t initial = 0);
    bool has(const std::string& name) const;
    // Stores the value; no callbacks. False when the variable does not exist.
    bool setValue(const std::string& name, int64_t value);
    // Stores the value, then runs the callbacks (outside the lock).
    bool setInteger(const std::string& name, int64_t value);
    // False when the variable cannot be read (not created).
    bool getInteger(const std::string& name, int64_t* value) const;
    int64_t getOr(const std::string& name, int64_t fallback) const;
    void addCallback(const std::string& name, Callback cb);
    void clearCallbacks();

private:
    mutable std::mutex mutex_;
    std::map<std::string, int64_t> values_;
    std::map<std::string, std::vector<Callback>> callbacks_;
};

}  // namespace engine

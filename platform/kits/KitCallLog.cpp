/*
 * Keeps a bounded, ordered record of named calls and answers questions about it. Each method holds
 * the one mutex for its whole run, and the queries return copies, so a caller can go through a
 * result while other threads go on recording.
 */
#include "platform/kits/KitCallLog.h"

namespace platform {

namespace {
// The most calls a kit's log keeps (the newest).
constexpr size_t kMaxCalls = 1000;
}  // namespace

// Room is made before the new call is added: with 1000 kept, 1000 - 1000 + 1 = 1 goes from the
// front, and the push brings the list back to 1000.
void KitCallLog::record(const std::string& name, Json args) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A kit lives as long as the program: only the newest calls are kept.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + (calls_.size() - kMaxCalls + 1));
    calls_.push_back(KitCall{name, std::move(args)});
}

std::vector<KitCall> KitCallLog::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<KitCall> KitCallLog::calls(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<KitCall> out;
    for (const auto& c : calls_) {
        if (c.name == name) out.push_back(c);
    }
    return out;
}

std::vector<std::string> KitCallLog::names() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const auto& c : calls_) out.push_back(c.name);
    return out;
}

size_t KitCallLog::count(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const auto& c : calls_) n += c.name == name;
    return n;
}

// Searches from the newest end, so the first match is the latest call.
Json KitCallLog::last(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->name == name) return it->args;
    }
    return nullptr;
}

void KitCallLog::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

}  // namespace platform

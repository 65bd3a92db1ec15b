/*
 * Keeps a list of observers and calls the matching ones for each notice. The mutex guards the list
 * and the token counter, but is released while callbacks run, so a callback may itself add, remove
 * or post.
 */
#include "platform/core/NotificationCenter.h"

#include <algorithm>
#include <memory>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never deleted, so an ObserverToken destroyed during program exit can still reach it.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, const void* sender,
                                                          Callback callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counting starts at 1, which leaves 0 free to mean "no observation" in ObserverToken.
    Token token = next_++;
    observers_.push_back({token, name, sender, std::make_shared<Callback>(std::move(callback))});
    return token;
}

void NotificationCenter::removeObserver(Token token) {
    std::lock_guard<std::mutex> lock(mutex_);
    observers_.erase(
        std::remove_if(observers_.begin(), observers_.end(), [token](const Observer& o) { return o.token == token; }),
        observers_.end());
}

void NotificationCenter::post(const Notification& n) {
    // Observers may add or remove observers while they run; call a snapshot,
    // skipping those removed in the meantime.
    std::vector<std::pair<Token, std::shared_ptr<Callback>>> targets;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& o : observers_) {
            if ((o.name.empty() || o.name == n.name) && (!o.sender || o.sender == n.sender)) {
                // Sharing the callback keeps it alive through its call, even when it removes its
                // own observer. One added during the post is not in this list and first hears the
                // next notice.
                targets.emplace_back(o.token, o.callback);
            }
        }
    }
    for (auto& [token, callback] : targets) {
        bool alive;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            alive = std::any_of(observers_.begin(), observers_.end(),
                                [t = token](const Observer& o) { return o.token == t; });
        }
        if (alive) (*callback)(n);
    }
}

void NotificationCenter::post(const std::string& name, const void* sender, std::any object, Json userInfo) {
    post(Notification{name, sender, std::move(object), std::move(userInfo)});
}

size_t NotificationCenter::observerCount(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Exact match only: observers registered with an empty name, which receive every name, are not
    // counted for a specific one.
    return std::count_if(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.name == name; });
}

}  // namespace platform

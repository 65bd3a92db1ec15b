#pragma once
// Named notices between parts of the program. post() calls the observers on
// the posting thread, synchronously, in the order they were added.

#include <any>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace platform {

struct Notification {
    std::string name;
    const void* sender = nullptr;  // who posted (identity only)
    std::any object;               // the notice's value (a number, a record, ...)
    Json userInfo;                 // extra values, null when none
};

class NotificationCenter {
public:
    using Token = uint64_t;
    using Callback = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Observes `name` (empty: every name) from `sender` (null: any sender).
    Token addObserver(const std::string& name, const void* sender, Callback callback);
    void removeObserver(Token token);

    void post(const Notification& notification);
    void post(const std::string& name, const void* sender = nullptr, std::any object = {}, Json userInfo = nullptr);

    size_t observerCount(const std::string& name);

private:
    struct Observer {
        Token token;
        std::string name;
        const void* sender;
        std::shared_ptr<Callback> callback;
    };
    std::mutex mutex_;
    std::vector<Observer> observers_;
    Token next_ = 1;
};

// Removes its observation when it goes away; handy as a member of a screen.
class ObserverToken {
public:
    ObserverToken() = default;
    explicit ObserverToken(NotificationCenter::Token t) : token_(t) {}
    ObserverToken(ObserverToken&& o) noexcept : token_(o.token_) { o.token_ = 0; }
    ObserverToken& operator=(ObserverToken&& o) noexcept {
        if (this != &o) {
            reset();
            token_ = o.token_;
            o.token_ = 0;
        }
        return *this;
    }
    ~ObserverToken() { reset(); }
    void reset() {
        if (token_) NotificationCenter::defaultCenter().removeObserver(token_);
        token_ = 0;
    }

private:
    NotificationCenter::Token token_ = 0;
};

}  // namespace platform

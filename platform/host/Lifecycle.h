#pragma once
// Turns the window's focus, minimise, restore and close into the
// application's lifecycle: will resign active, did enter background, will
// enter foreground, did become active, will terminate. Each event comes once,
// in the phone's order, whatever order the desktop reports things in.

#include <functional>

#include "platform/host/HostClient.h"

namespace platform {

class LifecycleTracker {
public:
    enum class State { Active, Inactive, Background, Terminated };
    using Emit = std::function<void(AppLifecycle)>;

    explicit LifecycleTracker(Emit emit) : emit_(std::move(emit)) {}

    void focusLost();
    void focusGained();
    void minimized();
    // `hasFocus`: the window has the keyboard focus once restored.
    void restored(bool hasFocus);
    void closed();

    State state() const { return state_; }

private:
    void send(AppLifecycle e) {
        if (emit_) emit_(e);
    }
    Emit emit_;
    State state_ = State::Active;
};

}  // namespace platform

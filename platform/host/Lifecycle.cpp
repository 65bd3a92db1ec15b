/*
 * A small state machine that turns window reports into lifecycle events. Each method looks at
 * state_ first, so a repeated report sends nothing, and Terminated is final.
 */
#include "platform/host/Lifecycle.h"

namespace platform {

void LifecycleTracker::focusLost() {
    if (state_ != State::Active) return;
    state_ = State::Inactive;
    send(AppLifecycle::WillResignActive);
}

void LifecycleTracker::focusGained() {
    switch (state_) {
        case State::Inactive:
            state_ = State::Active;
            send(AppLifecycle::DidBecomeActive);
            break;
        case State::Background:
            // Some window managers give the focus before they report the restore.
            state_ = State::Active;
            send(AppLifecycle::WillEnterForeground);
            send(AppLifecycle::DidBecomeActive);
            break;
        case State::Active:
        case State::Terminated: break;
    }
}

void LifecycleTracker::minimized() {
    if (state_ == State::Background || state_ == State::Terminated) return;
    // From Inactive the resign event has already gone out with focusLost(), so it is sent only
    // from Active.
    if (state_ == State::Active) send(AppLifecycle::WillResignActive);
    state_ = State::Background;
    send(AppLifecycle::DidEnterBackground);
}

void LifecycleTracker::restored(bool hasFocus) {
    if (state_ != State::Background) return;
    // Passing through Inactive lets focusGained() send just DidBecomeActive; without focus the
    // program waits here for it.
    state_ = State::Inactive;
    send(AppLifecycle::WillEnterForeground);
    if (hasFocus) focusGained();
}

void LifecycleTracker::closed() {
    if (state_ == State::Terminated) return;
    state_ = State::Terminated;
    send(AppLifecycle::WillTerminate);
}

}  // namespace platform

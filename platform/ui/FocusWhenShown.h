#pragma once
// A text input asked to take the focus while it is outside any window (a
// screen that focuses its field as it is built, or a screen already gone)
// does not take it then: it is kept here and takes the focus when it next
// comes into a window. A later focus anywhere forgets it, so a gone screen's
// field never takes the focus from the one the user is typing in.

#include <memory>

#include "platform/ui/View.h"

namespace platform::focus_when_shown {

inline std::weak_ptr<View>& pendingInput() {
    static std::weak_ptr<View> pending;
    return pending;
}

// The input asks while it is outside any window.
inline void ask(View& input) { pendingInput() = input.weak_from_this(); }

// Some input took the focus: nothing waits any more.
inline void forget() { pendingInput().reset(); }

// The input came into a window: whether it asked for the focus meanwhile
// (and no longer waits).
inline bool takeAsked(const View& input) {
    auto pending = pendingInput().lock();
    if (pending.get() != &input) return false;
    forget();
    return true;
}

}  // namespace platform::focus_when_shown

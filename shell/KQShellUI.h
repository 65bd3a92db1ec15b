#pragma once
// A shorter way for the shell's screens to react to a control event.

#include <functional>

#include "platform/ui/Control.h"

namespace kqshell {

// Calls `action` on the control's `events`.
inline void onEvent(platform::Control& control, unsigned events, std::function<void()> action) {
    control.addTarget(
        nullptr, [action = std::move(action)](platform::Control*, unsigned) { action(); }, events);
}

}  // namespace kqshell

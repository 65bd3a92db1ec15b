#pragma once
// The back gesture (Escape on the desktop) pops a navigation stack's top
// screen. A screen presented without a stack of its own (a turned player)
// answers it itself, by what its back button does.

namespace platform {

class BackGestureTarget {
public:
    virtual ~BackGestureTarget() = default;
    // Goes back as the screen's back button would; false when the screen
    // leaves the gesture to the navigation stack.
    virtual bool answerBackGesture() = 0;
};

}  // namespace platform

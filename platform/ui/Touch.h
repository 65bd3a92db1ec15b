#pragma once
// A finger on the screen and the event that carries it.

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace platform {

class View;
class Window;
class GestureRecognizer;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
public:
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    double timestamp = 0;
    // Where the finger is and was, in window coordinates.
    Point windowLocation;
    Point previousWindowLocation;
    Point startWindowLocation;
    std::weak_ptr<View> view;  // the view hit when the touch began
    Window* window = nullptr;
    // The recognisers that see this touch.
    std::vector<std::weak_ptr<GestureRecognizer>> gestureRecognizers;

    // Location in a view's coordinates (window coordinates for null).
    Point locationInView(const View* view) const;
};

class Event {
public:
    enum class Type { Touches, Motion, RemoteControl };
    Type type = Type::Touches;
    double timestamp = 0;
    TouchSet allTouches;
};

}  // namespace platform

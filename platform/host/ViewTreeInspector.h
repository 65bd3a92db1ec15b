#pragma once
// Reads the application's windows as a person would: which texts are on
// screen, where a text can be tapped, whether screens are moving, and the
// whole tree as JSON.
//
// A view shows a text when it and its ancestors are not hidden, have an
// alpha above 0.01, and some of it lies inside the screen and inside every
// clipping ancestor; its text is its visibleText() (label text, button
// title, field text or placeholder). A text matches exactly or, failing
// that, as a part of the view's text.

#include <memory>
#include <optional>

#include "platform/core/Json.h"
#include "platform/ui/Geometry.h"

namespace platform {

class View;
class Window;

class ViewTreeInspector {
public:
    // Visible windows from the top level down.
    static std::vector<std::shared_ptr<Window>> windowsTopFirst();
    // The topmost visible window that takes a touch at `p` (window points).
    static std::shared_ptr<Window> windowAt(Point p);

    // The centre (window points) of the first visible view, on top first,
    // showing `text` that a touch at its centre reaches (the view itself, a
    // view inside it, or the view around it that takes touches).
    static std::optional<Point> locateText(const std::string& text);
    static bool showsText(const std::string& text);
    // Whether a screen is moving in any window: a navigation stack's push,
    // pop or back gesture, or a screen being presented or dismissed.
    static bool screensMoving();
    // Whether something moves that ends by itself: a layer animation past its
    // delay that does not repeat for ever, or a scroll view moving to an
    // offset given with animation. A spinner's turn and a flick's
    // deceleration do not count.
    static bool animationsMoving();

    // {"screen": {"width", "height", "scale"}, "windows": [node]} where a node
    // is {"class", "frame": [x, y, w, h] in window points, "hidden", "alpha",
    // "text" (when it shows one), "image" (an image view's or a button's
    // image name), "children": [node]}.
    static Json dump();
    static Json dumpView(View& view);

    // The visible part of the view in window points (empty when none).
    static std::optional<Rect> visibleRect(const View& view);
};

}  // namespace platform

#include "platform/ui/Seen.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/KeyboardWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr double kMinAlpha = 0.01;

// Whether another screen lies over this one: one its navigation stack
// pushed over it (already while it slides in), or one presented over it or
// over a screen around it.
bool screenCovered(const ViewController& screen) {
    for (const ViewController* s = &screen; s; s = s->parentViewController()) {
        if (s->presentedViewController()) return true;
        auto* stack = dynamic_cast<const NavigationController*>(s->parentViewController());
        if (stack && stack->topViewController().get() != s) return true;
    }
    return false;
}

// Whether a view laid over `view` (one drawn after it in its superview,
// or after a view around it in that one's) hides it from a person: a shown
// view that takes the touches there or has a colour of its own, over at
// least half of what is seen of it. A loading box in its middle or a bar
// along its edge hides little of it; a failure view over it hides it.
bool laidOver(const View& view, const Rect& seen) {
    const double half = seen.width() * seen.height() / 2;
    for (const View* v = &view; v->superviewPtr(); v = v->superviewPtr()) {
        const auto& siblings = v->superviewPtr()->subviews();
        auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == v; });
        if (at == siblings.end()) continue;
        for (auto it = at + 1; it != siblings.end(); ++it) {
            const View& over = **it;
            if (over.isHidden() || over.alpha() <= kMinAlpha) continue;
            if (!over.isUserInteractionEnabled() && over.backgroundColor().a <= kMinAlpha) continue;
            const Rect covered = over.convertRect(over.bounds(), nullptr).intersection(seen);
            if (!covered.isEmpty() && covered.width() * covered.height() >= half) return true;
        }
    }
    return false;
}

}  // namespace

bool isSeen(const View& view) {
    Window* own = view.window();
    if (!own || own->isHidden()) return false;
    Rect seen = view.convertRect(view.bounds(), nullptr);
    for (const View* v = &view; v; v = v->superviewPtr()) {
        if (v->isHidden() || v->alpha() <= kMinAlpha) return false;
        if (v != &view && (v->clipsToBounds() || v == own))
            seen = seen.intersection(v->convertRect(v->bounds(), nullptr));
        if (seen.isEmpty()) return false;
        if (v->owningViewController() && screenCovered(*v->owningViewController())) return false;
    }
    if (laidOver(view, seen)) return false;
    // A window above that takes the touches there (an alert's) covers it.
    const auto windows = Application::shared().windowsByLevel();
    auto at = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == own; });
    if (at == windows.end()) return true;
    const Point centre = seen.center();
    for (auto it = at + 1; it != windows.end(); ++it) {
        Window& w = **it;
        if (w.isHidden() || dynamic_cast<KeyboardWindow*>(&w)) continue;
        if (w.hitTest(w.convertPointFrom(centre, nullptr), nullptr)) return false;
    }
    return true;
}

}  // namespace platform

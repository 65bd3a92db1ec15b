/*
 * Answers what the program's windows show at the moment and writes their view tree as JSON. A
 * search for text lists the views of the windows that are not hidden from front to back, compares
 * their texts and asks visibleRect which part is on the screen; locateText also hit-tests the
 * centre of that part, so that a touch there reaches the view or a relative of it. Other calls
 * tell whether screens or animations are still moving. Results are not cached: each call reads the
 * shared state again, and windows are laid out before their views are listed or dumped.
 */
#include "platform/host/ViewTreeInspector.h"

#include <algorithm>
#include <functional>

#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr double kMinAlpha = 0.01;

std::optional<Rect> intersect(const Rect& a, const Rect& b) {
    double x1 = std::max(a.minX(), b.minX()), y1 = std::max(a.minY(), b.minY());
    double x2 = std::min(a.maxX(), b.maxX()), y2 = std::min(a.maxY(), b.maxY());
    // Rectangles that only share an edge count as apart, so a result has a width and a height
    // above 0.
    if (x2 <= x1 || y2 <= y1) return std::nullopt;
    return Rect(x1, y1, x2 - x1, y2 - y1);
}

// Views of the windows in the order they are drawn (back to front).
void collect(const std::shared_ptr<View>& v, std::vector<std::shared_ptr<View>>& out) {
    out.push_back(v);
    for (const auto& s : v->subviews()) collect(s, out);
}

std::vector<std::shared_ptr<View>> viewsTopFirst() {
    std::vector<std::shared_ptr<View>> all;
    auto windows = Application::shared().windowsByLevel();
    for (const auto& w : windows) {
        if (w->isHidden()) continue;
        w->layoutIfNeeded();
        collect(w, all);
    }
    // Reversing the drawing order puts children before parents and later siblings first: W, A, a,
    // B, with a inside A, becomes B, a, A, W.
    std::reverse(all.begin(), all.end());
    return all;
}

bool related(const View* a, const View* b) { return a == b || a->isDescendantOfView(b) || b->isDescendantOfView(a); }

bool matches(const std::string& shown, const std::string& text, bool exact) {
    if (shown.empty()) return false;
    return exact ? shown == text : shown.find(text) != std::string::npos;
}

std::string imageName(View& v) {
    if (auto* iv = dynamic_cast<ImageView*>(&v)) {
        if (iv->image()) return iv->image()->name();
    }
    if (auto* b = dynamic_cast<Button*>(&v)) {
        if (auto img = b->currentImage()) return img->name();
    }
    return {};
}

}  // namespace

std::vector<std::shared_ptr<Window>> ViewTreeInspector::windowsTopFirst() {
    auto windows = Application::shared().windowsByLevel();
    std::vector<std::shared_ptr<Window>> out;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (!(*it)->isHidden()) out.push_back(*it);
    }
    return out;
}

std::shared_ptr<Window> ViewTreeInspector::windowAt(Point p) {
    for (const auto& w : windowsTopFirst()) {
        // A window that takes no touch at this point is passed over in favour of the one below it.
        if (w->hitTest(w->convertPointFrom(p, nullptr), nullptr)) return w;
    }
    return nullptr;
}

std::optional<Rect> ViewTreeInspector::visibleRect(const View& view) {
    Rect screen = Application::shared().screenBounds();
    std::optional<Rect> visible = intersect(view.convertRect(view.bounds(), nullptr), screen);
    // Walks up to the root, cutting the rectangle by each ancestor that clips; a hidden or nearly
    // transparent view on the way gives nullopt. A view 100 wide at x = 350 on a screen 390 wide
    // keeps 350 to 390. The view's own clipping is skipped, since its bounds were the start.
    for (const View* v = &view; v && visible; v = v->superviewPtr()) {
        if (v->isHidden() || v->alpha() <= kMinAlpha) return std::nullopt;
        if (v != &view && v->clipsToBounds()) visible = intersect(*visible, v->convertRect(v->bounds(), nullptr));
    }
    if (visible && !view.window()) {
        // A view outside every window is not on screen.
        return std::nullopt;
    }
    return visible;
}

std::optional<Point> ViewTreeInspector::locateText(const std::string& text) {
    auto views = viewsTopFirst();
    // The views are all tried for the exact text before a partial match counts, so "Save" finds
    // its own button even if "Save as" lies in front.
    for (bool exact : {true, false}) {
        for (const auto& v : views) {
            if (!matches(v->visibleText(), text, exact)) continue;
            auto rect = visibleRect(*v);
            if (!rect) continue;
            Point centre = rect->center();
            auto window = windowAt(centre);
            if (!window) continue;
            auto hit = window->hitTest(window->convertPointFrom(centre, nullptr), nullptr);
            // The hit may be a relative: a touch on a label inside a button can land on the
            // button. A match covered by an unrelated view is passed over and the next one is
            // tried.
            if (hit && related(hit.get(), v.get())) return centre;
        }
    }
    return std::nullopt;
}

bool ViewTreeInspector::showsText(const std::string& text) {
    for (const auto& v : viewsTopFirst()) {
        // A partial match is enough and no hit test is made, so this can be true for a text that
        // locateText finds no point for.
        if (matches(v->visibleText(), text, false) && visibleRect(*v)) return true;
    }
    return false;
}

namespace {
bool moving(const ViewController& screen) {
    if (screen.isBeingPresented() || screen.isBeingDismissed()) return true;
    if (auto* stack = dynamic_cast<const NavigationController*>(&screen); stack && stack->isInTransition()) return true;
    // A transition at any depth counts, in a child or in a screen presented on top.
    for (const auto& child : screen.childViewControllers())
        if (child && moving(*child)) return true;
    return screen.presentedViewController() && moving(*screen.presentedViewController());
}
}  // namespace

bool ViewTreeInspector::animationsMoving() {
    return AnimationClock::hasFiniteAnimationsMoving() || ScrollView::anyMovingToOffset();
}

bool ViewTreeInspector::screensMoving() {
    for (const auto& w : Application::shared().windows()) {
        if (auto root = w->rootViewController(); root && moving(*root)) return true;
    }
    return false;
}

Json ViewTreeInspector::dumpView(View& view) {
    // The frame is in screen coordinates, not the parent's. text, image, selected and marked are
    // written only when they apply, while children is present even when empty.
    Rect f = view.convertRect(view.bounds(), nullptr);
    Json node = {{"class", view.typeName()},
                 {"frame", {f.x(), f.y(), f.width(), f.height()}},
                 {"hidden", view.isHidden()},
                 {"alpha", view.alpha()}};
    std::string text = view.visibleText();
    if (!text.empty()) node["text"] = text;
    std::string image = imageName(view);
    if (!image.empty()) node["image"] = image;
    if (auto* control = dynamic_cast<Control*>(&view); control && control->isSelected()) node["selected"] = true;
    if (auto* input = dynamic_cast<TextInput*>(&view); input && input->hasMarkedText())
        node["marked"] = input->markedText();
    Json children = Json::array();
    for (const auto& s : view.subviews()) children.push_back(dumpView(*s));
    node["children"] = std::move(children);
    return node;
}

namespace {
const char* orientationName(InterfaceOrientation o) {
    switch (o) {
        case InterfaceOrientationPortraitUpsideDown: return "portrait-upside-down";
        case InterfaceOrientationLandscapeLeft: return "landscape-left";
        case InterfaceOrientationLandscapeRight: return "landscape-right";
        default: return "portrait";
    }
}
}  // namespace

Json ViewTreeInspector::dump() {
    Rect screen = Application::shared().screenBounds();
    Json windows = Json::array();
    // Hidden windows are dumped too, unlike in the searches, and the order is that of drawing.
    for (const auto& w : Application::shared().windowsByLevel()) {
        w->layoutIfNeeded();
        windows.push_back(dumpView(*w));
    }
    return {{"screen",
             {{"width", screen.width()},
              {"height", screen.height()},
              {"scale", Application::shared().screenScale()},
              {"orientation", orientationName(Application::shared().statusBarOrientation())}}},
            {"windows", windows}};
}

}  // namespace platform

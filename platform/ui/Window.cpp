#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ViewController.h"

namespace platform {

Window::Window() : Window(Application::shared().screenBounds()) {}

Window::Window(const Rect& frame) : View(frame) {
    View::setHidden(true);
    setWindowPointer(this);
}

Window::~Window() {
    Application::shared().removeWindow(this);
    // Its views leave it while it is whole: what they change on the way out
    // (a focus given up, a view told it left) marks its damage, not one
    // already gone, and nothing reaches it after.
    setWindowRecursive(nullptr);
    damage_->forgetWindow();
}

void Window::setRootViewController(std::shared_ptr<ViewController> vc) {
    if (vc == rootViewController_) return;
    auto old = rootViewController_;
    if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
    rootViewController_ = vc;
    if (vc) {
        auto v = vc->view();
        v->setFrame(bounds());
        v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        addSubview(v);
    }
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

void Window::makeKeyWindow() {
    Application::shared().addWindow(std::static_pointer_cast<Window>(shared_from_this()));
    Application::shared().setKeyWindow(this);
}

void Window::setWindowLevel(double level) {
    if (level == level_) return;
    level_ = level;
    // Only the order of the windows where this one shows changes: what it
    // covers, or uncovers, lies within its own drawn area.
    if (isHidden()) return;
    for (const auto& w : Application::shared().windows()) {
        if (w.get() != this) continue;
        noteLayerChange(*layer());
        return;
    }
}

bool Window::isKeyWindow() const { return Application::shared().keyWindowPtr() == this; }

void Window::setHidden(bool hidden) {
    View::setHidden(hidden);
    if (!hidden && !weak_from_this().expired())
        Application::shared().addWindow(std::static_pointer_cast<Window>(shared_from_this()));
}

Responder* Window::nextResponder() const { return &Application::shared(); }

// --- Touches ------------------------------------------------------------------

namespace {
bool isDiscrete(GestureRecognizer* r) {
    return dynamic_cast<TapGestureRecognizer*>(r) || dynamic_cast<SwipeGestureRecognizer*>(r);
}

// Whether the view acts on a tap itself: a control (a disabled one is never
// hit) or a text input that can take the focus. As on the phone, a tap or a
// swipe recogniser of an ancestor then leaves the touch to it: a field in a
// form whose background ends editing on a tap still takes its own tap.
bool takesItsOwnTap(View* v) {
    if (dynamic_cast<Control*>(v)) return true;
    return dynamic_cast<TextInput*>(v) && v->canBecomeFirstResponder();
}
}  // namespace

void Window::sendTouch(TouchPhase phase, Point p) {
    auto self = shared_from_this();
    Event event;
    event.timestamp = monotonicNow();
    if (phase == TouchPhase::Began) {
        // A touch that never ended is cancelled first.
        if (touch_) sendTouch(TouchPhase::Cancelled, touch_->windowLocation);
        auto hit = hitTest(p, &event);
        if (!hit) return;
        touch_ = std::make_shared<Touch>();
        touch_->phase = TouchPhase::Began;
        touch_->timestamp = event.timestamp;
        touch_->windowLocation = touch_->previousWindowLocation = touch_->startWindowLocation = p;
        touch_->view = hit;
        touch_->window = this;
        if (lastTapTime_ >= 0 && event.timestamp - lastTapTime_ < 0.35 &&
            std::hypot(p.x - lastTapPoint_.x, p.y - lastTapPoint_.y) < 40)
            touch_->tapCount = lastTapCount_ + 1;
        touchView_ = hit;
        viewCancelled_ = false;
        winners_.clear();
        touchRecognizers_.clear();
        event.allTouches = {touch_};
        // Recognisers of the hit view and its ancestors; a control or a text
        // input keeps taps and swipes to itself.
        bool inControl = false;
        for (View* v = hit.get(); v; v = v->superviewPtr()) {
            for (auto& r : v->gestureRecognizers()) {
                if (!r->isEnabled()) continue;
                if (inControl && isDiscrete(r.get())) continue;
                auto d = r->delegate.lock();
                if (d && !d->shouldReceiveTouch(r.get(), touch_.get())) continue;
                if (r->state() != GestureState::Possible) r->reset();
                touchRecognizers_.push_back(r);
            }
            if (takesItsOwnTap(v)) inControl = true;
        }
        for (auto& r : touchRecognizers_) touch_->gestureRecognizers.push_back(r);
        TouchSet set{touch_};
        for (auto& r : touchRecognizers_) r->touchesBegan(set, &event);
        afterRecognizers();
        if (!viewCancelled_) hit->touchesBegan(set, &event);
        return;
    }
    if (!touch_) return;
    touch_->previousWindowLocation = touch_->windowLocation;
    touch_->windowLocation = p;
    touch_->timestamp = event.timestamp;
    touch_->phase = phase;
    TouchSet set{touch_};
    event.allTouches = set;
    auto view = touchView_.lock();
    auto recognizers = touchRecognizers_;
    for (auto& r : recognizers) {
        if (r->state() == GestureState::Failed || r->state() == GestureState::Cancelled) continue;
        if (phase == TouchPhase::Moved) r->touchesMoved(set, &event);
        else if (phase == TouchPhase::Ended) r->touchesEnded(set, &event);
        else if (phase == TouchPhase::Cancelled) r->touchesCancelled(set, &event);
    }
    afterRecognizers();
    if (view && !viewCancelled_) {
        if (phase == TouchPhase::Moved) view->touchesMoved(set, &event);
        else if (phase == TouchPhase::Ended) view->touchesEnded(set, &event);
        else if (phase == TouchPhase::Cancelled) view->touchesCancelled(set, &event);
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        if (phase == TouchPhase::Ended) {
            lastTapTime_ = event.timestamp;
            lastTapPoint_ = p;
            lastTapCount_ = touch_->tapCount;
        }
        finishTouch();
    }
}

void Window::afterRecognizers() {
    for (auto& r : touchRecognizers_) {
        GestureState s = r->state();
        bool recognized = s == GestureState::Began || s == GestureState::Changed || s == GestureState::Ended;
        if (!recognized) continue;
        if (std::find(winners_.begin(), winners_.end(), r.get()) != winners_.end()) continue;
        winners_.push_back(r.get());
        for (auto& o : touchRecognizers_) {
            if (o == r || o->state() != GestureState::Possible) continue;
            if (!r->canRecognizeWith(o.get())) o->failOrCancel();
        }
        if (r->cancelsTouchesInView && !viewCancelled_) {
            viewCancelled_ = true;
            if (auto v = touchView_.lock()) {
                TouchSet set{touch_};
                touch_->phase = TouchPhase::Cancelled;
                Event e;
                e.timestamp = monotonicNow();
                e.allTouches = set;
                v->touchesCancelled(set, &e);
            }
        }
    }
}

void Window::finishTouch() {
    for (auto& r : touchRecognizers_) {
        GestureState s = r->state();
        if (s == GestureState::Began || s == GestureState::Changed) {
            // The touch ended without the recogniser finishing.
        }
        if (s != GestureState::Possible) r->reset();
    }
    touchRecognizers_.clear();
    winners_.clear();
    touch_.reset();
    touchView_.reset();
}

std::shared_ptr<View> Window::simulateTap(Point p) {
    sendTouch(TouchPhase::Began, p);
    auto hit = touch_ ? touchView_.lock() : nullptr;
    sendTouch(TouchPhase::Ended, p);
    return hit;
}

void Window::simulateDrag(Point from, Point to, double duration, int steps, bool lift) {
    if (steps < 1) steps = 1;
    sendTouch(TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        RunLoop::main().advance(duration / steps);
        double t = double(i) / steps;
        sendTouch(TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    if (lift) sendTouch(TouchPhase::Ended, to);
}

}  // namespace platform

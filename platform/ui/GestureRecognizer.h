#pragma once
// Gesture recognisers: tap, long press, pan and swipe. A recogniser is
// attached to a view and sees the touches that begin in that view or its
// subviews before the view does; when it recognises its gesture it calls its
// targets and, by default, cancels the touches in the view.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace platform {

class View;
class Timer;
class GestureRecognizer;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };
constexpr GestureState GestureStateRecognized = GestureState::Ended;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer) { return true; }
    virtual bool shouldRecognizeSimultaneouslyWith(GestureRecognizer* recognizer, GestureRecognizer* other) {
        return false;
    }
    virtual bool shouldReceiveTouch(GestureRecognizer* recognizer, Touch* touch) { return true; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer& recognizer)>;

    GestureRecognizer() = default;
    explicit GestureRecognizer(Action action) { addTarget(nullptr, std::move(action)); }
    virtual ~GestureRecognizer();

    // `target` identifies the action for removeTarget (may be null).
    void addTarget(const void* target, Action action);
    // Removes the target's actions (null: all).
    void removeTarget(const void* target);

    GestureState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    bool cancelsTouchesInView = true;
    std::weak_ptr<GestureRecognizerDelegate> delegate;

    View* view() const { return view_; }
    // Where the touch is (or was last) in a view's coordinates.
    Point locationInView(const View* view) const;
    size_t numberOfTouches() const { return tracking_ ? 1 : 0; }
    // This recogniser waits until `other` has failed.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    // Internal: called by the window with the touches of its view.
    virtual void touchesBegan(const TouchSet& touches, const Event* event);
    virtual void touchesMoved(const TouchSet& touches, const Event* event);
    virtual void touchesEnded(const TouchSet& touches, const Event* event);
    virtual void touchesCancelled(const TouchSet& touches, const Event* event);
    virtual void reset();
    void setView(View* v) { view_ = v; }
    // Internal: another recogniser took the touches.
    void failOrCancel();
    // Whether it may recognise together with `other`.
    bool canRecognizeWith(GestureRecognizer* other);

protected:
    // Moves to a new state: asks the delegate before beginning (or
    // recognising), tells the targets of Began, Changed, Ended and Cancelled.
    void setState(GestureState s);
    bool tracking_ = false;
    Point lastWindowPoint_;
    Point startWindowPoint_;
    double startTime_ = 0;

private:
    friend class Window;
    bool shouldBegin();
    void fire();
    void dependencyFailed();
    struct TargetAction {
        const void* target;
        Action action;
    };
    std::vector<TargetAction> targets_;
    GestureState state_ = GestureState::Possible;
    bool enabled_ = true;
    View* view_ = nullptr;
    std::vector<std::weak_ptr<GestureRecognizer>> requiredToFail_;
    std::vector<std::weak_ptr<GestureRecognizer>> dependents_;
    bool waitingForFailure_ = false;
};

class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    ~TapGestureRecognizer() override;
    int numberOfTapsRequired = 1;
    int numberOfTouchesRequired = 1;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;
    void reset() override;

private:
    int taps_ = 0;
    std::shared_ptr<Timer> timer_;
};

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    ~LongPressGestureRecognizer() override;
    double minimumPressDuration = 0.5;
    double allowableMovement = 10;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;
    void reset() override;

private:
    std::shared_ptr<Timer> timer_;
};

class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    int minimumNumberOfTouches = 1;
    int maximumNumberOfTouches = 1;
    // Movement (points) before the pan begins.
    double hysteresis = 10;
    // Translation since the pan began, in a view's coordinate directions.
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    // Points per second, in a view's coordinate directions.
    Point velocityInView(const View* view) const;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;
    void reset() override;

protected:
    // Whether a movement (window points) may begin the pan.
    virtual bool canBeginWithMovement(Point delta) const;

private:
    Point translationBase_;  // window point where translation is zero
    struct Sample {
        double t;
        Point p;
    };
    std::vector<Sample> samples_;
};

enum SwipeDirection : unsigned {
    SwipeDirectionRight = 1,
    SwipeDirectionLeft = 2,
    SwipeDirectionUp = 4,
    SwipeDirectionDown = 8,
};

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    unsigned direction = SwipeDirectionRight;
    int numberOfTouchesRequired = 1;
    // Distance (points) and time (seconds) of a swipe.
    double minimumDistance = 50;
    double maximumDuration = 0.5;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

private:
    bool check(Point delta, bool final);
};

}  // namespace platform

/*
 * Turns touch sequences into gesture states and calls the registered targets. The touch methods
 * record window points; the subclasses judge them, with a timer where time decides, and ask
 * setState() for a move. That is the gate: it can hold the move until other recognisers fail, let
 * the delegate or view veto it, and then fire the targets or wake the recognisers that waited.
 * reset() returns to Possible for the next touch. A recogniser must be owned by a shared_ptr,
 * because setState() and fire() call shared_from_this().
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace platform {

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addTarget(const void* target, Action action) {
    if (action) targets_.push_back({target, std::move(action)});
}

void GestureRecognizer::removeTarget(const void* target) {
    if (!target) {
        targets_.clear();
        return;
    }
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [&](auto& t) { return t.target == target; }),
                   targets_.end());
}

void GestureRecognizer::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!e) {
        // Cancelling comes before reset(), which would put the state back to Possible and leave
        // the targets without an end to the gesture.
        if (state_ == GestureState::Began || state_ == GestureState::Changed) setState(GestureState::Cancelled);
        reset();
    }
}

Point GestureRecognizer::locationInView(const View* v) const {
    if (!v) return lastWindowPoint_;
    return v->convertPointFrom(lastWindowPoint_, nullptr);
}

// Both sides are linked weakly, so neither keeps the other alive. A recogniser naming itself is
// ignored, as it would wait on its own failure.
void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    if (!other || other.get() == this) return;
    requiredToFail_.push_back(other);
    other->dependents_.push_back(weak_from_this());
}

bool GestureRecognizer::shouldBegin() {
    auto d = delegate.lock();
    if (d && !d->gestureRecognizerShouldBegin(this)) return false;
    if (view_ && !view_->gestureRecognizerShouldBegin(*this)) return false;
    return true;
}

void GestureRecognizer::fire() {
    // An action may release the last owner of this recogniser or change targets_; the extra
    // reference and the copy keep the loop valid. An action removed meanwhile still runs this
    // once.
    auto keep = shared_from_this();
    auto copy = targets_;
    for (auto& t : copy) t.action(*this);
}

// Only the step from Possible to Began or Ended is checked. While a required recogniser is
// undecided the call returns with the state still Possible, and dependencyFailed() can finish the
// job later. A veto turns the request into Failed, so that dependents hear of it.
void GestureRecognizer::setState(GestureState s) {
    auto keep = shared_from_this();
    if (state_ == GestureState::Possible && (s == GestureState::Began || s == GestureState::Ended)) {
        for (auto& w : requiredToFail_) {
            auto other = w.lock();
            if (other && other->state_ != GestureState::Failed && other->enabled_ && other->view_) {
                waitingForFailure_ = true;
                return;
            }
        }
        if (!shouldBegin()) {
            s = GestureState::Failed;
        }
    }
    // Set before anyone is told: targets may read state(), and dependents check that this one
    // reads Failed.
    state_ = s;
    switch (s) {
        case GestureState::Began:
        case GestureState::Changed:
        case GestureState::Ended:
        case GestureState::Cancelled: fire(); break;
        case GestureState::Failed:
            for (auto& w : dependents_)
                if (auto d = w.lock()) d->dependencyFailed();
            break;
        default: break;
    }
}

// Runs when a required recogniser fails. With two still in play, the first failure returns from
// the loop and the second goes on.
void GestureRecognizer::dependencyFailed() {
    if (!waitingForFailure_ || state_ != GestureState::Possible) return;
    for (auto& w : requiredToFail_) {
        auto other = w.lock();
        if (other && other->state_ != GestureState::Failed && other->enabled_ && other->view_) return;
    }
    waitingForFailure_ = false;
    if (!shouldBegin()) {
        setState(GestureState::Failed);
        return;
    }
    // Assigned directly, since setState() would go through the requirements and the veto again.
    // Targets see Ended, and only then does reset() clear it.
    state_ = GestureState::Ended;
    fire();
    reset();
}

void GestureRecognizer::failOrCancel() {
    if (state_ == GestureState::Began || state_ == GestureState::Changed) setState(GestureState::Cancelled);
    else if (state_ == GestureState::Possible) setState(GestureState::Failed);
    // Comes last, because dependents told by setState() look for the Failed state that reset()
    // erases.
    reset();
}

// One yes from either delegate is enough; `other` must not be null.
bool GestureRecognizer::canRecognizeWith(GestureRecognizer* other) {
    auto d = delegate.lock();
    if (d && d->shouldRecognizeSimultaneouslyWith(this, other)) return true;
    auto od = other->delegate.lock();
    if (od && od->shouldRecognizeSimultaneouslyWith(other, this)) return true;
    return false;
}

void GestureRecognizer::reset() {
    state_ = GestureState::Possible;
    tracking_ = false;
    waitingForFailure_ = false;
}

void GestureRecognizer::touchesBegan(const TouchSet& touches, const Event*) {
    if (touches.empty()) return;
    tracking_ = true;
    startWindowPoint_ = lastWindowPoint_ = touches.front()->windowLocation;
    startTime_ = touches.front()->timestamp;
}

void GestureRecognizer::touchesMoved(const TouchSet& touches, const Event*) {
    if (!touches.empty()) lastWindowPoint_ = touches.front()->windowLocation;
}

void GestureRecognizer::touchesEnded(const TouchSet& touches, const Event*) {
    if (!touches.empty()) lastWindowPoint_ = touches.front()->windowLocation;
    tracking_ = false;
}

void GestureRecognizer::touchesCancelled(const TouchSet&, const Event*) {
    tracking_ = false;
    if (state_ == GestureState::Began || state_ == GestureState::Changed) setState(GestureState::Cancelled);
    else if (state_ == GestureState::Possible) setState(GestureState::Failed);
}

namespace {
double dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

// --- Tap ------------------------------------------------------------------------

TapGestureRecognizer::~TapGestureRecognizer() {
    if (timer_) timer_->invalidate();
}

void TapGestureRecognizer::touchesBegan(const TouchSet& t, const Event* e) {
    // The base method overwrites startWindowPoint_, so the first tap's point is saved here and put
    // back below. Later taps are all measured from it: in a series at x 0, 30 and 60 the third
    // fails, being 60 points away.
    Point first = startWindowPoint_;
    bool continuing = taps_ > 0;
    GestureRecognizer::touchesBegan(t, e);
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    if (continuing && dist(first, startWindowPoint_) > 40) {
        setState(GestureState::Failed);
        return;
    }
    if (continuing) startWindowPoint_ = first;
}

void TapGestureRecognizer::touchesMoved(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesMoved(t, e);
    // Movement is judged only during the first tap; once taps_ is above zero, touchesBegan()
    // checks the distance between taps instead.
    if (state() == GestureState::Possible && dist(lastWindowPoint_, startWindowPoint_) > 40 && taps_ == 0)
        setState(GestureState::Failed);
    else if (state() == GestureState::Possible && taps_ == 0 && t.size() &&
             dist(t.front()->windowLocation, t.front()->startWindowLocation) > 10)
        setState(GestureState::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesEnded(t, e);
    if (state() != GestureState::Possible) return;
    ++taps_;
    // With two taps required, the first lift makes taps_ 1 and starts the timer, and the second
    // makes it 2 and ends the gesture. With one required, no timer is started.
    if (taps_ >= numberOfTapsRequired) {
        taps_ = 0;
        setState(GestureState::Ended);
        return;
    }
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    // If no further tap comes within 0.35 seconds the gesture fails, which releases a recogniser
    // waiting for that, such as a single tap behind a double tap.
    timer_ = Timer::scheduled(0.35, false, [weak](Timer&) {
        if (auto self = std::static_pointer_cast<TapGestureRecognizer>(weak.lock())) {
            // Cleared first, because reset() keeps taps_ while timer_ is set.
            self->timer_.reset();
            if (self->state() == GestureState::Possible) {
                self->setState(GestureState::Failed);
                self->reset();
            }
        }
    });
}

void TapGestureRecognizer::touchesCancelled(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesCancelled(t, e);
    taps_ = 0;
}

void TapGestureRecognizer::reset() {
    GestureRecognizer::reset();
    // A set timer_ means a series is under way between two taps, and the count must survive a
    // reset in that gap.
    if (state() == GestureState::Possible && timer_) return;
    taps_ = 0;
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

// --- Long press -------------------------------------------------------------------

LongPressGestureRecognizer::~LongPressGestureRecognizer() {
    if (timer_) timer_->invalidate();
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesBegan(t, e);
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    if (timer_) timer_->invalidate();
    // Time alone starts this gesture, so the timer makes the move to Began. It holds a weak
    // reference and acts only if the finger is still down and the press is undecided.
    timer_ = Timer::scheduled(minimumPressDuration, false, [weak](Timer&) {
        auto self = weak.lock();
        if (self && self->state() == GestureState::Possible && self->numberOfTouches() > 0) {
            // setState() is protected, so it has to be called through this class and not through
            // the base pointer.
            static_cast<LongPressGestureRecognizer*>(self.get())->setState(GestureState::Began);
        }
    });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesMoved(t, e);
    if (state() == GestureState::Possible) {
        // The limit applies only before Began, and a drift exactly equal to it still passes.
        // Afterwards each move is reported as Changed.
        if (dist(lastWindowPoint_, startWindowPoint_) > allowableMovement) {
            if (timer_) timer_->invalidate();
            setState(GestureState::Failed);
        }
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesEnded(t, e);
    if (timer_) timer_->invalidate();
    if (state() == GestureState::Began || state() == GestureState::Changed) setState(GestureState::Ended);
    else if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet& t, const Event* e) {
    if (timer_) timer_->invalidate();
    GestureRecognizer::touchesCancelled(t, e);
}

void LongPressGestureRecognizer::reset() {
    GestureRecognizer::reset();
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

// --- Pan --------------------------------------------------------------------------

Point PanGestureRecognizer::translationInView(const View* v) const {
    Point a = translationBase_, b = lastWindowPoint_;
    if (!v) return b - a;
    return v->convertPointFrom(b, nullptr) - v->convertPointFrom(a, nullptr);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* v) {
    // The base moves so that the current point reads as `translation`.
    Point cur = v ? v->convertPointFrom(lastWindowPoint_, nullptr) : lastWindowPoint_;
    // With the touch at 130, a translation of 0 puts the base at 130, and a move to 135 then reads
    // as 5. Setting zero in each callback therefore yields step by step movement.
    Point baseInView = cur - translation;
    translationBase_ = v ? v->convertPoint(baseInView, nullptr) : baseInView;
}

Point PanGestureRecognizer::velocityInView(const View* v) const {
    if (samples_.size() < 2) return {};
    const Sample& last = samples_.back();
    const Sample* first = &samples_.front();
    // Samples run from oldest to newest, so the first one within 0.1 seconds of the last starts
    // the measured stretch. With samples at 0, 0.30 and 0.38 it is the one at 0.30; 40 points
    // since then give 500 per second.
    for (auto& s : samples_)
        if (last.t - s.t <= 0.1) {
            first = &s;
            break;
        }
    // No earlier sample is recent enough: use the one before, or the time difference would be
    // zero.
    if (first == &last) first = &samples_[samples_.size() - 2];
    double dt = last.t - first->t;
    if (dt <= 0) return {};
    Point a = first->p, b = last.p;
    if (v) {
        a = v->convertPointFrom(a, nullptr);
        b = v->convertPointFrom(b, nullptr);
    }
    return {(b.x - a.x) / dt, (b.y - a.y) / dt};
}

bool PanGestureRecognizer::canBeginWithMovement(Point d) const { return std::hypot(d.x, d.y) >= hysteresis; }

void PanGestureRecognizer::touchesBegan(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesBegan(t, e);
    translationBase_ = startWindowPoint_;
    samples_.clear();
    samples_.push_back({monotonicNow(), startWindowPoint_});
}

void PanGestureRecognizer::touchesMoved(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesMoved(t, e);
    // Recorded before the state changes, so that targets asking for the velocity get this point
    // too.
    samples_.push_back({monotonicNow(), lastWindowPoint_});
    if (samples_.size() > 32) samples_.erase(samples_.begin(), samples_.begin() + 16);
    if (state() == GestureState::Possible) {
        // The base stays at the touch's start, so the first translation reported already includes
        // the distance covered before the pan began.
        if (canBeginWithMovement(lastWindowPoint_ - startWindowPoint_)) setState(GestureState::Began);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesEnded(t, e);
    samples_.push_back({monotonicNow(), lastWindowPoint_});
    if (state() == GestureState::Began || state() == GestureState::Changed) setState(GestureState::Ended);
    else if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void PanGestureRecognizer::touchesCancelled(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesCancelled(t, e);
}

void PanGestureRecognizer::reset() {
    GestureRecognizer::reset();
    // From here velocityInView() gives zero; the release velocity has to be read while Ended is
    // being reported.
    samples_.clear();
}

// --- Swipe ------------------------------------------------------------------------

bool SwipeGestureRecognizer::check(Point d, bool final) {
    double elapsed = monotonicNow() - startTime_;
    struct Dir {
        unsigned bit;
        double along, across;
    } dirs[] = {{SwipeDirectionRight, d.x, d.y},
                {SwipeDirectionLeft, -d.x, d.y},
                {SwipeDirectionUp, -d.y, d.x},
                {SwipeDirectionDown, d.y, d.x}};
    for (auto& dir : dirs) {
        if (!(direction & dir.bit)) continue;
        // For a right swipe of (60, 20), 60 passes the default 50 and 20 is within half of 60.
        // With (60, 40) the sideways part is too big, and the swipe stays undecided until more
        // movement, the time limit or the lift.
        if (dir.along >= minimumDistance && std::fabs(dir.across) <= dir.along * 0.5 && elapsed <= maximumDuration) {
            setState(GestureState::Ended);
            return true;
        }
    }
    // No timer runs here, so a finger held still past the limit fails at its next move or lift.
    if (final || elapsed > maximumDuration) {
        setState(GestureState::Failed);
        return true;
    }
    return false;
}

void SwipeGestureRecognizer::touchesBegan(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesBegan(t, e);
    startTime_ = monotonicNow();
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesMoved(t, e);
    if (state() == GestureState::Possible) check(lastWindowPoint_ - startWindowPoint_, false);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesEnded(t, e);
    if (state() == GestureState::Possible) check(lastWindowPoint_ - startWindowPoint_, true);
}

void SwipeGestureRecognizer::touchesCancelled(const TouchSet& t, const Event* e) {
    GestureRecognizer::touchesCancelled(t, e);
}

}  // namespace platform

#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/Touch.h"

namespace platform {

class ScrollPanRecognizer : public PanGestureRecognizer {
public:
    explicit ScrollPanRecognizer(ScrollView* sv) : sv_(sv) {}
    ScrollView* sv_;

protected:
    bool canBeginWithMovement(Point d) const override {
        if (!sv_) return false;
        bool h = sv_->canScrollHorizontally(), v = sv_->canScrollVertically();
        double ax = std::fabs(d.x), ay = std::fabs(d.y);
        if (std::max(ax, ay) < hysteresis) return false;
        if (ax > ay) return h;
        return v;
    }
};

namespace {
constexpr double kTick = 1.0 / 60;
// How long the indicators stay after the content stops.
constexpr double kIndicatorLinger = 0.5;

// The offsets the content moves through on its own (under a finger, slowing
// down, scrolled with animation) lie on whole pixels of the screen, so that
// a drawer can move the pixels that stay rather than draw them again.
Point onWholePixels(Point offset) {
    const double s = Device::screenScale();
    return {std::round(offset.x * s) / s, std::round(offset.y * s) / s};
}

// The indicators have gone: no finger on the content, no motion, and the
// last movement (at `lastActivity`) long enough ago.
bool indicatorsFaded(bool dragging, bool moving, double lastActivity) {
    return !dragging && !moving && monotonicNow() - lastActivity > kIndicatorLinger;
}

// Where an indicator lies along its axis: its start and its length.
struct IndicatorRun {
    double start;
    double length;
};

// The indicator along one axis of a view showing `extent` points from
// `origin` of content `content` long with `insetBefore` and `insetAfter`
// around it, kept `indicatorBefore` and `indicatorAfter` from the view's
// ends: a run at least 36 long, as long against its track as the view
// against the content, as far along as the view is; none without content.
std::optional<IndicatorRun> indicatorRun(double origin, double extent, double content, double insetBefore,
                                         double insetAfter, double indicatorBefore, double indicatorAfter) {
    double total = content + insetBefore + insetAfter;
    if (total <= 0) return std::nullopt;
    double track = extent - indicatorBefore - indicatorAfter - 4;
    double len = std::max(36.0, track * std::min(1.0, extent / total));
    double range = std::max(1.0, total - extent);
    double frac = std::clamp((origin + insetBefore) / range, 0.0, 1.0);
    return IndicatorRun{origin + indicatorBefore + 2 + (track - len) * frac, len};
}

double easeOutCubic(double t) { return 1 - std::pow(1 - t, 3); }
double easeInOut(double t) { return applyTiming(TimingFunction::EaseInEaseOut, t); }

// The indicators show while the content moves and for a moment after it
// stops; when they go, the strips they were drawn in are drawn again. One
// timer a scroll view, due when its last movement has lingered enough (it
// waits again when the content moved since, and leaves a drag or a motion
// still running to its end, which schedules it anew).
struct IndicatorFade {
    std::shared_ptr<Timer> timer;
    double lastActivity = 0;
};
std::unordered_map<const ScrollView*, IndicatorFade>& indicatorFades() {
    static std::unordered_map<const ScrollView*, IndicatorFade> fades;
    return fades;
}

void forgetIndicatorFade(const ScrollView* sv) {
    auto& fades = indicatorFades();
    auto it = fades.find(sv);
    if (it == fades.end()) return;
    if (it->second.timer) it->second.timer->invalidate();
    fades.erase(it);
}

void indicatorsFaded(ScrollView& sv);

void scheduleIndicatorFade(ScrollView& sv, double lastActivity) {
    if (!sv.showsVerticalScrollIndicator && !sv.showsHorizontalScrollIndicator) return;
    IndicatorFade& fade = indicatorFades()[&sv];
    fade.lastActivity = lastActivity;
    if (fade.timer && fade.timer->isValid()) return;
    const double wait = std::max(0.0, lastActivity + kIndicatorLinger - monotonicNow()) + 0.001;
    std::weak_ptr<View> weak = sv.weak_from_this();
    fade.timer = Timer::scheduled(wait, false, [weak](Timer&) {
        if (auto s = std::static_pointer_cast<ScrollView>(weak.lock())) indicatorsFaded(*s);
    });
}

void indicatorsFaded(ScrollView& sv) {
    auto it = indicatorFades().find(&sv);
    if (it == indicatorFades().end()) return;
    const double lastActivity = it->second.lastActivity;
    it->second.timer.reset();
    if (sv.isDragging() || sv.isScrollAnimating()) return;
    if (monotonicNow() - lastActivity <= kIndicatorLinger) {
        scheduleIndicatorFade(sv, lastActivity);
        return;
    }
    indicatorFades().erase(it);
    // The strips along the right and bottom edges where the indicators are
    // drawn, with a point for the edge's smoothing.
    const Rect b = sv.bounds();
    const EdgeInsets in = sv.scrollIndicatorInsets();
    if (sv.showsVerticalScrollIndicator)
        sv.setNeedsDisplayInRect({b.maxX() - 4.5 - in.right, b.y(), 4.5 + in.right, b.height()});
    if (sv.showsHorizontalScrollIndicator)
        sv.setNeedsDisplayInRect({b.x(), b.maxY() - 4.5 - in.bottom, b.width(), 4.5 + in.bottom});
}

// The scroll views moving to an offset given with animation.
std::unordered_set<const ScrollView*>& movingToOffset() {
    static std::unordered_set<const ScrollView*> moving;
    return moving;
}

double rubber(double x, double d) {
    if (d <= 0) return 0;
    return (1 - 1 / (x * 0.55 / d + 1)) * d;
}
}  // namespace

ScrollView::ScrollView() { setup(); }
ScrollView::ScrollView(const Rect& frame) : View(frame) { setup(); }

ScrollView::~ScrollView() {
    if (ticker_) ticker_->invalidate();
    movingToOffset().erase(this);
    forgetIndicatorFade(this);
    if (auto* p = dynamic_cast<ScrollPanRecognizer*>(pan_.get())) p->sv_ = nullptr;
}

void ScrollView::setup() {
    setClipsToBounds(true);
    pan_ = std::make_shared<ScrollPanRecognizer>(this);
    pan_->cancelsTouchesInView = true;
    pan_->addTarget(this, [this](GestureRecognizer&) { handlePan(); });
    addGestureRecognizer(pan_);
}

void ScrollView::setScrollEnabled(bool e) {
    scrollEnabled_ = e;
    pan_->setEnabled(e);
}

int ScrollView::addObserver(const std::string& keyPath, std::function<void(ScrollView&)> callback) {
    int id = nextObserver_++;
    observers_[id] = {keyPath, std::move(callback)};
    return id;
}

void ScrollView::removeObserver(int id) { observers_.erase(id); }

void ScrollView::notify(const std::string& keyPath) {
    if (observers_.empty()) return;
    auto copy = observers_;
    for (auto& [id, o] : copy)
        if (o.first == keyPath && observers_.count(id)) o.second(*this);
}

void ScrollView::setContentOffset(Point offset) {
    Rect b = bounds();
    if (b.origin == offset) return;
    // Noted as a scroll: a drawer may move what stays on the screen.
    scrollBoundsTo(*layer(), offset);
    lastScrollActivity_ = monotonicNow();
    scheduleIndicatorFade(*this, lastScrollActivity_);
    setNeedsLayout();
    contentOffsetDidChange();
    auto keep = shared_from_this();
    if (auto d = delegate_.lock()) d->scrollViewDidScroll(this);
    notify("contentOffset");
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (!animated) {
        if (motion_.active && motion_.kind == 1) finishMotion();
        else stopScrolling();
        setContentOffset(offset);
        return;
    }
    stopScrolling();
    if (offset == contentOffset()) return;  // nothing moves, nothing to report
    startMotion(offset, 0.3, 1);
}

void ScrollView::setContentSize(Size size) {
    if (size == contentSize_) return;
    // Of what the scroll view draws itself, the size moves only the
    // indicators; what it holds notes its own changes when laid out.
    noteIndicatorsDrawnAgain();
    contentSize_ = size;
    noteIndicatorsDrawnAgain();
    setNeedsLayout();
    notify("contentSize");
}

void ScrollView::setScrollIndicatorInsets(EdgeInsets insets) {
    if (insets == indicatorInsets_) return;
    // Only the indicators move, and only those showing now are drawn.
    noteIndicatorsDrawnAgain();
    indicatorInsets_ = insets;
    noteIndicatorsDrawnAgain();
}

void ScrollView::noteIndicatorsDrawnAgain() {
    for (const Rect& r : {verticalIndicatorRect(), horizontalIndicatorRect()})
        if (!r.isEmpty()) setNeedsDisplayInRect(r.insetBy(-1, -1));
}

void ScrollView::setContentInset(EdgeInsets insets) {
    if (insets == contentInset_) return;
    contentInset_ = insets;
    setNeedsLayout();
    notify("contentInset");
    // Content at rest outside the new range comes back inside it (a refresh
    // header that closes leaves no empty band above the first row); inside
    // an animation it moves there with the inset.
    if (!dragging_ && !tracking_ && !motion_.active) {
        const Point c = clampOffset(contentOffset());
        if (c != contentOffset()) setContentOffset(c);
    } else if (motion_.active && motion_.kind != 1) {
        // The spring follows the insets as it goes: content springing back
        // heads for the new range's edge from where it stands (a load-more
        // footer that opens as the list springs back stays in view), a
        // deceleration ends inside the new range.
        const Point to = motion_.kind == 3 ? clampOffset(contentOffset()) : clampOffset(motion_.to);
        if (to != motion_.to) {
            const double now = monotonicNow();
            motion_.duration = std::max(motion_.duration - (now - motion_.start), kTick);
            motion_.start = now;
            motion_.from = contentOffset();
            motion_.to = to;
        }
    }
}

Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const {
    Size b = bounds().size;
    Point mn = minimumContentOffset();
    return {std::max(mn.x, contentSize_.width + contentInset_.right - b.width),
            std::max(mn.y, contentSize_.height + contentInset_.bottom - b.height)};
}

bool ScrollView::canScrollHorizontally() const {
    if (!scrollEnabled_) return false;
    if (contentSize_.width + contentInset_.left + contentInset_.right > bounds().width() + 0.5) return true;
    return alwaysBounceHorizontal && bounces;
}

bool ScrollView::canScrollVertically() const {
    if (!scrollEnabled_) return false;
    if (contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height() + 0.5) return true;
    return alwaysBounceVertical && bounces;
}

Point ScrollView::clampOffset(Point p) const {
    Point mn = minimumContentOffset(), mx = maximumContentOffset();
    return {std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y)};
}

Point ScrollView::rubberBand(Point raw) const {
    Point mn = minimumContentOffset(), mx = maximumContentOffset();
    Size b = bounds().size;
    auto axis = [&](double v, double lo, double hi, double dim, bool followsPastLow) {
        if (!bounces) return std::clamp(v, lo, hi);
        if (v < lo) return followsPastLow ? v : lo - rubber(lo - v, dim);
        if (v > hi) return hi + rubber(v - hi, dim);
        return v;
    };
    return {axis(raw.x, mn.x, mx.x, b.width, false), axis(raw.y, mn.y, mx.y, b.height, pullsDownWithFinger)};
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Rect b = bounds();
    Point o = b.origin;
    if (rect.minX() < b.minX()) o.x = rect.minX();
    else if (rect.maxX() > b.maxX()) o.x = rect.maxX() - b.width();
    if (rect.minY() < b.minY()) o.y = rect.minY();
    else if (rect.maxY() > b.maxY()) o.y = rect.maxY() - b.height();
    setContentOffset(clampOffset(o), animated);
}

bool ScrollView::anyMovingToOffset() { return !movingToOffset().empty(); }

void ScrollView::stopScrolling() {
    if (!motion_.active) return;
    motion_.active = false;
    movingToOffset().erase(this);
    if (ticker_) ticker_->invalidate();
    ticker_.reset();
    if (decelerating_) {
        decelerating_ = false;
    }
    scheduleIndicatorFade(*this, lastScrollActivity_);
}

void ScrollView::touchesBegan(const TouchSet& touches, const Event* event) {
    // A finger on moving content stops it.
    if (motion_.active && motion_.kind != 1) {
        stopScrolling();
        Point c = clampOffset(contentOffset());
        if (c != contentOffset()) startMotion(c, 0.3, 3);
    }
    View::touchesBegan(touches, event);
}

void ScrollView::startMotion(Point target, double duration, int kind) {
    if (ticker_) ticker_->invalidate();
    motion_.active = true;
    motion_.kind = kind;
    motion_.from = contentOffset();
    motion_.to = target;
    motion_.start = monotonicNow();
    motion_.duration = std::max(duration, kTick);
    if (kind != 1) decelerating_ = true;
    if (kind == 1) movingToOffset().insert(this);
    else movingToOffset().erase(this);
    std::weak_ptr<View> weak = weak_from_this();
    ticker_ = Timer::scheduled(kTick, true, [weak](Timer& t) {
        auto s = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!s) {
            t.invalidate();
            return;
        }
        s->tick();
    });
    // The content moves at the ticks (each a scroll); the indicators show
    // from now on while it moves.
    noteIndicatorsDrawnAgain();
}

void ScrollView::tick() {
    if (!motion_.active) return;
    double t = (monotonicNow() - motion_.start) / motion_.duration;
    if (t >= 1 - 1e-9) {
        finishMotion();
        return;
    }
    double k = motion_.kind == 1 ? easeInOut(t) : easeOutCubic(t);
    setContentOffset(onWholePixels(
        {motion_.from.x + (motion_.to.x - motion_.from.x) * k, motion_.from.y + (motion_.to.y - motion_.from.y) * k}));
}

void ScrollView::finishMotion() {
    if (!motion_.active) return;
    int kind = motion_.kind;
    Point to = motion_.to;
    motion_.active = false;
    movingToOffset().erase(this);
    if (ticker_) ticker_->invalidate();
    ticker_.reset();
    auto keep = shared_from_this();
    setContentOffset(to);
    scheduleIndicatorFade(*this, lastScrollActivity_);
    if (kind == 1) {
        if (auto d = delegate_.lock()) d->scrollViewDidEndScrollingAnimation(this);
    } else {
        decelerating_ = false;
        if (auto d = delegate_.lock()) d->scrollViewDidEndDecelerating(this);
    }
}

void ScrollView::handlePan() {
    auto keep = shared_from_this();
    auto& g = *pan_;
    switch (g.state()) {
        case GestureState::Began: {
            stopScrolling();
            dragging_ = true;
            tracking_ = true;
            dragStartOffset_ = contentOffset();
            if (auto d = delegate_.lock()) d->scrollViewWillBeginDragging(this);
            [[fallthrough]];
        }
        case GestureState::Changed: {
            Point t = g.translationInView(this);
            // The translation is in bounds coordinates, which move with the
            // offset; read it relative to the superview instead.
            t = g.translationInView(superviewPtr());
            Point raw = dragStartOffset_;
            if (canScrollHorizontally()) raw.x -= t.x;
            if (canScrollVertically()) raw.y -= t.y;
            if (directionalLockEnabled) {
                if (std::fabs(t.x) > std::fabs(t.y)) raw.y = dragStartOffset_.y;
                else raw.x = dragStartOffset_.x;
            }
            setContentOffset(onWholePixels(rubberBand(raw)));
            break;
        }
        case GestureState::Ended:
        case GestureState::Cancelled: {
            Point v = g.velocityInView(superviewPtr());
            Point vel{canScrollHorizontally() ? -v.x : 0, canScrollVertically() ? -v.y : 0};
            Point cur = contentOffset();
            Point target;
            Size b = bounds().size;
            if (pagingEnabled && b.width > 0 && b.height > 0) {
                auto page = [&](double off, double start, double velocity, double dim, double lo, double hi) {
                    double p0 = std::round(start / dim);
                    double raw = off / dim;
                    double p = velocity > 300 ? std::ceil(raw) : velocity < -300 ? std::floor(raw) : std::round(raw);
                    p = std::clamp(p, p0 - 1, p0 + 1);
                    return std::clamp(p * dim, lo, hi);
                };
                Point mn = minimumContentOffset(), mx = maximumContentOffset();
                target = {page(cur.x, dragStartOffset_.x, vel.x, b.width, mn.x, mx.x),
                          page(cur.y, dragStartOffset_.y, vel.y, b.height, mn.y, mx.y)};
            } else {
                double decay = -1.0 / (1000 * std::log(std::clamp(decelerationRate, 0.9, 0.9999)));
                target = clampOffset(onWholePixels({cur.x + vel.x * decay, cur.y + vel.y * decay}));
                if (std::hypot(vel.x, vel.y) < 50) target = clampOffset(cur);
            }
            if (auto d = delegate_.lock()) d->scrollViewWillEndDragging(this, vel, &target);
            dragging_ = false;
            tracking_ = false;
            const double dist = std::hypot(target.x - cur.x, target.y - cur.y);
            // A paging view always settles on its page and says so when it
            // is there, even when the finger left it on the page (or a
            // fraction of a pixel off): its delegate reads the page then.
            bool willMove = dist > 0.5 || pagingEnabled;
            if (auto d = delegate_.lock()) d->scrollViewDidEndDragging(this, willMove);
            scheduleIndicatorFade(*this, lastScrollActivity_);
            if (willMove) {
                if (auto d = delegate_.lock()) d->scrollViewWillBeginDecelerating(this);
                double speed = std::hypot(vel.x, vel.y);
                bool outside = clampOffset(cur) != cur;
                double duration = dist <= 0.5                             ? 0
                                  : outside || pagingEnabled || speed < 1 ? 0.35
                                                                          : std::clamp(3 * dist / speed, 0.25, 2.5);
                startMotion(target, duration, outside ? 3 : 2);
            }
            break;
        }
        default: break;
    }
}

Rect ScrollView::verticalIndicatorRect() const {
    if (!showsVerticalScrollIndicator || !canScrollVertically()) return {};
    if (indicatorsFaded(dragging_, motion_.active, lastScrollActivity_)) return {};
    const Rect b = bounds();
    const auto run = indicatorRun(b.y(), b.height(), contentSize_.height, contentInset_.top, contentInset_.bottom,
                                  indicatorInsets_.top, indicatorInsets_.bottom);
    if (!run) return {};
    return {b.maxX() - 3.5 - indicatorInsets_.right, run->start, 2.5, run->length};
}

Rect ScrollView::horizontalIndicatorRect() const {
    if (!showsHorizontalScrollIndicator || !canScrollHorizontally()) return {};
    if (indicatorsFaded(dragging_, motion_.active, lastScrollActivity_)) return {};
    const Rect b = bounds();
    const auto run = indicatorRun(b.x(), b.width(), contentSize_.width, contentInset_.left, contentInset_.right,
                                  indicatorInsets_.left, indicatorInsets_.right);
    if (!run) return {};
    return {run->start, b.maxY() - 3.5 - indicatorInsets_.bottom, run->length, 2.5};
}

void ScrollView::drawRect(GraphicsContext&, const Rect&) {}

}  // namespace platform

/*
 * Works out what an animation shows at a given moment, and keeps the stack of open view animation
 * contexts. progressAt() folds repeats, reversal and speed into one cycle and applies the timing
 * curve; valueAt() takes that progress, chooses the two end values and passes them to
 * interpolate(). None of this changes the animation or the model value, so the same elapsed time
 * gives the same result. The context stack and the enabled flag are the state shared across calls.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ViewAnimationContext.h"

namespace platform {

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// y of a cubic bezier timing curve (0,0) c1 c2 (1,1) at x.
double cubicBezier(double x, double x1, double y1, double x2, double y2) {
    // With the curve's ends fixed at 0 and 1, the first term of the cubic drops out and the last
    // needs no coefficient.
    auto bx = [&](double t) { return 3 * (1 - t) * (1 - t) * t * x1 + 3 * (1 - t) * t * t * x2 + t * t * t; };
    auto by = [&](double t) { return 3 * (1 - t) * (1 - t) * t * y1 + 3 * (1 - t) * t * t * y2 + t * t * t; };
    // Finds the t whose x matches by halving the interval, which works because bx rises steadily
    // when x1 and x2 lie in 0..1. Starting at t = x makes both ends exact: x = 0 and x = 1 stop on
    // the first pass and give 0 and 1.
    double lo = 0, hi = 1, t = x;
    for (int i = 0; i < 30; ++i) {
        double v = bx(t);
        if (std::fabs(v - x) < 1e-6) break;
        if (v < x) lo = t;
        else hi = t;
        t = (lo + hi) / 2;
    }
    return by(t);
}

}  // namespace

TransformParts decompose(const AffineTransform& t) {
    TransformParts d;
    // The first column gives scale and rotation, and the determinant gives sy its sign, so a
    // mirror ends up in sy. Flipping x (a = -1, d = 1) yields sx 1, a half turn and sy -1, which
    // compose() turns back into the same matrix.
    d.sx = std::hypot(t.a, t.b);
    d.rot = d.sx > 0 ? std::atan2(t.b, t.a) : 0;
    // A zero sx would divide by zero; the second column's length is used instead.
    d.sy = d.sx > 0 ? t.determinant() / d.sx : std::hypot(t.c, t.d);
    d.tx = t.tx;
    d.ty = t.ty;
    return d;
}

// Undoes decompose() for transforms without shear. TransformParts has no field for shear, so that
// part of a matrix is lost.
AffineTransform compose(const TransformParts& d) {
    double c = std::cos(d.rot), s = std::sin(d.rot);
    return {d.sx * c, d.sx * s, -d.sy * s, d.sy * c, d.tx, d.ty};
}

AnimValue interpolate(const AnimValue& from, const AnimValue& to, double t) {
    // Values of different kinds can't be blended, so the first holds until t reaches 1 and then
    // jumps to the second.
    if (from.index() != to.index()) return t < 1 ? from : to;
    return std::visit(
        [&](const auto& a) -> AnimValue {
            using T = std::decay_t<decltype(a)>;
            const T& b = std::get<T>(to);
            if constexpr (std::is_same_v<T, double>) {
                return lerp(a, b, t);
            } else if constexpr (std::is_same_v<T, Point>) {
                return Point{lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
            } else if constexpr (std::is_same_v<T, Size>) {
                return Size{lerp(a.width, b.width, t), lerp(a.height, b.height, t)};
            } else if constexpr (std::is_same_v<T, Rect>) {
                return Rect{lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t), lerp(a.width(), b.width(), t),
                            lerp(a.height(), b.height(), t)};
            } else if constexpr (std::is_same_v<T, Color>) {
                return a.mix(b, t);
            } else {
                TransformParts da = decompose(a), db = decompose(b);
                // Brings the turn into -180..180 degrees so it goes the short way: from 170 to
                // -170 the difference of -340 becomes +20. A full turn between two transforms
                // therefore comes out as no turn; it has to be animated as a plain number.
                double dr = db.rot - da.rot;
                while (dr > M_PI) dr -= 2 * M_PI;
                while (dr < -M_PI) dr += 2 * M_PI;
                // The initialiser is positional: both scales come before the rotation, as in the
                // struct.
                TransformParts r{lerp(da.sx, db.sx, t), lerp(da.sy, db.sy, t), da.rot + dr * t, lerp(da.tx, db.tx, t),
                                 lerp(da.ty, db.ty, t)};
                return compose(r);
            }
        },
        from);
}

double applyTiming(TimingFunction f, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (f) {
        case TimingFunction::Linear: return t;
        case TimingFunction::EaseIn: return cubicBezier(t, 0.42, 0, 1, 1);
        case TimingFunction::EaseOut: return cubicBezier(t, 0, 0, 0.58, 1);
        case TimingFunction::EaseInEaseOut: return cubicBezier(t, 0.42, 0, 0.58, 1);
        case TimingFunction::Default: return cubicBezier(t, 0.25, 0.1, 0.25, 1);
    }
    return t;
}

double Animation::activeDuration() const {
    double d = duration > 0 ? duration : 0.25;
    double cycles = repeatCount > 0 ? repeatCount : 1;
    if (std::isinf(cycles)) return INFINITY;
    double s = speed > 0 ? speed : 1;
    return d * cycles * (autoreverses ? 2 : 1) / s;
}

double Animation::progressAt(double elapsed, bool* active) const {
    double d = duration > 0 ? duration : 0.25;
    double s = speed > 0 ? speed : 1;
    *active = true;
    if (elapsed < 0) {
        if (fillMode == FillMode::Backwards || fillMode == FillMode::Both) return applyTiming(timingFunction, 0);
        *active = false;
        return -1;
    }
    // Time on the animation's own scale, so the cycle lengths below don't involve speed.
    double local = elapsed * s;
    double cycleDur = d * (autoreverses ? 2 : 1);
    double cycles = repeatCount > 0 ? repeatCount : 1;
    if (!std::isinf(cycles) && local >= cycleDur * cycles) {
        // Clearing removedOnCompletion holds the end value as well, even with FillMode::Removed.
        if (fillMode == FillMode::Forwards || fillMode == FillMode::Both || !removedOnCompletion) {
            double endT = autoreverses ? 0 : 1;
            double frac = cycles - std::floor(cycles);
            // A part cycle stops midway: 2.5 repeats without autoreverse hold at 0.5.
            if (frac > 0 && !autoreverses) endT = frac;
            return applyTiming(timingFunction, endT);
        }
        *active = false;
        return -1;
    }
    double c = std::fmod(local, cycleDur);
    double t = c / d;
    // With autoreverse t runs up to 2 and is folded back: 1.5 becomes 0.5 on the way home. Timing
    // is applied after the fold, so the return retraces the same curve.
    if (t > 1) t = 2 - t;
    return applyTiming(timingFunction, t);
}

std::shared_ptr<BasicAnimation> BasicAnimation::withKeyPath(const std::string& keyPath) {
    auto a = std::make_shared<BasicAnimation>();
    a->keyPath = keyPath;
    return a;
}

namespace {
AnimValue add(const AnimValue& a, const AnimValue& b) {
    if (a.index() != b.index()) return a;
    if (auto* x = std::get_if<double>(&a)) return *x + std::get<double>(b);
    if (auto* p = std::get_if<Point>(&a)) return *p + std::get<Point>(b);
    if (auto* s = std::get_if<Size>(&a))
        return Size{s->width + std::get<Size>(b).width, s->height + std::get<Size>(b).height};
    // Transforms are combined by concatenation, not by summing their entries.
    if (auto* t = std::get_if<AffineTransform>(&a)) return t->concat(std::get<AffineTransform>(b));
    return a;
}
AnimValue sub(const AnimValue& a, const AnimValue& b) {
    if (a.index() != b.index()) return a;
    if (auto* x = std::get_if<double>(&a)) return *x - std::get<double>(b);
    if (auto* p = std::get_if<Point>(&a)) return *p - std::get<Point>(b);
    return a;
}
}  // namespace

// Any missing end is worked out from the others or from the model. From 2 by 3 runs 2 to 5; to 10
// by 4 runs 6 to 10; only a to value starts at the model, only a from value ends there, and only a
// by value runs from the model to the model plus it.
AnimValue BasicAnimation::valueAt(double progress, const AnimValue& model) const {
    AnimValue from = fromValue ? *fromValue : (toValue && byValue ? sub(*toValue, *byValue) : model);
    AnimValue to = toValue ? *toValue : (byValue ? add(from, *byValue) : model);
    return interpolate(from, to, progress);
}

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::withKeyPath(const std::string& keyPath) {
    auto a = std::make_shared<KeyframeAnimation>();
    a->keyPath = keyPath;
    return a;
}

AnimValue KeyframeAnimation::valueAt(double progress, const AnimValue& model) const {
    if (values.empty()) return model;
    if (values.size() == 1) return values[0];
    std::vector<double> times = keyTimes;
    // A missing or mismatched list is replaced by even spacing: three values get 0, 0.5 and 1. The
    // single-value case has returned already, so the divisor isn't zero.
    if (times.size() != values.size()) {
        times.clear();
        for (size_t i = 0; i < values.size(); ++i) times.push_back(double(i) / (values.size() - 1));
    }
    if (progress <= times.front()) return values.front();
    if (progress >= times.back()) return values.back();
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        // Takes the first segment ending at or after progress, which relies on ascending times.
        // With times 0, 0.5, 1 and progress 0.75 that is the second segment, halfway through.
        if (progress <= times[i + 1]) {
            double span = times[i + 1] - times[i];
            double t = span > 0 ? (progress - times[i]) / span : 1;
            // This curve comes on top of the one already applied to progress for the whole
            // animation. Segments beyond the end of the list stay linear.
            if (i < timingFunctions.size()) t = applyTiming(timingFunctions[i], t);
            return interpolate(values[i], values[i + 1], t);
        }
    }
    return values.back();
}

namespace detail {

// Holds plain pointers and owns nothing, so a context must stay alive until it is popped.
std::vector<ViewAnimationContext*>& contextStack() {
    static std::vector<ViewAnimationContext*> stack;
    return stack;
}

// The innermost open context counts. While view animations are disabled this gives null even
// inside an open one, though pushes and pops still go on and must stay paired.
ViewAnimationContext* currentViewAnimation() {
    auto& s = contextStack();
    if (s.empty() || !viewAnimationsEnabled()) return nullptr;
    return s.back();
}

void pushViewAnimation(ViewAnimationContext* ctx) { contextStack().push_back(ctx); }
void popViewAnimation() {
    if (!contextStack().empty()) contextStack().pop_back();
}

// Returns a reference, so callers switch the program-wide flag by assigning to the result.
bool& viewAnimationsEnabled() {
    static bool enabled = true;
    return enabled;
}

}  // namespace detail

}  // namespace platform

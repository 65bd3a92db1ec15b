#pragma once
// Layer animations. An animation changes only what is drawn: the layer's
// model values stay as they are (view animations set the model first and
// then animate from the old drawn value). Animations run on the clock; on the
// virtual clock a test advances the run loop and sees the end and the
// completion, or finishes every running animation at once.

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {

using AnimValue = std::variant<double, Point, Size, Rect, Color, AffineTransform>;

// A transform as its scales, rotation and translation: what transforms
// interpolate, and what the layer's "transform.*" key paths read and set.
struct TransformParts {
    double sx, sy, rot, tx, ty;
};
TransformParts decompose(const AffineTransform& t);
AffineTransform compose(const TransformParts& parts);

// Interpolates between two values of the same kind (t from 0 to 1).
AnimValue interpolate(const AnimValue& from, const AnimValue& to, double t);

enum class TimingFunction { Default, Linear, EaseIn, EaseOut, EaseInEaseOut };
double applyTiming(TimingFunction f, double t);

enum class FillMode { Removed, Forwards, Backwards, Both };

class Animation {
public:
    virtual ~Animation() = default;
    double duration = 0.25;
    // Seconds after the animation is added before it starts.
    double beginTime = 0;
    double repeatCount = 0;  // 0 or 1: once; HUGE_VAL: for ever
    bool autoreverses = false;
    double speed = 1;
    TimingFunction timingFunction = TimingFunction::Linear;
    FillMode fillMode = FillMode::Removed;
    bool removedOnCompletion = true;
    // Told when the animation stops: finished is true when it ran to its end,
    // false when it was removed or replaced first.
    std::function<void(bool finished)> didStop;
    std::function<void()> didStart;

    // Total time from start to end (infinity for a repeat for ever).
    double activeDuration() const;
    // The progress (0..1, timing applied) at `elapsed` seconds after the
    // start, or a negative value when the animation shows nothing then.
    double progressAt(double elapsed, bool* active) const;
};

class PropertyAnimation : public Animation {
public:
    // "position", "bounds", "bounds.size", "opacity", "transform",
    // "transform.scale", "transform.scale.x", "transform.scale.y",
    // "transform.rotation", "transform.rotation.z", "transform.translation.x",
    // "transform.translation.y", "backgroundColor", "borderColor",
    // "cornerRadius", "strokeEnd", "strokeStart", "lineWidth", "shadowOpacity".
    std::string keyPath;
    bool additive = false;
    virtual AnimValue valueAt(double progress, const AnimValue& model) const = 0;
};

class BasicAnimation : public PropertyAnimation {
public:
    static std::shared_ptr<BasicAnimation> withKeyPath(const std::string& keyPath);
    std::optional<AnimValue> fromValue;
    std::optional<AnimValue> toValue;
    std::optional<AnimValue> byValue;
    AnimValue valueAt(double progress, const AnimValue& model) const override;
};

class KeyframeAnimation : public PropertyAnimation {
public:
    static std::shared_ptr<KeyframeAnimation> withKeyPath(const std::string& keyPath);
    std::vector<AnimValue> values;
    std::vector<double> keyTimes;                 // 0..1, one per value; evenly spread when empty
    std::vector<TimingFunction> timingFunctions;  // one per segment
    AnimValue valueAt(double progress, const AnimValue& model) const override;
};

// A transition of a layer's content (fade, push, move in, reveal): the new
// content shows at once in the model; the drawn picture cross-fades.
class TransitionAnimation : public Animation {
public:
    // "fade", "push", "moveIn", "reveal", "oglFlip" (drawn as a turn about
    // the vertical axis), "pageCurl", "pageUnCurl".
    std::string type = "fade";
    std::string subtype;  // "fromLeft", "fromRight", "fromTop", "fromBottom"
    // The part of the transition this animation runs (0..1).
    double startProgress = 0;
    double endProgress = 1;
};

class AnimationGroup : public Animation {
public:
    std::vector<std::shared_ptr<PropertyAnimation>> animations;
};

// Groups the layer animations added between begin() and commit(): the
// completion block runs once all of them have stopped (at once when there
// were none). Transactions nest; the outermost commit() starts the wait.
class Transaction {
public:
    static void begin();
    static void commit();
    static void setCompletionBlock(std::function<void()> block);
    static void setAnimationDuration(double seconds);
    static double animationDuration();
    static bool disableActions();
};

// The animations running in the program.
class AnimationClock {
public:
    // Whether any animation is running (the window draws again while so).
    static bool hasRunningAnimations();
    static size_t runningCount();
    // Whether an animation that ends by itself moves something now: one past
    // its delay that does not repeat for ever (a spinner's turn does not
    // count, nor an animation still waiting out its delay).
    static bool hasFiniteAnimationsMoving();
    // Ends every running animation now, as if its time had passed: model
    // values stay, completions run with finished = true.
    static void finishAll();
};

}  // namespace platform

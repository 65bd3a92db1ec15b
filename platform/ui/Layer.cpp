/*
 * Holds the layer tree's model values, computes what animations make of them at this moment, and
 * works out what area a layer covers on the screen. An animatable setter records the old value for
 * a surrounding view animation, stores the new one and notes the change. presentation() lays the
 * active animations over the model values, and the extent functions measure that while climbing
 * from layer to window. Animations are also registered by id in one shared engine, whose timers
 * end the finite ones. Transactions form a stack; each frame collects the animations added while
 * it is innermost, so that its completion can wait for them.
 */
#include "platform/ui/Layer.h"

#include <unordered_map>

#include <algorithm>
#include <cmath>
#include <map>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimationContext.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
// A transform that flattens the layer leaves nothing to see. Scaled by 0.00001 both ways the
// determinant is 1e-10 and counts as flat; scaled by 0.001 it is 1e-6 and does not.
bool invertibleTransform(const Layer::Presentation& p) { return std::fabs(p.transform.determinant()) > 1e-9; }

// Maps the four corners of `r` out of the layer's own space and returns the upright box around
// them, so a rotated layer gives a box larger than itself. With bounds 100 by 50, the anchor at
// the centre, position (200, 100) and no transform, the layer's bounds become (150, 75, 100, 50);
// turned by a quarter they become (175, 50, 50, 100).
Rect toSuperlayer(const Layer& layer, const Layer::Presentation& p, const Rect& r) {
    const Point a = layer.anchorPoint();
    // The bounds' origin counts here, so content moves against it: with a bounds origin of y = 30,
    // the content at y = 30 stands at the layer's top edge.
    const double ox = p.bounds.width() * a.x + p.bounds.x(), oy = p.bounds.height() * a.y + p.bounds.y();
    const AffineTransform& t = p.transform;
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (const Point q :
         {Point(r.minX(), r.minY()), Point(r.maxX(), r.minY()), Point(r.minX(), r.maxY()), Point(r.maxX(), r.maxY())}) {
        const double x = q.x - ox, y = q.y - oy;
        const double X = p.position.x + t.a * x + t.c * y + t.tx, Y = p.position.y + t.b * x + t.d * y + t.ty;
        x0 = std::min(x0, X), y0 = std::min(y0, Y), x1 = std::max(x1, X), y1 = std::max(y1, Y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Where a layer that does not clip paints of its own: a window that
// paints only its views nothing, a clear view where its custom drawing
// says, any other its bounds.
Rect ownExtent(const Layer& layer, const Layer::Presentation& p, const View* view, double pad) {
    if (paintsOnlyItsViews(layer, view)) return Rect();
    // The view's word on where it draws is enough only when the layer itself paints nothing, since
    // contents, a background, a border or a shadow are not part of that area. A view that names no
    // area falls through to the layer's drawn area.
    if (view && !layer.contents() && p.backgroundColor.a <= 0 && p.borderWidth <= 0 && p.shadowOpacity <= 0)
        if (const auto drawn = view->drawingArea()) return drawn->isEmpty() ? Rect() : drawn->insetBy(-pad, -pad);
    return layer.drawnArea(p).insetBy(-pad, -pad);
}

// The box, in the layer's own space, of what it and everything below it draw now. No value means
// that the extent is unknown, and one unknown descendant makes the whole unknown, so a caller must
// not read it as empty.
std::optional<Rect> drawnExtent(const Layer& layer, const Layer::Presentation& p, const View* view) {
    if (p.flipping) return std::nullopt;
    double pad = 1;
    if (p.shadowOpacity > 0) {
        const Size off = layer.shadowOffset();
        // The larger side of the offset pads all four edges, whichever way the shadow falls: a
        // radius of 3 and an offset of (0, 2) give 1 + 3 + 2 = 6 points around.
        pad += layer.shadowRadius() + std::max(std::fabs(off.width), std::fabs(off.height));
    }
    // What a clipping layer holds cannot show past its bounds, so the walk down the tree ends
    // here.
    if (layer.masksToBounds()) return p.bounds.insetBy(-pad, -pad);
    Rect extent = ownExtent(layer, p, view, pad);
    // False only when the sublayer's extent is unknown; a hidden or transparent one adds nothing
    // and still returns true.
    auto add = [&](const Layer& sub, const View* subView) {
        if (sub.isHidden()) return true;
        const Layer::Presentation sp = sub.presentation();
        if (sp.opacity <= 0.001) return true;
        const auto e = drawnExtent(sub, sp, subView);
        if (!e) return false;
        // The sublayer's extent is in its own space and has to be brought into this layer's before
        // the two are joined.
        extent = extent.unionWith(toSuperlayer(sub, sp, *e));
        return true;
    };
    for (const auto& sub : layer.sublayers())
        if (!add(*sub, nullptr)) return std::nullopt;
    // Subviews are reached through the view, not through the layer's sublayers, and are passed
    // along so that their own subviews and drawing areas count too.
    if (view)
        for (const auto& sub : view->subviews())
            if (!add(*sub->layer(), sub.get())) return std::nullopt;
    return extent;
}
}  // namespace

bool paintsOnlyItsViews(const Layer& layer, const View* view) {
    // The last condition holds only for a view that is its own window; for other views the answer
    // is false however clear they are.
    if (!view || layer.masksToBounds() || layer.contents() || layer.backgroundColor().a > 0 ||
        layer.borderWidth() > 0 || layer.shadowOpacity() > 0 || view->window() != view)
        return false;
    return true;
}

// The holder of a layer in either kind of tree: its superlayer, or for a view's own layer with
// none, the superview's layer. Null at the top, as for a window or a view not placed anywhere.
Layer* enclosingLayer(const Layer& layer) {
    if (Layer* up = layer.superlayer()) return up;
    if (View* v = layer.view())
        if (View* sv = v->superviewPtr()) return sv->layer().get();
    return nullptr;
}

void setLayerReadsBehind(Layer& layer, bool reads) { layer.readsBehind_ = reads; }

// Measured in the layer's own space. Whether the layer itself is hidden or transparent is not
// looked at here, only whether those below it are.
std::optional<Rect> layerDrawnExtent(const Layer& layer, const View* view) {
    return drawnExtent(layer, layer.presentation(), view);
}

// Goes a single step up, with the values shown now, and clips nothing.
Rect layerRectToSuperlayer(const Layer& layer, const Rect& rect) {
    return toSuperlayer(layer, layer.presentation(), rect);
}

namespace {
// One step up the tree: `area`, in the holder `up`'s space, as `up` shows it
// now (its presentation left in `p`): what a layer that clips holds is drawn
// within its bounds alone. False when nothing of it shows.
bool clipByHolder(const Layer& up, Layer::Presentation& p, Rect& area) {
    if (up.isHidden()) return false;
    p = up.presentation();
    if (p.opacity <= 0.001) return false;
    // The margin of one point matches the pad drawnExtent gives a clipping layer's bounds, so an
    // edge kept there is not cut off here.
    if (up.masksToBounds()) area = area.intersection(p.bounds.insetBy(-1, -1));
    return !area.isEmpty();
}
}  // namespace

// Three answers are possible: an empty rect when nothing shows, no value when the extent cannot be
// told, otherwise the box on the screen.
std::optional<Rect> layerScreenArea(const Layer& layer) {
    if (layer.isHidden()) return Rect();
    const Layer::Presentation p = layer.presentation();
    if (p.opacity <= 0.001) return Rect();
    const auto extent = drawnExtent(layer, p, layer.view());
    if (!extent) return std::nullopt;
    return layerScreenRect(layer, *extent);
}

// Carries `rect` from the layer's space up through its holders, clipping at each that masks. A
// rect (10, 50, 50, 20) in a view whose frame is (0, 100, 320, 200), with its bounds at the
// origin, goes on as (10, 150, 50, 20). Empty when a holder is hidden, transparent or flat, or the
// tree does not end in a shown window.
std::optional<Rect> layerScreenRect(const Layer& layer, const Rect& rect) {
    if (layer.isHidden()) return Rect();
    Layer::Presentation p = layer.presentation();
    if (p.opacity <= 0.001) return Rect();
    Rect area = rect;
    const Layer* at = &layer;
    // The bound keeps a tree linked in a ring from looping for ever; past it the area is reported
    // as unknown.
    for (int depth = 0; depth < 512; ++depth) {
        if (!invertibleTransform(p)) return Rect();
        // `p` must be the presentation of `at` in each round. clipByHolder leaves the holder's
        // there, which is why `at` moves up right after it.
        area = toSuperlayer(*at, p, area);
        const Layer* up = at->superlayer();
        if (!up && at->view()) {
            View* v = at->view();
            if (View* sv = v->superviewPtr()) {
                up = sv->layer().get();
            } else {
                // A window's place is on the screen, when it is shown.
                for (const auto& shown : Application::shared().windowsByLevel())
                    if (static_cast<const View*>(shown.get()) == v) return area;
                // The topmost view is not among the shown windows, so nothing below it is on the
                // screen.
                return Rect();
            }
        }
        if (!up || !clipByHolder(*up, p, area)) return Rect();
        at = up;
    }
    return std::nullopt;
}

// Like layerScreenArea, but stops at `holder` and measures from the top left corner of its bounds.
// Empty also when `holder` is not above the layer, as the climb then runs out of layers.
std::optional<Rect> layerAreaWithin(const Layer& layer, const Layer& holder) {
    if (layer.isHidden()) return Rect();
    Layer::Presentation p = layer.presentation();
    if (p.opacity <= 0.001) return Rect();
    const auto extent = drawnExtent(layer, p, layer.view());
    if (!extent) return std::nullopt;
    Rect area = *extent;
    const Layer* at = &layer;
    for (int depth = 0; depth < 512; ++depth) {
        if (!invertibleTransform(p)) return Rect();
        area = toSuperlayer(*at, p, area);
        const Layer* up = enclosingLayer(*at);
        if (!up || up->isHidden()) return Rect();
        // Tested before clipByHolder, so the holder's own opacity and clipping are not applied;
        // only its being hidden counts.
        if (up == &holder) {
            const Rect b = holder.bounds();
            // Takes the holder's scroll out: with a bounds origin of y = 40, an area at y = 100 in
            // the holder's space is reported at y = 60.
            return area.offsetBy(-b.x(), -b.y());
        }
        if (!clipByHolder(*up, p, area)) return Rect();
        at = up;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The registry of running animations.

class AnimationEngine {
public:
    // One animation in the registry. The layer is held weakly, so a running animation does not
    // keep its layer alive, and users must allow for one that is gone.
    struct Running {
        std::weak_ptr<Layer> layer;
        uint64_t id;
        // Ends the animation; none for one that repeats for ever.
        std::shared_ptr<Timer> timer;
        // When it starts moving (after its delay).
        double start = 0;
    };
    static AnimationEngine& shared() {
        static AnimationEngine e;
        return e;
    }
    // Ids are shared by all layers and not used again, so a late timer cannot hit a newer
    // animation by mistake.
    uint64_t nextId = 1;
    std::map<uint64_t, Running> running;

    void start(Layer& layer, Layer::AnimationEntry& entry) {
        double total = entry.animation->activeDuration();
        Running r{layer.weak_from_this(), entry.id, nullptr, entry.start};
        if (!std::isinf(total)) {
            // Counted from the entry's start, which already includes the delay: a delay of 0.5 s
            // and an active duration of 2 s give a timer of about 2.5 s.
            double wait = std::max(0.0, entry.start + total - monotonicNow());
            // The timer holds the id, not the entry: entries lie in a vector that moves them as it
            // changes, while an id that has ended is simply not found.
            uint64_t id = entry.id;
            r.timer = Timer::scheduled(wait, false, [id](Timer&) { AnimationEngine::shared().finish(id, true); });
        }
        running[entry.id] = std::move(r);
    }

    // Ends a running animation: tells it, and removes it from its layer when
    // it is removed on completion.
    void finish(uint64_t id, bool finished) {
        auto it = running.find(id);
        if (it == running.end()) return;
        // The locked pointer keeps the layer alive to the end of this method, even if didStop
        // drops its last other owner.
        auto layer = it->second.layer.lock();
        if (it->second.timer) it->second.timer->invalidate();
        // Taken out of the registry before didStop runs, so a call back into finish with the same
        // id does nothing.
        running.erase(it);
        if (!layer) return;
        auto& list = layer->animations_;
        auto e = std::find_if(list.begin(), list.end(), [&](auto& x) { return x.id == id; });
        if (e == list.end()) return;
        // A shared copy, because erasing the entry below may drop the layer's only reference while
        // didStop is still to be called.
        auto anim = e->animation;
        if (anim->removedOnCompletion) {
            list.erase(e);
        } else {
            e->finished = true;
            // Held at its end value from now on.
            e->start = monotonicNow() - anim->activeDuration();
        }
        // Drawn again where it was drawn while it moved and where it rests.
        noteLayerChange(*layer);
        // Comes last: the callback may add or remove animations on this layer, after which `e` and
        // `list` must not be relied on.
        if (anim->didStop) anim->didStop(finished);
    }

    // True only while the animation is registered. One that has finished but stays on its layer at
    // its end value no longer counts.
    bool isRunning(const Animation* a) const {
        for (auto& [id, r] : running) {
            auto layer = r.layer.lock();
            if (!layer) continue;
            for (auto& e : layer->animations_)
                if (e.id == id && e.animation.get() == a) return true;
        }
        return false;
    }

    // Drops an animation without telling it. removeAnimation calls didStop itself where that is
    // due; the layer's destructor does not call it.
    void forget(uint64_t id) {
        auto it = running.find(id);
        if (it == running.end()) return;
        if (it->second.timer) it->second.timer->invalidate();
        running.erase(it);
    }
};

// Each layer comes once, however many animations it has, and the returned pointers keep the layers
// alive while the caller works through them.
std::vector<std::shared_ptr<Layer>> layersWithRunningAnimations() {
    std::vector<std::shared_ptr<Layer>> layers;
    for (auto& [id, r] : AnimationEngine::shared().running)
        if (auto l = r.layer.lock())
            if (std::find(layers.begin(), layers.end(), l) == layers.end()) layers.push_back(std::move(l));
    return layers;
}

// Delayed and endless animations count here as well, unlike in hasFiniteAnimationsMoving.
bool AnimationClock::hasRunningAnimations() { return !AnimationEngine::shared().running.empty(); }
size_t AnimationClock::runningCount() { return AnimationEngine::shared().running.size(); }

// Leaves out endless animations, which have no timer, and those still in their delay: one added
// with a delay of 1 s counts only once that second has passed.
bool AnimationClock::hasFiniteAnimationsMoving() {
    const double now = monotonicNow();
    for (auto& [id, r] : AnimationEngine::shared().running)
        if (r.timer && r.start <= now && !r.layer.expired()) return true;
    return false;
}

void AnimationClock::finishAll() {
    auto& e = AnimationEngine::shared();
    // Completions may start new animations; those are finished as well, up
    // to a bound (an animation that restarts itself for ever stops here).
    for (int round = 0; round < 16; ++round) {
        // The ids are copied first because finish erases from the map and didStop may change it
        // further. An id that has gone by its turn is passed over.
        std::vector<uint64_t> ids;
        // Endless animations are left running, as they have no end to be brought to.
        for (auto& [id, r] : e.running)
            if (r.timer) ids.push_back(id);
        if (ids.empty()) break;
        for (auto id : ids) e.finish(id, true);
    }
}

// ---------------------------------------------------------------------------
// Transactions.

namespace {
struct TransactionFrame {
    std::function<void()> completion;
    double duration = 0.25;
    bool disableActions = false;
    // Owning pointers, so an animation taken off its layer before the commit can still be asked
    // about then.
    std::vector<std::shared_ptr<Animation>> added;
};
std::vector<TransactionFrame>& transactionStack() {
    static std::vector<TransactionFrame> stack;
    return stack;
}
}  // namespace

// Each begin needs its commit. The new frame starts from the defaults and inherits nothing: inside
// a transaction set to 1 s, a nested one is back at 0.25 s until told otherwise.
void Transaction::begin() { transactionStack().emplace_back(); }

void Transaction::commit() {
    auto& stack = transactionStack();
    if (stack.empty()) return;
    // Taken off the stack before any completion runs, so a block that opens a transaction of its
    // own does not meet this frame.
    TransactionFrame frame = std::move(stack.back());
    stack.pop_back();
    if (!stack.empty()) {
        // A nested transaction's animations also count for the outer one.
        for (auto& a : frame.added) stack.back().added.push_back(a);
    }
    if (!frame.completion) return;
    // Shared by the didStop wrappers of all the animations waited for. Two animations of 0.25 s
    // and 0.5 s make pending 2, and the completion runs when the later one stops.
    struct Wait {
        int pending = 0;
        std::function<void()> done;
    };
    auto wait = std::make_shared<Wait>();
    wait->done = std::move(frame.completion);
    for (auto& a : frame.added) {
        // One that has already ended would not call didStop again, and counting it would keep the
        // completion from ever running.
        if (!AnimationEngine::shared().isRunning(a.get())) continue;
        ++wait->pending;
        // The earlier callback is kept and called first. For an animation shared with a nested
        // transaction, the inner commit has wrapped it before the outer one, so the inner
        // completion comes first.
        auto previous = a->didStop;
        a->didStop = [wait, previous](bool finished) {
            if (previous) previous(finished);
            if (--wait->pending == 0 && wait->done) {
                // Moved out before the call, so the block runs once and what it captured is
                // released afterwards.
                auto d = std::move(wait->done);
                wait->done = nullptr;
                d();
            }
        };
    }
    // With nothing left to wait for, the completion runs at once, inside commit.
    if (wait->pending == 0 && wait->done) wait->done();
}

// Belongs to the innermost transaction and replaces an earlier block. Outside a transaction the
// block is dropped.
void Transaction::setCompletionBlock(std::function<void()> block) {
    auto& stack = transactionStack();
    if (!stack.empty()) stack.back().completion = std::move(block);
}

void Transaction::setAnimationDuration(double seconds) {
    auto& stack = transactionStack();
    if (!stack.empty()) stack.back().duration = seconds;
}

// The innermost frame's value, or the same 0.25 s that a new frame starts with when no transaction
// is open.
double Transaction::animationDuration() {
    auto& stack = transactionStack();
    return stack.empty() ? 0.25 : stack.back().duration;
}

bool Transaction::disableActions() {
    auto& stack = transactionStack();
    return !stack.empty() && stack.back().disableActions;
}

// ---------------------------------------------------------------------------

Layer::Layer() = default;

Layer::~Layer() {
    // The mask points back with a plain pointer, cleared only if it still names this layer, since
    // the mask may have been given to another one since.
    if (mask_ && mask_->masked_ == this) mask_->masked_ = nullptr;
    // Sublayers may outlive this layer through other owners and must not keep a pointer to it.
    for (auto& l : sublayers_) l->superlayer_ = nullptr;
    for (auto& a : animations_) AnimationEngine::shared().forget(a.id);
}

Rect Layer::Presentation::frame() const {
    Rect local{-bounds.width() * 0.5, -bounds.height() * 0.5, bounds.width(), bounds.height()};
    return transform.apply(local).offsetBy(position.x, position.y);
}

// Derived on each call from bounds, anchor, transform and position. Bounds of 100 by 50 with the
// anchor at the centre and position (200, 100) give (150, 75, 100, 50).
Rect Layer::frame() const {
    Rect local{-bounds_.width() * anchorPoint_.x, -bounds_.height() * anchorPoint_.y, bounds_.width(),
               bounds_.height()};
    return transform_.apply(local).offsetBy(position_.x, position_.y);
}

// Stores no frame but turns it into a position and a size: (10, 20, 100, 40) with the anchor at
// the centre sets the position to (60, 40) and the size to 100 by 40. The bounds' origin is kept,
// so a scrolled layer stays scrolled.
void Layer::setFrame(const Rect& f) {
    Rect r = f.standardized();
    setPosition({r.x() + r.width() * anchorPoint_.x, r.y() + r.height() * anchorPoint_.y});
    // With a transform set, the frame's size is not the bounds' size, so only the position is
    // taken.
    if (transform_.isIdentity()) setBounds({bounds_.origin, r.size});
}

// Has to run before the new value is stored, as it notes down what the property shows until then.
// Does nothing outside a view animation.
void Layer::willChange(const std::string& keyPath) {
    auto* ctx = detail::currentViewAnimation();
    if (!ctx) return;
    // The first change in a block wins: a property set twice still starts from its value before
    // the block.
    for (auto& c : ctx->changes)
        if (c.raw == this && c.keyPath == keyPath) return;
    // Takes the presented value, not the model's, so a change made while another animation runs
    // starts from where the layer is seen.
    ctx->changes.push_back({weak_from_this(), this, keyPath, presentationValueForKeyPath(keyPath)});
}

namespace {
// A property no animation reaches: kept, and the layer noted as changed.
template <class T, class V>
void keepAndNote(Layer& layer, T& field, V&& value) {
    // No test for equality here: setting the same value again still notes a change.
    field = std::forward<V>(value);
    noteLayerChange(layer);
}
}  // namespace

// The order matters: an equal value leaves the setter at once, willChange sees the old value, and
// the change is noted with the new one in place.
#define KQ_SET(field, key, value)     \
    do {                              \
        if (field == (value)) return; \
        willChange(key);              \
        field = (value);              \
        noteLayerChange(*this);       \
    } while (0)

void Layer::setPosition(Point p) { KQ_SET(position_, "position", p); }
void Layer::setBounds(const Rect& b) { KQ_SET(bounds_, "bounds", b); }
void Layer::setAffineTransform(const AffineTransform& t) { KQ_SET(transform_, "transform", t); }
void Layer::setOpacity(double o) { KQ_SET(opacity_, "opacity", o); }
// Does not go through willChange, so hiding takes effect at once even inside a view animation.
void Layer::setHidden(bool h) {
    if (hidden_ == h) return;
    hidden_ = h;
    noteLayerChange(*this);
}
void Layer::setBackgroundColor(Color c) { KQ_SET(backgroundColor_, "backgroundColor", c); }
void Layer::setCornerRadius(double r) { KQ_SET(cornerRadius_, "cornerRadius", r); }
void Layer::setBorderWidth(double w) { KQ_SET(borderWidth_, "borderWidth", w); }
void Layer::setBorderColor(Color c) { KQ_SET(borderColor_, "borderColor", c); }
void Layer::setShadowOpacity(double o) { KQ_SET(shadowOpacity_, "shadowOpacity", o); }
void Layer::setShadowOffset(Size s) { keepAndNote(*this, shadowOffset_, s); }
void Layer::setShadowRadius(double r) { keepAndNote(*this, shadowRadius_, r); }
void Layer::setMasksToBounds(bool m) { keepAndNote(*this, masksToBounds_, m); }
void Layer::setMask(std::shared_ptr<Layer> m) {
    // The old mask is released before the new one is linked, so setting the same mask again ends
    // with its back pointer set.
    if (mask_ && mask_->masked_ == this) mask_->masked_ = nullptr;
    mask_ = std::move(m);
    if (mask_) mask_->masked_ = this;
    noteLayerChange(*this);
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
    if (!layer || layer.get() == this) return;
    // A layer has one parent at a time. Adding it again to the same parent moves it to the end.
    layer->removeFromSuperlayer();
    layer->superlayer_ = this;
    // Taken before the pointer is moved into the list, as `layer` is empty afterwards.
    Layer& added = *layer;
    sublayers_.push_back(std::move(layer));
    noteLayerChange(added);
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, size_t index) {
    if (!layer || layer.get() == this) return;
    layer->removeFromSuperlayer();
    layer->superlayer_ = this;
    // Clamped after the removal, which may have shortened this very list: moving the first of
    // three sublayers to index 3 leaves two, so it goes in at 2, the end.
    index = std::min(index, sublayers_.size());
    Layer& added = *layer;
    sublayers_.insert(sublayers_.begin() + static_cast<long>(index), std::move(layer));
    noteLayerChange(added);
}

void Layer::removeFromSuperlayer() {
    Layer* parent = superlayer_;
    if (!parent) return;
    // Noted while the layer is still linked, since the place it is about to leave can be found
    // only through its parent.
    noteLayerChange(*this);
    superlayer_ = nullptr;
    auto& v = parent->sublayers_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& l) { return l.get() == this; });
    if (it != v.end()) {
        auto keep = *it;  // may be the last owner; lives until we return
        v.erase(it);
    }
}

void Layer::setNeedsDisplay() {
    if (view_) view_->setNeedsDisplay();
    noteLayerChange(*this);
}

void Layer::addAnimation(std::shared_ptr<Animation> animation, const std::string& key) {
    if (!animation) return;
    // A named animation replaces the one under the same name, which is told that it did not
    // finish. Animations with an empty key run side by side.
    if (!key.empty()) removeAnimation(key);
    AnimationEntry e;
    e.key = key;
    e.animation = animation;
    // beginTime is a delay from now, and a negative one counts as none.
    e.start = monotonicNow() + std::max(0.0, animation->beginTime);
    e.id = AnimationEngine::shared().nextId++;
    animations_.push_back(e);
    AnimationEngine::shared().start(*this, animations_.back());
    if (!transactionStack().empty()) transactionStack().back().added.push_back(animation);
    noteLayerChange(*this);
    // Called when the animation is added, not when its delay is over, and after it has been
    // registered, so the callback may already remove it.
    if (animation->didStart) animation->didStart();
}

void Layer::removeAnimation(const std::string& key) {
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](auto& e) { return e.key == key; });
    if (it == animations_.end()) return;
    auto entry = *it;
    animations_.erase(it);
    // Asked before forget clears the registry. An animation that has finished and is only held at
    // its end has had its didStop, and gets no second one.
    bool wasRunning = AnimationEngine::shared().running.count(entry.id) > 0;
    AnimationEngine::shared().forget(entry.id);
    noteLayerChange(*this);
    if (wasRunning && entry.animation->didStop) entry.animation->didStop(false);
}

std::shared_ptr<Animation> Layer::animation(const std::string& key) const {
    for (auto& e : animations_)
        if (e.key == key) return e.animation;
    return nullptr;
}

namespace {
// A value of another kind reads as 0.
double asDouble(const AnimValue& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    return 0;
}

// A part of `t` an animation reaches by key path: its scale
// ("transform.scale" or ".scale.x", ".scale.y"), its rotation
// ("transform.rotation" or ".rotation.z"), its translation
// ("transform.translation.x", ".y"); 0 for another key.
double transformPart(const AffineTransform& t, const std::string& k) {
    TransformParts d = decompose(t);
    // The plain scale reads the horizontal part alone, while writing it sets both.
    if (k == "transform.scale" || k == "transform.scale.x") return d.sx;
    if (k == "transform.scale.y") return d.sy;
    if (k == "transform.rotation" || k == "transform.rotation.z") return d.rot;
    if (k == "transform.translation.x") return d.tx;
    if (k == "transform.translation.y") return d.ty;
    return 0.0;
}
}  // namespace

// The model value, whatever animations are running; presentationValueForKeyPath gives the one
// shown. An unknown key gives 0.
AnimValue Layer::valueForKeyPath(const std::string& k) const {
    if (k == "position") return position_;
    if (k == "position.x") return position_.x;
    if (k == "position.y") return position_.y;
    if (k == "bounds") return bounds_;
    if (k == "bounds.size") return bounds_.size;
    if (k == "opacity") return opacity_;
    if (k == "transform") return transform_;
    if (k == "backgroundColor") return backgroundColor_;
    if (k == "borderColor") return borderColor_;
    if (k == "cornerRadius") return cornerRadius_;
    if (k == "borderWidth") return borderWidth_;
    if (k == "shadowOpacity") return shadowOpacity_;
    return transformPart(transform_, k);
}

namespace {
// `set` takes `v` when it holds a T; another kind of value changes nothing.
template <class T, class Set>
void setIfHolds(const AnimValue& v, Set set) {
    if (auto* x = std::get_if<T>(&v)) set(*x);
}
}  // namespace

// Goes through the setters, so the change is recorded for a view animation and noted. Keys for a
// part, such as "position.x" or "transform.scale", can be read but change nothing here.
void Layer::setValueForKeyPath(const std::string& k, const AnimValue& v) {
    if (k == "position") setIfHolds<Point>(v, [this](const Point& p) { setPosition(p); });
    else if (k == "bounds") setIfHolds<Rect>(v, [this](const Rect& r) { setBounds(r); });
    else if (k == "opacity") setOpacity(asDouble(v));
    else if (k == "transform")
        setIfHolds<AffineTransform>(v, [this](const AffineTransform& t) { setAffineTransform(t); });
    else if (k == "backgroundColor") setIfHolds<Color>(v, [this](const Color& c) { setBackgroundColor(c); });
    else if (k == "borderColor") setIfHolds<Color>(v, [this](const Color& c) { setBorderColor(c); });
    else if (k == "cornerRadius") setCornerRadius(asDouble(v));
    else if (k == "borderWidth") setBorderWidth(asDouble(v));
    else if (k == "shadowOpacity") setShadowOpacity(asDouble(v));
}

namespace {
// Where a key path's value is kept in a presentation: the one table by which
// an animation reads it and writes it back. None for a part of the transform
// (its scale, rotation, translation) or a key no animation reaches.
using PresentationSlot = std::variant<std::monostate, double*, Point*, Size*, Rect*, Color*, AffineTransform*>;

PresentationSlot presentationSlot(Layer::Presentation& p, const std::string& k) {
    if (k == "position") return &p.position;
    if (k == "position.x") return &p.position.x;
    if (k == "position.y") return &p.position.y;
    if (k == "bounds") return &p.bounds;
    if (k == "bounds.size") return &p.bounds.size;
    if (k == "opacity") return &p.opacity;
    if (k == "transform") return &p.transform;
    if (k == "backgroundColor") return &p.backgroundColor;
    if (k == "borderColor") return &p.borderColor;
    if (k == "cornerRadius") return &p.cornerRadius;
    if (k == "borderWidth") return &p.borderWidth;
    if (k == "shadowOpacity") return &p.shadowOpacity;
    if (k == "strokeEnd") return &p.strokeEnd;
    if (k == "strokeStart") return &p.strokeStart;
    if (k == "lineWidth") return &p.lineWidth;
    return {};
}

void applyToPresentation(Layer::Presentation& p, const std::string& k, const AnimValue& v) {
    PresentationSlot slot = presentationSlot(p, k);
    if (auto* number = std::get_if<double*>(&slot)) {
        **number = asDouble(v);
        return;
    }
    // A part of the transform has no slot of its own, so the matrix is taken apart, one part is
    // replaced and it is put together again: setting the rotation of a layer scaled by 2 keeps the
    // scale.
    if (std::holds_alternative<std::monostate>(slot)) {
        if (k.rfind("transform.", 0) != 0) return;
        TransformParts d = decompose(p.transform);
        double x = asDouble(v);
        if (k == "transform.scale") {
            d.sx = x;
            d.sy = x;
        } else if (k == "transform.scale.x") d.sx = x;
        else if (k == "transform.scale.y") d.sy = x;
        else if (k == "transform.rotation" || k == "transform.rotation.z") d.rot = x;
        else if (k == "transform.translation.x") d.tx = x;
        else if (k == "transform.translation.y") d.ty = x;
        p.transform = compose(d);
        return;
    }
    // A value of another kind than the key's leaves it as it is.
    std::visit(
        [&v](auto target) {
            if constexpr (std::is_pointer_v<decltype(target)>) {
                if (auto* x = std::get_if<std::remove_pointer_t<decltype(target)>>(&v)) *target = *x;
            }
        },
        slot);
}

// Takes the presentation by value because the slots point into it and need it writable; the
// caller's stays untouched.
AnimValue readPresentation(Layer::Presentation p, const std::string& k) {
    PresentationSlot slot = presentationSlot(p, k);
    if (!std::holds_alternative<std::monostate>(slot)) {
        return std::visit(
            [](auto target) -> AnimValue {
                if constexpr (std::is_pointer_v<decltype(target)>) {
                    return *target;
                } else {
                    return 0.0;
                }
            },
            slot);
    }
    return transformPart(p.transform, k);
}
}  // namespace

// A snapshot of the layer as shown now: the model values with each active animation laid over them
// in the order added. The model itself is not changed.
Layer::Presentation Layer::presentation() const {
    Presentation p;
    p.position = position_;
    p.bounds = bounds_;
    p.transform = transform_;
    p.opacity = opacity_;
    p.backgroundColor = backgroundColor_;
    p.borderColor = borderColor_;
    p.cornerRadius = cornerRadius_;
    p.borderWidth = borderWidth_;
    p.shadowOpacity = shadowOpacity_;
    // Subclasses add their own values before the animations are applied, so that these have them
    // to start from.
    fillPresentation(p);
    if (animations_.empty()) return p;
    // Read once, so that all the layer's animations are taken at the same moment.
    double now = monotonicNow();
    for (auto& e : animations_) {
        bool active = false;
        double progress = e.animation->progressAt(now - e.start, &active);
        if (!active) continue;
        auto apply = [&](const PropertyAnimation& pa) {
            // Read from `p`, not from the layer, so an animation builds on what earlier ones on
            // the same key have made of it.
            AnimValue model = readPresentation(p, pa.keyPath);
            AnimValue v = pa.valueAt(progress, model);
            applyToPresentation(p, pa.keyPath, v);
        };
        if (auto* pa = dynamic_cast<const PropertyAnimation*>(e.animation.get())) {
            apply(*pa);
        } else if (auto* g = dynamic_cast<const AnimationGroup*>(e.animation.get())) {
            // The members of a group are all applied at the group's progress; their own start
            // times are not consulted here.
            for (auto& sub : g->animations)
                if (sub) apply(*sub);
        } else if (auto* t = dynamic_cast<const TransitionAnimation*>(e.animation.get())) {
            // The progress is mapped onto the transition's own range: from 0.2 to 1, halfway
            // through, gives 0.6.
            p.transitionProgress = t->startProgress + (t->endProgress - t->startProgress) * progress;
            // While this is set, drawnExtent gives no extent for the layer.
            p.flipping = t->type == "oglFlip" || t->type == "flip";
        }
    }
    return p;
}

AnimValue Layer::presentationValueForKeyPath(const std::string& keyPath) const {
    return readPresentation(presentation(), keyPath);
}

// ---------------------------------------------------------------------------

void GradientLayer::setColors(std::vector<Color> c) { keepAndNote(*this, colors_, std::move(c)); }
void GradientLayer::setStartPoint(Point p) { keepAndNote(*this, startPoint_, p); }
void GradientLayer::setEndPoint(Point p) { keepAndNote(*this, endPoint_, p); }

void ShapeLayer::setPath(std::optional<BezierPath> p) { keepAndNote(*this, path_, std::move(p)); }
void ShapeLayer::setFillColor(Color c) { keepAndNote(*this, fillColor_, c); }
void ShapeLayer::setStrokeColor(Color c) { keepAndNote(*this, strokeColor_, c); }
// This and the stroke's ends have slots in the presentation, so they go through KQ_SET and can be
// animated; the path, colours, cap and join change at once.
void ShapeLayer::setLineWidth(double w) { KQ_SET(lineWidth_, "lineWidth", w); }
void ShapeLayer::setLineCap(LineCap c) { keepAndNote(*this, lineCap_, c); }
void ShapeLayer::setLineJoin(LineJoin j) { keepAndNote(*this, lineJoin_, j); }
void ShapeLayer::setStrokeStart(double s) { KQ_SET(strokeStart_, "strokeStart", s); }
void ShapeLayer::setStrokeEnd(double e) { KQ_SET(strokeEnd_, "strokeEnd", e); }

AnimValue ShapeLayer::valueForKeyPath(const std::string& k) const {
    if (k == "strokeEnd") return strokeEnd_;
    if (k == "strokeStart") return strokeStart_;
    if (k == "lineWidth") return lineWidth_;
    return Layer::valueForKeyPath(k);
}

void ShapeLayer::setValueForKeyPath(const std::string& k, const AnimValue& v) {
    if (k == "strokeEnd") return setStrokeEnd(asDouble(v));
    if (k == "strokeStart") return setStrokeStart(asDouble(v));
    if (k == "lineWidth") return setLineWidth(asDouble(v));
    Layer::setValueForKeyPath(k, v);
}

// Uses the presented line width, so a stroke growing in an animation is measured as it is now.
// Without a path the bounds stand alone.
Rect ShapeLayer::drawnArea(const Presentation& p) const {
    if (!path_ || path_->isEmpty()) return p.bounds;
    // Its stroke reaches half its width past the path, a square cap a
    // little more and a mitred corner up to the drawer's limit (ten half
    // widths); the path's box is rough by about a point.
    const double half = strokeColor_.a > 0 ? std::max(0.0, p.lineWidth) / 2 : 0;
    // A width of 4 makes half 2: mitred corners then reach 10 * 2 + 1 = 21 points past the path's
    // box, the other joins 1.5 * 2 + 1 = 4.
    const double reach = (lineJoin_ == LineJoin::Miter ? 10 * half : 1.5 * half) + 1;
    return p.bounds.unionWith(path_->bounds().insetBy(-reach, -reach));
}

void ShapeLayer::fillPresentation(Presentation& p) const {
    p.strokeStart = strokeStart_;
    p.strokeEnd = strokeEnd_;
    p.lineWidth = lineWidth_;
}

}  // namespace platform

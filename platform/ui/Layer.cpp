#include "platform/ui/Layer.h"

#include <unordered_map>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimationContext.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
uint64_t gGeneration = 1;
// Of the changes with no known place.
uint64_t gWholeGeneration = 1;

// The layers changed since the changes were last settled, and the screen
// area they covered when drawn last.
struct LayerChanges {
    // Beyond this many the whole screen is drawn again.
    static constexpr size_t kMost = 1024;
    std::vector<Layer*> layers;
    Rect before;
};
LayerChanges gChanges;
std::vector<Layer*> gDrawnAsOne;
// The layers that have a picture, and their pictures.
std::unordered_map<const Layer*, std::shared_ptr<LayerPicture>> gPictured;
size_t gPictures = 0;
// The layer whose bounds a scroll is setting (scrollBoundsTo), and by how
// much: its change is noted as a scroll.
const Layer* gScrolling = nullptr;
Point gScrollDelta;
// Beyond this many changed layers a picture is drawn again whole.
constexpr size_t kMostPictureChanges = 256;

void grow(Rect& area, const Rect& more) {
    if (more.isEmpty()) return;
    area = area.isEmpty() ? more : area.unionWith(more);
}

bool invertibleTransform(const Layer::Presentation& p) { return std::fabs(p.transform.determinant()) > 1e-9; }

Rect toSuperlayer(const Layer& layer, const Layer::Presentation& p, const Rect& r) {
    const Point a = layer.anchorPoint();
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

std::optional<Rect> drawnExtent(const Layer& layer, const Layer::Presentation& p, const View* view) {
    if (p.flipping) return std::nullopt;
    if (dynamic_cast<const ShapeLayer*>(&layer)) return std::nullopt;
    double pad = 1;
    if (p.shadowOpacity > 0) {
        const Size off = layer.shadowOffset();
        pad += layer.shadowRadius() + std::max(std::fabs(off.width), std::fabs(off.height));
    }
    if (layer.masksToBounds()) return p.bounds.insetBy(-pad, -pad);
    Rect extent = paintsOnlyItsViews(layer, view) ? Rect() : p.bounds.insetBy(-pad, -pad);
    auto add = [&](const Layer& sub, const View* subView) {
        if (sub.isHidden()) return true;
        const Layer::Presentation sp = sub.presentation();
        if (sp.opacity <= 0.001) return true;
        const auto e = drawnExtent(sub, sp, subView);
        if (!e) return false;
        extent = extent.unionWith(toSuperlayer(sub, sp, *e));
        return true;
    };
    for (const auto& sub : layer.sublayers())
        if (!add(*sub, nullptr)) return std::nullopt;
    if (view)
        for (const auto& sub : view->subviews())
            if (!add(*sub->layer(), sub.get())) return std::nullopt;
    return extent;
}
}  // namespace

bool paintsOnlyItsViews(const Layer& layer, const View* view) {
    if (!view || layer.masksToBounds() || layer.contents() || layer.backgroundColor().a > 0 ||
        layer.borderWidth() > 0 || layer.shadowOpacity() > 0 || !dynamic_cast<const Window*>(view))
        return false;
    return true;
}

uint64_t renderGeneration() { return gGeneration; }
void noteVisualChange() {
    ++gGeneration;
    ++gWholeGeneration;
    if (gPictures == 0) return;
    // It may lie in a picture: one at rest is dropped, one moving is not
    // kept when it stops.
    std::vector<Layer*> kept;
    for (auto& [layer, picture] : gPictured) {
        if (picture->atRest) {
            kept.push_back(const_cast<Layer*>(layer));
        } else {
            picture->unplaced = true;
        }
    }
    for (Layer* l : kept) setLayerPicture(*l, nullptr);
}
void noteLayoutRequest() { ++gGeneration; }

namespace {
// The layer a layer's drawing lies in: its superlayer, or its view's
// superview's.
Layer* enclosing(const Layer& layer) {
    if (Layer* up = layer.superlayer()) return up;
    if (View* v = layer.view())
        if (View* sv = v->superviewPtr()) return sv->layer().get();
    return nullptr;
}

// Every layer within `root` (not itself): its sublayers and its view's
// subviews', and theirs.
template <typename F>
void forEachWithin(Layer& root, const F& f) {
    for (const auto& sub : root.sublayers()) {
        f(*sub);
        forEachWithin(*sub, f);
    }
    if (View* v = root.view())
        for (const auto& sub : v->subviews()) {
            f(*sub->layer());
            forEachWithin(*sub->layer(), f);
        }
}

void notePictureChangeIn(LayerPicture& picture, Layer& l);

// A change of `l`, in the pictures of the layers holding it: drawn again
// there, that part alone. A picture at rest that would be drawn whole again
// (too much changed in it) is dropped instead: the screen's own pixels are
// drawn again where the change lies. Gives where the layer was drawn last on
// the screen, as the picture at rest holding it put it there.
Rect notePictureChange(Layer& l) {
    Rect before = l.drawnScreenArea();
    // Every picture it lies in (a page's, and the one of the screen that
    // holds the page) learns of it.
    for (Layer* holder = pictureHolderOf(l); holder; holder = pictureHolderOf(*holder)) {
        LayerPicture& picture = *gPictured[holder];
        notePictureChangeIn(picture, l);
        if (!picture.atRest) continue;
        if (picture.onScreen && !before.isEmpty())
            before = before.offsetBy(picture.screenOrigin.x, picture.screenOrigin.y);
        if (picture.whole) setLayerPicture(*holder, nullptr);
        // A picture at rest lies in no other.
        break;
    }
    return before;
}

void notePictureChangeIn(LayerPicture& picture, Layer& l) {
    if (picture.whole) return;
    grow(picture.dirty, l.drawnScreenArea());
    if (picture.changed.size() >= kMostPictureChanges) {
        picture.whole = true;
        picture.changed.clear();
        return;
    }
    std::weak_ptr<Layer> weak = l.weak_from_this();
    if (weak.expired()) {
        picture.whole = true;
        return;
    }
    picture.changed.push_back(std::move(weak));
}
}  // namespace

size_t picturesHeld() { return gPictures; }

const std::vector<Layer*>& layersDrawnAsOne() { return gDrawnAsOne; }

std::shared_ptr<LayerPicture> layerPicture(const Layer& layer) {
    if (gPictures == 0) return nullptr;
    auto it = gPictured.find(&layer);
    return it == gPictured.end() ? nullptr : it->second;
}

Layer* pictureHolderOf(const Layer& layer) {
    if (gPictures == 0) return nullptr;
    const Layer* at = &layer;
    for (int depth = 0; depth < 512; ++depth) {
        at = enclosing(*at);
        if (!at) return nullptr;
        if (gPictured.count(at)) return const_cast<Layer*>(at);
    }
    return nullptr;
}

void setLayerPicture(Layer& layer, std::shared_ptr<LayerPicture> picture) {
    auto it = gPictured.find(&layer);
    std::shared_ptr<LayerPicture> old = it == gPictured.end() ? nullptr : it->second;
    if (old == picture) return;
    if (old && !picture) {
        // What the picture drew was kept in its own space; on the screen it
        // lies where the picture was put.
        if (old->onScreen) {
            const Point o = old->screenOrigin;
            forEachWithin(layer, [o](Layer& l) {
                const Rect a = l.drawnScreenArea();
                if (!a.isEmpty()) l.setDrawnScreenArea(a.offsetBy(o.x, o.y));
            });
        } else {
            forEachWithin(layer, [](Layer& l) { l.setDrawnScreenArea(Rect()); });
        }
    }
    if (picture) {
        gPictured[&layer] = std::move(picture);
    } else if (it != gPictured.end()) {
        gPictured.erase(it);
    }
    gPictures = gPictured.size();
}

bool notePictureArea(Layer& layer, const Rect& rect) {
    if (gPictures == 0) return false;
    bool taken = false;
    Rect r = rect;
    Layer* at = &layer;
    for (int depth = 0; depth < 512 && at; ++depth) {
        if (auto held = layerPicture(*at)) {
            LayerPicture& picture = *held;
            const Rect b = at->bounds();
            grow(picture.dirty, r.offsetBy(-b.x(), -b.y()));
            taken = true;
        }
        Layer* up = enclosing(*at);
        if (!up) return taken;
        r = toSuperlayer(*at, at->presentation(), r);
        at = up;
    }
    return taken;
}

void noteLayerScroll(Layer& layer, Point delta);

namespace {
// Whether `layer` lies in `root` (or is it).
bool liesWithin(const Layer& layer, const Layer& root) {
    const Layer* at = &layer;
    for (int depth = 0; depth < 512 && at; ++depth, at = enclosing(*at))
        if (at == &root) return true;
    return false;
}
}  // namespace

void dropPicturesAtRestAround(Layer& layer) {
    if (gPictures == 0) return;
    std::vector<Layer*> dropped;
    for (auto& [holder, picture] : gPictured)
        if (picture->atRest && (liesWithin(layer, *holder) || liesWithin(*holder, layer)))
            dropped.push_back(const_cast<Layer*>(holder));
    for (Layer* l : dropped) setLayerPicture(*l, nullptr);
}

bool picturesAround(const Layer& layer) {
    if (gPictures == 0) return false;
    for (auto& [holder, picture] : gPictured)
        if (holder != &layer && (liesWithin(layer, *holder) || liesWithin(*holder, layer))) return true;
    return false;
}

void noteLayerChange(Layer& layer) {
    if (&layer == gScrolling) {
        gScrolling = nullptr;
        noteLayerScroll(layer, gScrollDelta);
        return;
    }
    ++gGeneration;
    Layer* l = &layer;
    // A mask changes what the layer it masks shows.
    for (int i = 0; i < 8 && l->masked_; ++i) l = l->masked_;
    grow(gChanges.before, gPictures > 0 ? notePictureChange(*l) : l->drawnArea_);
    if (l->changed_) return;
    if (gChanges.layers.size() >= LayerChanges::kMost) {
        noteVisualChange();
        return;
    }
    l->changed_ = true;
    gChanges.layers.push_back(l);
}

void setLayerReadsBehind(Layer& layer, bool reads) {
    layer.readsBehind_ = reads;
    layer.updateDrawnAsOne();
}

void Layer::updateDrawnAsOne() {
    const bool asOne = readsBehind_ || shadowOpacity_ > 0;
    if (asOne == drawnAsOne_) return;
    drawnAsOne_ = asOne;
    if (asOne) {
        gDrawnAsOne.push_back(this);
    } else {
        gDrawnAsOne.erase(std::remove(gDrawnAsOne.begin(), gDrawnAsOne.end(), this), gDrawnAsOne.end());
    }
}

std::optional<Rect> layerDrawnExtent(const Layer& layer, const View* view) {
    return drawnExtent(layer, layer.presentation(), view);
}

Rect layerRectToSuperlayer(const Layer& layer, const Rect& rect) {
    return toSuperlayer(layer, layer.presentation(), rect);
}

std::optional<Rect> layerScreenArea(const Layer& layer) {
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
        const Layer* up = at->superlayer();
        if (!up && at->view()) {
            View* v = at->view();
            if (View* sv = v->superviewPtr()) {
                up = sv->layer().get();
            } else {
                // A window's place is on the screen, when it is shown.
                auto* w = dynamic_cast<Window*>(v);
                if (!w) return Rect();
                for (const auto& shown : Application::shared().windowsByLevel())
                    if (shown.get() == w) return area;
                return Rect();
            }
        }
        if (!up) return Rect();
        if (up->isHidden()) return Rect();
        p = up->presentation();
        if (p.opacity <= 0.001) return Rect();
        // What a layer that clips holds is drawn within its bounds alone.
        if (up->masksToBounds()) area = area.intersection(p.bounds.insetBy(-1, -1));
        if (area.isEmpty()) return Rect();
        at = up;
    }
    return std::nullopt;
}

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
        const Layer* up = enclosing(*at);
        if (!up || up->isHidden()) return Rect();
        if (up == &holder) {
            const Rect b = holder.bounds();
            return area.offsetBy(-b.x(), -b.y());
        }
        p = up->presentation();
        if (p.opacity <= 0.001) return Rect();
        if (up->masksToBounds()) area = area.intersection(p.bounds.insetBy(-1, -1));
        if (area.isEmpty()) return Rect();
        at = up;
    }
    return std::nullopt;
}

void settleLayerChanges() {
    if (gChanges.layers.empty() && gChanges.before.isEmpty()) return;
    Rect area = gChanges.before;
    bool whole = false;
    for (Layer* l : gChanges.layers) {
        l->changed_ = false;
        if (whole) continue;
        const auto now = layerScreenArea(*l);
        if (!now) {
            whole = true;
            continue;
        }
        grow(area, *now);
    }
    gChanges.layers.clear();
    gChanges.before = Rect();
    if (whole) {
        noteVisualChange();
        return;
    }
    if (!area.isEmpty()) noteAreaChange(area);
}

namespace {
// The latest area changes (on the main thread, like every view change); a
// drawer further behind than these redraws the whole screen.
struct AreaChanges {
    static constexpr size_t kKept = 32;
    uint64_t generation = 0;
    Rect areas[kKept];
    // The drawer that moved the area's pixels itself (none: a change).
    const RedrawTracker* movers[kKept] = {};
};
AreaChanges gAreas;

std::vector<LayerScroll> gScrolls;
// The parts of the latest pending().
std::vector<Rect> gPendingParts;
}  // namespace

void noteAreaChange(const Rect& screenArea) {
    Rect a = screenArea.standardized();
    ++gAreas.generation;
    gAreas.areas[gAreas.generation % AreaChanges::kKept] = a;
    gAreas.movers[gAreas.generation % AreaChanges::kKept] = nullptr;
}

void noteMovedArea(const Rect& screenArea, const RedrawTracker* mover) {
    noteAreaChange(screenArea);
    gAreas.movers[gAreas.generation % AreaChanges::kKept] = mover;
}

// A scroll of `layer` by `delta`, kept for the next drawer (takeLayerScrolls).
void noteLayerScroll(Layer& layer, Point delta) {
    // A picture at rest around it is dropped: the drawer moves the pixels
    // on the screen, which are the picture's.
    if (Layer* holder = pictureHolderOf(layer); holder && gPictured[holder]->atRest) setLayerPicture(*holder, nullptr);
    // Within a moving picture, or never drawn: an ordinary change.
    if (pictureHolderOf(layer) || layer.drawnScreenArea().isEmpty()) {
        noteLayerChange(layer);
        return;
    }
    ++gGeneration;
    for (auto& s : gScrolls) {
        if (s.layer.lock().get() != &layer) continue;
        s.delta = {s.delta.x + delta.x, s.delta.y + delta.y};
        return;
    }
    std::weak_ptr<Layer> weak = layer.weak_from_this();
    if (weak.expired()) {
        noteLayerChange(layer);
        return;
    }
    gScrolls.push_back({std::move(weak), delta});
}

std::vector<LayerScroll> takeLayerScrolls() { return std::exchange(gScrolls, {}); }

void noteLayerPixelsMoved(Layer& layer, const Rect& clip, Point by) {
    forEachWithin(layer, [&](Layer& l) {
        const Rect a = l.drawnScreenArea();
        if (!a.isEmpty()) l.setDrawnScreenArea(a.offsetBy(by.x, by.y).intersection(clip));
    });
    const Rect before = gChanges.before.intersection(clip);
    if (!before.isEmpty()) grow(gChanges.before, before.offsetBy(by.x, by.y).intersection(clip));
}

void scrollBoundsTo(Layer& layer, Point origin) {
    const Rect b = layer.bounds();
    if (origin == b.origin) return;
    if (!detail::currentViewAnimation()) {
        gScrolling = &layer;
        gScrollDelta = {origin.x - b.x(), origin.y - b.y()};
    }
    layer.setBounds({origin, b.size});
    gScrolling = nullptr;
}

uint64_t areaGeneration() { return gAreas.generation; }

namespace {
// Adds a rectangle to rectangles drawn apart: joined with one it meets or
// lies close to (their union not much larger than the two), and all of
// them joined when they grow many.
void addPart(std::vector<Rect>& parts, Rect r) {
    if (r.isEmpty()) return;
    constexpr size_t kMostParts = 6;
    for (bool joined = true; joined;) {
        joined = false;
        for (auto it = parts.begin(); it != parts.end(); ++it) {
            const Rect u = it->unionWith(r);
            const double apart = it->width() * it->height() + r.width() * r.height();
            // Parts that overlap are drawn right twice; joined only when
            // that costs little more.
            if (u.width() * u.height() <= 1.25 * apart || it->contains(r) || r.contains(*it)) {
                r = u;
                parts.erase(it);
                joined = true;
                break;
            }
        }
    }
    parts.push_back(r);
    if (parts.size() > kMostParts) {
        Rect all;
        for (const Rect& p : parts) grow(all, p);
        parts.assign(1, all);
    }
}
}  // namespace

Redraw RedrawTracker::pending() const {
    gPendingParts.clear();
    settleLayerChanges();
    Redraw r;
    r.generation = gGeneration;
    r.wholeGeneration = gWholeGeneration;
    r.areaGeneration = gAreas.generation;
    if (whole_ != gWholeGeneration) {
        r.needed = true;
        return r;
    }
    // What an animation moves (a spinner, a sliding page: the outermost
    // picture it lies in) is drawn again where it was drawn and where it is.
    std::vector<Rect> parts;
    const bool animating = AnimationClock::hasRunningAnimations();
    if (animating) {
        for (const auto& l : layersWithRunningAnimations()) {
            const Layer* top = l.get();
            Rect before;
            for (const Layer* h = pictureHolderOf(*l); h; h = pictureHolderOf(*h)) {
                const LayerPicture& picture = *gPictured[h];
                if (picture.atRest) {
                    // Drawn into the picture at rest where it moves, and
                    // put on the screen there alone.
                    before = l->drawnScreenArea();
                    if (picture.onScreen && !before.isEmpty())
                        before = before.offsetBy(picture.screenOrigin.x, picture.screenOrigin.y);
                    break;
                }
                top = h;
                before = top->drawnScreenArea();
            }
            if (top == l.get() && before.isEmpty()) before = l->drawnScreenArea();
            const auto now = layerScreenArea(*top);
            if (!now) {
                r.needed = true;
                return r;
            }
            addPart(parts, before);
            addPart(parts, *now);
        }
    }
    if (!animating && area_ == gAreas.generation && generation_ == gGeneration) return r;
    r.needed = true;
    if (gAreas.generation - area_ > AreaChanges::kKept) return r;
    for (uint64_t g = area_ + 1; g <= gAreas.generation; ++g)
        if (gAreas.movers[g % AreaChanges::kKept] != this) addPart(parts, gAreas.areas[g % AreaChanges::kKept]);
    // What reads the picture behind it is drawn again whole where touched.
    for (Rect& area : parts) {
        for (bool grown = true; grown;) {
            grown = false;
            for (const Layer* l : gDrawnAsOne) {
                const auto at = layerScreenArea(*l);
                if (!at) return r;
                if (at->isEmpty() || !at->intersects(area) || area.contains(*at)) continue;
                // A union that comes out the same (its far edge rounded back
                // short of the layer's) has nothing more to add.
                const Rect wider = area.unionWith(*at);
                if (wider == area) continue;
                area = wider;
                grown = true;
            }
        }
    }
    std::vector<Rect> merged;
    for (const Rect& part : parts) addPart(merged, part);
    r.whole = false;
    for (const Rect& part : merged) grow(r.area, part);
    gPendingParts = std::move(merged);
    return r;
}

const std::vector<Rect>& pendingParts() { return gPendingParts; }

void RedrawTracker::drawn(const Redraw& drawn) {
    area_ = drawn.areaGeneration;
    generation_ = drawn.generation;
    if (drawn.whole || gWholeGeneration == drawn.wholeGeneration) whole_ = gWholeGeneration;
    if (drawn.whole) {
        // Laid out before it was drawn: the changes of that layout are
        // drawn too.
        settleLayerChanges();
        area_ = gAreas.generation;
        generation_ = gGeneration;
    }
}

// ---------------------------------------------------------------------------
// The registry of running animations.

class AnimationEngine {
public:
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
    uint64_t nextId = 1;
    std::map<uint64_t, Running> running;

    void start(Layer& layer, Layer::AnimationEntry& entry) {
        double total = entry.animation->activeDuration();
        Running r{layer.weak_from_this(), entry.id, nullptr, entry.start};
        if (!std::isinf(total)) {
            double wait = std::max(0.0, entry.start + total - monotonicNow());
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
        auto layer = it->second.layer.lock();
        if (it->second.timer) it->second.timer->invalidate();
        running.erase(it);
        if (!layer) return;
        auto& list = layer->animations_;
        auto e = std::find_if(list.begin(), list.end(), [&](auto& x) { return x.id == id; });
        if (e == list.end()) return;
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
        if (anim->didStop) anim->didStop(finished);
    }

    bool isRunning(const Animation* a) const {
        for (auto& [id, r] : running) {
            auto layer = r.layer.lock();
            if (!layer) continue;
            for (auto& e : layer->animations_)
                if (e.id == id && e.animation.get() == a) return true;
        }
        return false;
    }

    void forget(uint64_t id) {
        auto it = running.find(id);
        if (it == running.end()) return;
        if (it->second.timer) it->second.timer->invalidate();
        running.erase(it);
    }
};

std::vector<std::shared_ptr<Layer>> layersWithRunningAnimations() {
    std::vector<std::shared_ptr<Layer>> layers;
    for (auto& [id, r] : AnimationEngine::shared().running)
        if (auto l = r.layer.lock())
            if (std::find(layers.begin(), layers.end(), l) == layers.end()) layers.push_back(std::move(l));
    return layers;
}

bool AnimationClock::hasRunningAnimations() { return !AnimationEngine::shared().running.empty(); }
size_t AnimationClock::runningCount() { return AnimationEngine::shared().running.size(); }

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
        std::vector<uint64_t> ids;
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
    std::vector<std::shared_ptr<Animation>> added;
};
std::vector<TransactionFrame>& transactionStack() {
    static std::vector<TransactionFrame> stack;
    return stack;
}
}  // namespace

void Transaction::begin() { transactionStack().emplace_back(); }

void Transaction::commit() {
    auto& stack = transactionStack();
    if (stack.empty()) return;
    TransactionFrame frame = std::move(stack.back());
    stack.pop_back();
    if (!stack.empty()) {
        // A nested transaction's animations also count for the outer one.
        for (auto& a : frame.added) stack.back().added.push_back(a);
    }
    if (!frame.completion) return;
    struct Wait {
        int pending = 0;
        std::function<void()> done;
    };
    auto wait = std::make_shared<Wait>();
    wait->done = std::move(frame.completion);
    for (auto& a : frame.added) {
        if (!AnimationEngine::shared().isRunning(a.get())) continue;
        ++wait->pending;
        auto previous = a->didStop;
        a->didStop = [wait, previous](bool finished) {
            if (previous) previous(finished);
            if (--wait->pending == 0 && wait->done) {
                auto d = std::move(wait->done);
                wait->done = nullptr;
                d();
            }
        };
    }
    if (wait->pending == 0 && wait->done) wait->done();
}

void Transaction::setCompletionBlock(std::function<void()> block) {
    auto& stack = transactionStack();
    if (!stack.empty()) stack.back().completion = std::move(block);
}

void Transaction::setAnimationDuration(double seconds) {
    auto& stack = transactionStack();
    if (!stack.empty()) stack.back().duration = seconds;
}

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
    if (gPictures > 0 && gPictured.erase(this)) gPictures = gPictured.size();
    if (changed_)
        gChanges.layers.erase(std::remove(gChanges.layers.begin(), gChanges.layers.end(), this), gChanges.layers.end());
    if (drawnAsOne_) {
        readsBehind_ = false;
        shadowOpacity_ = 0;
        updateDrawnAsOne();
    }
    if (mask_ && mask_->masked_ == this) mask_->masked_ = nullptr;
    for (auto& l : sublayers_) l->superlayer_ = nullptr;
    for (auto& a : animations_) AnimationEngine::shared().forget(a.id);
}

Rect Layer::Presentation::frame() const {
    Rect local{-bounds.width() * 0.5, -bounds.height() * 0.5, bounds.width(), bounds.height()};
    return transform.apply(local).offsetBy(position.x, position.y);
}

Rect Layer::frame() const {
    Rect local{-bounds_.width() * anchorPoint_.x, -bounds_.height() * anchorPoint_.y, bounds_.width(),
               bounds_.height()};
    return transform_.apply(local).offsetBy(position_.x, position_.y);
}

void Layer::setFrame(const Rect& f) {
    Rect r = f.standardized();
    setPosition({r.x() + r.width() * anchorPoint_.x, r.y() + r.height() * anchorPoint_.y});
    if (transform_.isIdentity()) setBounds({bounds_.origin, r.size});
}

void Layer::willChange(const std::string& keyPath) {
    auto* ctx = detail::currentViewAnimation();
    if (!ctx) return;
    for (auto& c : ctx->changes)
        if (c.raw == this && c.keyPath == keyPath) return;
    ctx->changes.push_back({weak_from_this(), this, keyPath, presentationValueForKeyPath(keyPath)});
}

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
void Layer::setHidden(bool h) {
    if (hidden_ == h) return;
    hidden_ = h;
    noteLayerChange(*this);
}
void Layer::setBackgroundColor(Color c) { KQ_SET(backgroundColor_, "backgroundColor", c); }
void Layer::setCornerRadius(double r) { KQ_SET(cornerRadius_, "cornerRadius", r); }
void Layer::setBorderWidth(double w) { KQ_SET(borderWidth_, "borderWidth", w); }
void Layer::setBorderColor(Color c) { KQ_SET(borderColor_, "borderColor", c); }
void Layer::setShadowOpacity(double o) {
    KQ_SET(shadowOpacity_, "shadowOpacity", o);
    updateDrawnAsOne();
}
void Layer::setShadowOffset(Size s) {
    shadowOffset_ = s;
    noteLayerChange(*this);
}
void Layer::setShadowRadius(double r) {
    shadowRadius_ = r;
    noteLayerChange(*this);
}
void Layer::setMasksToBounds(bool m) {
    masksToBounds_ = m;
    noteLayerChange(*this);
}
void Layer::setMask(std::shared_ptr<Layer> m) {
    if (mask_ && mask_->masked_ == this) mask_->masked_ = nullptr;
    mask_ = std::move(m);
    if (mask_) mask_->masked_ = this;
    noteLayerChange(*this);
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
    if (!layer || layer.get() == this) return;
    layer->removeFromSuperlayer();
    layer->superlayer_ = this;
    Layer& added = *layer;
    sublayers_.push_back(std::move(layer));
    noteLayerChange(added);
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, size_t index) {
    if (!layer || layer.get() == this) return;
    layer->removeFromSuperlayer();
    layer->superlayer_ = this;
    index = std::min(index, sublayers_.size());
    Layer& added = *layer;
    sublayers_.insert(sublayers_.begin() + static_cast<long>(index), std::move(layer));
    noteLayerChange(added);
}

void Layer::removeFromSuperlayer() {
    Layer* parent = superlayer_;
    if (!parent) return;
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
    if (!key.empty()) removeAnimation(key);
    AnimationEntry e;
    e.key = key;
    e.animation = animation;
    e.start = monotonicNow() + std::max(0.0, animation->beginTime);
    e.id = AnimationEngine::shared().nextId++;
    animations_.push_back(e);
    AnimationEngine::shared().start(*this, animations_.back());
    if (!transactionStack().empty()) transactionStack().back().added.push_back(animation);
    noteLayerChange(*this);
    if (animation->didStart) animation->didStart();
}

void Layer::removeAnimation(const std::string& key) {
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](auto& e) { return e.key == key; });
    if (it == animations_.end()) return;
    auto entry = *it;
    animations_.erase(it);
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
struct Decomp2 {
    double sx, sy, rot, tx, ty;
};
Decomp2 decomp(const AffineTransform& t) {
    Decomp2 d;
    d.sx = std::hypot(t.a, t.b);
    d.rot = d.sx > 0 ? std::atan2(t.b, t.a) : 0;
    d.sy = d.sx > 0 ? t.determinant() / d.sx : std::hypot(t.c, t.d);
    d.tx = t.tx;
    d.ty = t.ty;
    return d;
}
AffineTransform comp(const Decomp2& d) {
    double c = std::cos(d.rot), s = std::sin(d.rot);
    return {d.sx * c, d.sx * s, -d.sy * s, d.sy * c, d.tx, d.ty};
}
double asDouble(const AnimValue& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    return 0;
}
}  // namespace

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
    Decomp2 d = decomp(transform_);
    if (k == "transform.scale" || k == "transform.scale.x") return d.sx;
    if (k == "transform.scale.y") return d.sy;
    if (k == "transform.rotation" || k == "transform.rotation.z") return d.rot;
    if (k == "transform.translation.x") return d.tx;
    if (k == "transform.translation.y") return d.ty;
    return 0.0;
}

void Layer::setValueForKeyPath(const std::string& k, const AnimValue& v) {
    if (k == "position") {
        if (auto* p = std::get_if<Point>(&v)) setPosition(*p);
        return;
    }
    if (k == "bounds") {
        if (auto* r = std::get_if<Rect>(&v)) setBounds(*r);
        return;
    }
    if (k == "opacity") {
        setOpacity(asDouble(v));
        return;
    }
    if (k == "transform") {
        if (auto* t = std::get_if<AffineTransform>(&v)) setAffineTransform(*t);
        return;
    }
    if (k == "backgroundColor") {
        if (auto* c = std::get_if<Color>(&v)) setBackgroundColor(*c);
        return;
    }
    if (k == "borderColor") {
        if (auto* c = std::get_if<Color>(&v)) setBorderColor(*c);
        return;
    }
    if (k == "cornerRadius") {
        setCornerRadius(asDouble(v));
        return;
    }
    if (k == "borderWidth") {
        setBorderWidth(asDouble(v));
        return;
    }
    if (k == "shadowOpacity") {
        setShadowOpacity(asDouble(v));
        return;
    }
}

namespace {
void applyToPresentation(Layer::Presentation& p, const std::string& k, const AnimValue& v) {
    if (k == "position") {
        if (auto* x = std::get_if<Point>(&v)) p.position = *x;
        return;
    }
    if (k == "position.x") {
        p.position.x = asDouble(v);
        return;
    }
    if (k == "position.y") {
        p.position.y = asDouble(v);
        return;
    }
    if (k == "bounds") {
        if (auto* x = std::get_if<Rect>(&v)) p.bounds = *x;
        return;
    }
    if (k == "bounds.size") {
        if (auto* x = std::get_if<Size>(&v)) p.bounds.size = *x;
        return;
    }
    if (k == "opacity") {
        p.opacity = asDouble(v);
        return;
    }
    if (k == "transform") {
        if (auto* x = std::get_if<AffineTransform>(&v)) p.transform = *x;
        return;
    }
    if (k == "backgroundColor") {
        if (auto* x = std::get_if<Color>(&v)) p.backgroundColor = *x;
        return;
    }
    if (k == "borderColor") {
        if (auto* x = std::get_if<Color>(&v)) p.borderColor = *x;
        return;
    }
    if (k == "cornerRadius") {
        p.cornerRadius = asDouble(v);
        return;
    }
    if (k == "borderWidth") {
        p.borderWidth = asDouble(v);
        return;
    }
    if (k == "shadowOpacity") {
        p.shadowOpacity = asDouble(v);
        return;
    }
    if (k == "strokeEnd") {
        p.strokeEnd = asDouble(v);
        return;
    }
    if (k == "strokeStart") {
        p.strokeStart = asDouble(v);
        return;
    }
    if (k == "lineWidth") {
        p.lineWidth = asDouble(v);
        return;
    }
    if (k.rfind("transform.", 0) == 0) {
        Decomp2 d = decomp(p.transform);
        double x = asDouble(v);
        if (k == "transform.scale") {
            d.sx = x;
            d.sy = x;
        } else if (k == "transform.scale.x") d.sx = x;
        else if (k == "transform.scale.y") d.sy = x;
        else if (k == "transform.rotation" || k == "transform.rotation.z") d.rot = x;
        else if (k == "transform.translation.x") d.tx = x;
        else if (k == "transform.translation.y") d.ty = x;
        p.transform = comp(d);
    }
}

AnimValue readPresentation(const Layer::Presentation& p, const std::string& k) {
    if (k == "position") return p.position;
    if (k == "position.x") return p.position.x;
    if (k == "position.y") return p.position.y;
    if (k == "bounds") return p.bounds;
    if (k == "bounds.size") return p.bounds.size;
    if (k == "opacity") return p.opacity;
    if (k == "transform") return p.transform;
    if (k == "backgroundColor") return p.backgroundColor;
    if (k == "borderColor") return p.borderColor;
    if (k == "cornerRadius") return p.cornerRadius;
    if (k == "borderWidth") return p.borderWidth;
    if (k == "shadowOpacity") return p.shadowOpacity;
    if (k == "strokeEnd") return p.strokeEnd;
    if (k == "strokeStart") return p.strokeStart;
    if (k == "lineWidth") return p.lineWidth;
    Decomp2 d = decomp(p.transform);
    if (k == "transform.scale" || k == "transform.scale.x") return d.sx;
    if (k == "transform.scale.y") return d.sy;
    if (k == "transform.rotation" || k == "transform.rotation.z") return d.rot;
    if (k == "transform.translation.x") return d.tx;
    if (k == "transform.translation.y") return d.ty;
    return 0.0;
}
}  // namespace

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
    fillPresentation(p);
    if (animations_.empty()) return p;
    double now = monotonicNow();
    for (auto& e : animations_) {
        bool active = false;
        double progress = e.animation->progressAt(now - e.start, &active);
        if (!active) continue;
        auto apply = [&](const PropertyAnimation& pa) {
            AnimValue model = readPresentation(p, pa.keyPath);
            AnimValue v = pa.valueAt(progress, model);
            applyToPresentation(p, pa.keyPath, v);
        };
        if (auto* pa = dynamic_cast<const PropertyAnimation*>(e.animation.get())) {
            apply(*pa);
        } else if (auto* g = dynamic_cast<const AnimationGroup*>(e.animation.get())) {
            for (auto& sub : g->animations)
                if (sub) apply(*sub);
        } else if (auto* t = dynamic_cast<const TransitionAnimation*>(e.animation.get())) {
            p.transitionProgress = t->startProgress + (t->endProgress - t->startProgress) * progress;
            p.flipping = t->type == "oglFlip" || t->type == "flip";
        }
    }
    return p;
}

AnimValue Layer::presentationValueForKeyPath(const std::string& keyPath) const {
    return readPresentation(presentation(), keyPath);
}

// ---------------------------------------------------------------------------

void GradientLayer::setColors(std::vector<Color> c) {
    colors_ = std::move(c);
    noteLayerChange(*this);
}
void GradientLayer::setStartPoint(Point p) {
    startPoint_ = p;
    noteLayerChange(*this);
}
void GradientLayer::setEndPoint(Point p) {
    endPoint_ = p;
    noteLayerChange(*this);
}

void ShapeLayer::setPath(std::optional<BezierPath> p) {
    path_ = std::move(p);
    noteLayerChange(*this);
}
void ShapeLayer::setFillColor(Color c) {
    fillColor_ = c;
    noteLayerChange(*this);
}
void ShapeLayer::setStrokeColor(Color c) {
    strokeColor_ = c;
    noteLayerChange(*this);
}
void ShapeLayer::setLineWidth(double w) { KQ_SET(lineWidth_, "lineWidth", w); }
void ShapeLayer::setLineCap(LineCap c) {
    lineCap_ = c;
    noteLayerChange(*this);
}
void ShapeLayer::setLineJoin(LineJoin j) {
    lineJoin_ = j;
    noteLayerChange(*this);
}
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

void ShapeLayer::fillPresentation(Presentation& p) const {
    p.strokeStart = strokeStart_;
    p.strokeEnd = strokeEnd_;
    p.lineWidth = lineWidth_;
}

}  // namespace platform

#include "platform/ui/Damage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimationContext.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// The part of the screen a layer drawn with what lies behind it must be
// drawn whole in, when a part drawn again meets it. A blur reads and writes
// the pixels under its bounds alone: its bounds rounded out to whole points,
// which are whole pixels at a whole number of pixels a point (so that a
// part that ends where the blur begins does not reach it, as the title bar
// and the menu bar below it). Anything else (a shadow, a blur at another
// scale): all it draws.
std::optional<Rect> drawnAsOneArea(const Layer& layer) {
    const double scale = Device::screenScale();
    if (!layer.readsBehind() || layer.shadowOpacity() > 0 || !(scale >= 1) || scale != std::floor(scale))
        return layerScreenArea(layer);
    const auto at = layerScreenRect(layer, layer.presentation().bounds);
    if (!at || at->isEmpty()) return at;
    const double x0 = std::floor(at->minX()), y0 = std::floor(at->minY());
    return Rect(x0, y0, std::ceil(at->maxX()) - x0, std::ceil(at->maxY()) - y0);
}

// Beyond this many changed layers a picture is drawn again whole.
constexpr size_t kMostPictureChanges = 256;

void grow(Rect& area, const Rect& more) {
    if (more.isEmpty()) return;
    area = area.isEmpty() ? more : area.unionWith(more);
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

// The layer whose change a change of `layer` is: a mask's is its masked
// layer's.
Layer& changedLayer(Layer& layer) {
    Layer* l = &layer;
    for (int i = 0; i < 8 && l->maskedLayer(); ++i) l = l->maskedLayer();
    return *l;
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
        LayerPicture& picture = *layerPicture(*holder);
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

// The pictures of `root` and of the layers within it.
std::vector<Layer*> picturesIn(Layer& root) {
    std::vector<Layer*> found;
    if (root.picture()) found.push_back(&root);
    forEachWithin(root, [&](Layer& l) {
        if (l.picture()) found.push_back(&l);
    });
    return found;
}

// The pictures of the layers holding `layer` and of those in it.
std::vector<Layer*> picturesAroundLayer(Layer& layer) {
    std::vector<Layer*> found = picturesIn(layer);
    for (Layer* holder = pictureHolderOf(layer); holder; holder = pictureHolderOf(*holder)) found.push_back(holder);
    return found;
}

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

// --- Pictures of layers -----------------------------------------------------

std::shared_ptr<LayerPicture> layerPicture(const Layer& layer) { return layer.picture(); }

Layer* pictureHolderOf(const Layer& layer) {
    const Layer* at = &layer;
    for (int depth = 0; depth < 512; ++depth) {
        Layer* up = enclosingLayer(*at);
        if (!up) return nullptr;
        if (up->picture()) return up;
        at = up;
    }
    return nullptr;
}

void setLayerPicture(Layer& layer, std::shared_ptr<LayerPicture> picture) {
    std::shared_ptr<LayerPicture> old = layer.picture();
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
    layer.setPicture(std::move(picture));
}

bool notePictureArea(Layer& layer, const Rect& rect) {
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
        Layer* up = enclosingLayer(*at);
        if (!up) return taken;
        r = layerRectToSuperlayer(*at, r);
        at = up;
    }
    return taken;
}

void dropPicturesAtRestAround(Layer& layer) {
    for (Layer* holder : picturesAroundLayer(layer))
        if (auto picture = holder->picture(); picture && picture->atRest) setLayerPicture(*holder, nullptr);
}

bool picturesAround(const Layer& layer) {
    for (Layer* holder : picturesAroundLayer(const_cast<Layer&>(layer)))
        if (holder != &layer) return true;
    return false;
}

// --- The damage of a window -------------------------------------------------

Damage::Damage(Window& window) : window_(&window) {}

Damage* damageOf(const Layer& layer) {
    // The window at the root of the views and layers it lies in (a view
    // being taken out of its window still lies in its superview).
    const Layer* at = &layer;
    for (int depth = 0; depth < 4096 && at; ++depth, at = enclosingLayer(*at))
        if (View* v = at->view())
            if (Window* w = v->window()) return &w->damage();
    return nullptr;
}

void Damage::setTakenAway(bool away) {
    takenAway_ = away;
    if (away) return;
    shownGeneration_ = generation_;
    shownWhole_ = wholeGeneration_;
    shownArea_ = areaGeneration_;
}

void Damage::noteWhole() {
    ++generation_;
    ++wholeGeneration_;
    if (!window_) return;
    // It may lie in a picture: one at rest is dropped, one moving is not
    // kept when it stops.
    for (Layer* holder : picturesIn(*window_->layer())) {
        auto picture = holder->picture();
        if (picture->atRest) {
            setLayerPicture(*holder, nullptr);
        } else {
            picture->unplaced = true;
        }
    }
}

void Damage::noteLayerChange(Layer& layer) {
    if (&layer == scrolling_) {
        scrolling_ = nullptr;
        noteScroll(layer, scrollDelta_);
        return;
    }
    ++generation_;
    Layer& l = changedLayer(layer);
    addPart(before_, notePictureChange(l));
    if (l.drawnAsOne()) noteDrawnAsOne(l);
    if (l.changed_) return;
    if (changed_.size() >= kMostChanges) {
        noteWhole();
        return;
    }
    std::weak_ptr<Layer> weak = l.weak_from_this();
    if (weak.expired()) {
        noteWhole();
        return;
    }
    l.changed_ = true;
    changed_.push_back(std::move(weak));
}

void Damage::settle() {
    if (changed_.empty() && before_.empty()) return;
    // Apart: a pinned header's move and the rows a scroll brings in at the
    // far edge are two parts, not one spanning the list.
    std::vector<Rect> parts = std::exchange(before_, {});
    bool whole = false;
    for (const auto& weak : changed_) {
        auto l = weak.lock();
        if (!l) continue;
        l->changed_ = false;
        if (whole) continue;
        const auto now = layerScreenArea(*l);
        if (!now) {
            whole = true;
            continue;
        }
        addPart(parts, *now);
    }
    changed_.clear();
    if (whole) {
        noteWhole();
        return;
    }
    for (const Rect& part : parts) noteArea(part);
}

void Damage::noteArea(const Rect& screenArea, const RedrawTracker* mover) {
    ++areaGeneration_;
    areas_[areaGeneration_ % kKeptAreas] = screenArea.standardized();
    movers_[areaGeneration_ % kKeptAreas] = mover;
}

void Damage::noteScroll(Layer& layer, Point delta) {
    // A picture at rest around it is dropped: the drawer moves the pixels
    // on the screen, which are the picture's.
    if (Layer* holder = pictureHolderOf(layer); holder && holder->picture()->atRest) setLayerPicture(*holder, nullptr);
    // Within a moving picture, or never drawn: an ordinary change.
    if (pictureHolderOf(layer) || layer.drawnScreenArea().isEmpty()) {
        noteLayerChange(layer);
        return;
    }
    ++generation_;
    for (auto& s : scrolls_) {
        if (s.layer.lock().get() != &layer) continue;
        s.delta = {s.delta.x + delta.x, s.delta.y + delta.y};
        return;
    }
    std::weak_ptr<Layer> weak = layer.weak_from_this();
    if (weak.expired()) {
        noteLayerChange(layer);
        return;
    }
    scrolls_.push_back({std::move(weak), delta});
}

void Damage::scrollBoundsTo(Layer& layer, Point origin) {
    const Rect b = layer.bounds();
    if (!detail::currentViewAnimation()) {
        scrolling_ = &layer;
        scrollDelta_ = {origin.x - b.x(), origin.y - b.y()};
    }
    layer.setBounds({origin, b.size});
    scrolling_ = nullptr;
}

std::vector<LayerScroll> Damage::takeScrolls() { return std::exchange(scrolls_, {}); }

void Damage::notePixelsMoved(Layer& layer, const Rect& clip, Point by) {
    forEachWithin(layer, [&](Layer& l) {
        const Rect a = l.drawnScreenArea();
        if (!a.isEmpty()) l.setDrawnScreenArea(a.offsetBy(by.x, by.y).intersection(clip));
    });
    std::vector<Rect> went;
    for (const Rect& r : before_) {
        const Rect before = r.intersection(clip);
        if (!before.isEmpty()) went.push_back(before.offsetBy(by.x, by.y).intersection(clip));
    }
    for (const Rect& r : went) addPart(before_, r);
}

void Damage::noteDrawnAsOne(Layer& layer) {
    for (const auto& weak : drawnAsOne_)
        if (weak.lock().get() == &layer) return;
    std::weak_ptr<Layer> weak = layer.weak_from_this();
    if (!weak.expired()) drawnAsOne_.push_back(std::move(weak));
}

std::vector<Layer*> Damage::layersDrawnAsOne() {
    std::vector<Layer*> layers;
    drawnAsOne_.erase(std::remove_if(drawnAsOne_.begin(), drawnAsOne_.end(),
                                     [&](const std::weak_ptr<Layer>& weak) {
                                         auto l = weak.lock();
                                         if (!l || !l->drawnAsOne()) return true;
                                         layers.push_back(l.get());
                                         return false;
                                     }),
                      drawnAsOne_.end());
    return layers;
}

// --- Entry points by layer ----------------------------------------------------

uint64_t renderGeneration() {
    uint64_t sum = 0;
    for (const auto& w : Application::shared().windows()) sum += w->damage().generation();
    return sum;
}

void noteVisualChange() {
    for (const auto& w : Application::shared().windows()) w->damage().noteWhole();
}

void noteLayerChange(Layer& layer) {
    Layer& l = changedLayer(layer);
    if (Damage* damage = damageOf(l)) {
        damage->noteLayerChange(layer);
        return;
    }
    // In no window: nothing on the screen changes, but a picture it lies in
    // (a page moving into a window) learns of it.
    notePictureChange(l);
}

void noteAreaChange(const Rect& screenArea) {
    // Every drawer reads every window's damage: the lowest window's takes
    // a change known only by its place.
    const auto windows = Application::shared().windowsByLevel();
    if (!windows.empty()) windows.front()->damage().noteArea(screenArea);
}

void scrollBoundsTo(Layer& layer, Point origin) {
    if (origin == layer.bounds().origin) return;
    if (Damage* damage = damageOf(layer)) {
        damage->scrollBoundsTo(layer, origin);
        return;
    }
    layer.setBounds({origin, layer.bounds().size});
}

std::vector<LayerScroll> takeLayerScrolls() {
    std::vector<LayerScroll> scrolls;
    for (const auto& w : Application::shared().windows())
        for (auto& s : w->damage().takeScrolls()) scrolls.push_back(std::move(s));
    return scrolls;
}

// --- Drawers ------------------------------------------------------------------

RedrawTracker::Seen* RedrawTracker::seenFor(const Damage& damage) const {
    for (auto& s : seen_)
        if (s.damage.get() == &damage) return &s;
    return nullptr;
}

Redraw RedrawTracker::pending() const {
    Redraw r;
    const auto windows = Application::shared().windows();
    for (const auto& w : windows) {
        Damage& d = w->damage();
        d.settle();
        r.seen.push_back({w->sharedDamage(), d.generation_, d.wholeGeneration_, d.areaGeneration_});
    }
    if (whole_) {
        r.needed = true;
        return r;
    }
    // A window gone without being taken away (all of them at a reset), or
    // the last one taken away: the whole screen.
    for (const auto& s : seen_) {
        const bool shown = std::any_of(r.seen.begin(), r.seen.end(), [&](auto& n) { return n.damage == s.damage; });
        if (!shown && (!s.damage->takenAway() || windows.empty())) {
            r.needed = true;
            return r;
        }
    }
    // What each window's damage was when last drawn, or when the window was
    // last put on the screen if that is later (what changed before did not
    // show).
    auto before = [&](const Redraw::Seen& now) {
        const Damage& d = *now.damage;
        Seen b{now.damage, 0, 1, 0};
        if (const Seen* s = seenFor(d)) b = *s;
        b.generation = std::max(b.generation, d.shownGeneration_);
        b.whole = std::max(b.whole, d.shownWhole_);
        b.area = std::max(b.area, d.shownArea_);
        return b;
    };
    for (const auto& now : r.seen)
        if (before(now).whole != now.whole) {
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
            Rect was;
            for (const Layer* h = pictureHolderOf(*l); h; h = pictureHolderOf(*h)) {
                const LayerPicture& picture = *h->picture();
                if (picture.atRest) {
                    // Drawn into the picture at rest where it moves, and
                    // put on the screen there alone.
                    was = l->drawnScreenArea();
                    if (picture.onScreen && !was.isEmpty())
                        was = was.offsetBy(picture.screenOrigin.x, picture.screenOrigin.y);
                    break;
                }
                top = h;
                was = top->drawnScreenArea();
            }
            if (top == l.get() && was.isEmpty()) was = l->drawnScreenArea();
            const auto now = layerScreenArea(*top);
            if (!now) {
                r.needed = true;
                return r;
            }
            addPart(parts, was);
            addPart(parts, *now);
        }
    }
    bool changed = animating;
    for (const auto& now : r.seen) {
        const Seen b = before(now);
        if (b.area != now.area || b.generation != now.generation) changed = true;
    }
    if (!changed) return r;
    r.needed = true;
    for (const auto& now : r.seen) {
        const Seen b = before(now);
        if (now.area - b.area > Damage::kKeptAreas) return r;
        const Damage& d = *now.damage;
        for (uint64_t g = b.area + 1; g <= now.area; ++g)
            if (d.movers_[g % Damage::kKeptAreas] != this) addPart(parts, d.areas_[g % Damage::kKeptAreas]);
    }
    // What reads the picture behind it is drawn again whole where touched.
    std::vector<Layer*> asOne;
    auto grownTo = [&](const Layer& l) {
        if (!holder_) return true;
        for (const Layer* at = enclosingLayer(l); at; at = enclosingLayer(*at))
            if (at == holder_) return true;
        return false;
    };
    for (const auto& w : windows)
        for (Layer* l : w->damage().layersDrawnAsOne())
            if (grownTo(*l)) asOne.push_back(l);
    // A part grows to every such layer it meets; parts grown so may then
    // be joined (close together, or too many), and a join can meet a layer
    // neither part met, so the joined parts are grown again, until no two
    // join (each round joins some: a few rounds at most).
    auto growToAsOne = [&asOne](Rect& area) {
        for (bool grown = true; grown;) {
            grown = false;
            for (const Layer* l : asOne) {
                const auto at = drawnAsOneArea(*l);
                if (!at) return false;
                if (at->isEmpty() || !at->intersects(area) || area.contains(*at)) continue;
                // A union that comes out the same (its far edge rounded back
                // short of the layer's) has nothing more to add.
                const Rect wider = area.unionWith(*at);
                if (wider == area) continue;
                area = wider;
                grown = true;
            }
        }
        return true;
    };
    std::vector<Rect> merged;
    for (;;) {
        for (Rect& area : parts)
            if (!growToAsOne(area)) return r;
        merged.clear();
        for (const Rect& part : parts) addPart(merged, part);
        // No join: the parts are as they were grown.
        if (merged.size() == parts.size()) break;
        parts = merged;
    }
    r.whole = false;
    for (const Rect& part : merged) grow(r.area, part);
    r.parts = std::move(merged);
    return r;
}

void RedrawTracker::drawn(const Redraw& drawn) {
    std::vector<Seen> seen;
    for (const auto& now : drawn.seen) {
        Damage& d = *now.damage;
        // A change with no known place while a part was drawn (a layout
        // then) leaves the whole window to draw next time: its count stays
        // the one drawn.
        Seen s = now;
        if (drawn.whole) {
            // Laid out before it was drawn: the changes of that layout are
            // drawn too.
            d.settle();
            s.generation = d.generation_;
            s.whole = d.wholeGeneration_;
            s.area = d.areaGeneration_;
        }
        seen.push_back(std::move(s));
    }
    seen_ = std::move(seen);
    if (drawn.whole) whole_ = false;
}

}  // namespace platform

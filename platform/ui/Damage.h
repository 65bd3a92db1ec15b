#pragma once
// What changed on a window since each drawer of the screen last drew it.
//
// Every window owns one Damage. A layer marks what it changes through its
// window (noteLayerChange finds the window from the views and layers the
// layer lies in); a drawer (RedrawTracker) reads the damage of every window
// and draws again the union of what changed since it last drew.
//
// The rule of what is marked:
// - A change to anything a layer draws (any of its properties, its
//   contents, its place among its siblings, its being added or removed)
//   marks the area of the screen it covered when last drawn and the area it
//   covers after layout; a mask's change is its masked layer's. A setter
//   given the value it already has marks nothing.
// - Where a change cannot be placed (a shape's path, a flip, more changed
//   layers than are kept apart, `noteVisualChange()`), the whole window is
//   drawn again.
// - A change where nothing of it shows (a view in no window, beyond the
//   screen's edge, a layout that moved nothing) marks nothing to draw.
// - A part to draw that touches a layer drawn with what lies behind it (a
//   blur, a shadow) grows to all of that layer (a blur: its bounds on whole
//   points, the pixels it reads and writes at a whole scale); so does a
//   part joined from parts grown so.
// - A scroll of a scroll view is kept apart (the drawer moves the pixels that
//   stay); a part of a view drawn again (`setNeedsDisplayInRect`, a video's
//   new picture) marks that rectangle alone.
// - Inside a layer's picture (ScreenChanges.h), a change is drawn again into
//   the picture, that part alone, and put on the screen from there.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {

class Layer;
class RedrawTracker;
class Window;

// A scroll of a scroll view's layer by `delta` (its moves added up), kept
// for the next drawer, which moves the pixels that stay.
struct LayerScroll {
    std::weak_ptr<Layer> layer;
    Point delta;
};

class Damage {
public:
    explicit Damage(Window& window);
    Damage(const Damage&) = delete;
    Damage& operator=(const Damage&) = delete;

    // Counts changes to anything drawn in the window.
    uint64_t generation() const { return generation_; }

    // A change with no known place: the whole window is drawn again. The
    // pictures at rest in it are dropped (what changed may lie in them).
    void noteWhole();
    // A change to what `layer` (in this window) draws.
    void noteLayerChange(Layer& layer);
    // A request for layout: counted, with nothing to draw unless the layout
    // then changes something.
    void noteLayoutRequest() { ++generation_; }
    // A change confined to a rectangle of the screen (points); `mover` is
    // the drawer that moved those pixels itself (none: a change for all).
    void noteArea(const Rect& screenArea, const RedrawTracker* mover = nullptr);
    // A scroll of `layer` by `delta`, kept for the next drawer.
    void noteScroll(Layer& layer, Point delta);
    // Sets `layer`'s bounds origin as a scroll (scrollBoundsTo).
    void scrollBoundsTo(Layer& layer, Point origin);
    std::vector<LayerScroll> takeScrolls();
    // After a drawer moved the pixels of `clip` (screen points) by `by`.
    void notePixelsMoved(Layer& layer, const Rect& clip, Point by);
    // A layer drawn with what lies behind it (a blur, a shadow), kept while
    // it stays so: a part drawn again that touches it grows to all of it.
    void noteDrawnAsOne(Layer& layer);
    std::vector<Layer*> layersDrawnAsOne();
    // Works out where the layers changed since the last time are drawn now
    // and notes those areas (with those they covered before), those close
    // together as one; done when a drawer asks what to draw.
    void settle();

    // The window was taken away from the screen (Application::removeWindow):
    // what it showed was noted as a change of the windows left. Put on the
    // screen again (Application::addWindow), what changed in it meanwhile
    // is not a drawer's to draw: only what it shows from then on.
    bool takenAway() const { return takenAway_; }
    void setTakenAway(bool away);
    // The window's end: what lies in it no longer reaches it.
    void forgetWindow() { window_ = nullptr; }

private:
    friend class RedrawTracker;
    // Beyond this many changed layers the whole window is drawn again.
    static constexpr size_t kMostChanges = 1024;
    // The latest area changes; a drawer further behind draws the whole.
    static constexpr size_t kKeptAreas = 32;

    Window* window_;
    uint64_t generation_ = 1;
    uint64_t wholeGeneration_ = 1;
    // The layers changed since the last settle, and the areas they covered
    // when drawn last (apart, those close together joined).
    std::vector<std::weak_ptr<Layer>> changed_;
    std::vector<Rect> before_;
    uint64_t areaGeneration_ = 0;
    Rect areas_[kKeptAreas];
    const RedrawTracker* movers_[kKeptAreas] = {};
    std::vector<LayerScroll> scrolls_;
    // The layer whose bounds a scroll is setting, and by how much.
    const Layer* scrolling_ = nullptr;
    Point scrollDelta_;
    std::vector<std::weak_ptr<Layer>> drawnAsOne_;
    bool takenAway_ = false;
    // Its counts when it was last put on the screen.
    uint64_t shownGeneration_ = 0, shownWhole_ = 1, shownArea_ = 0;
};

// The damage of the window `layer` lies in, or null when it lies in none.
Damage* damageOf(const Layer& layer);

// What a drawer of the screen has to draw again since it last drew: nothing,
// the whole screen, or only the rectangles where changes happened (screen
// points), drawn each alone, when nothing else changed.
struct Redraw {
    bool needed = false;
    bool whole = true;
    // The union of the parts.
    Rect area;
    // The rectangles apart (a scroll's uncovered strip and a row changed far
    // from it) whose union is the area.
    std::vector<Rect> parts;
    // Each window's damage when this was asked.
    struct Seen {
        std::shared_ptr<Damage> damage;
        uint64_t generation = 0;
        uint64_t whole = 0;  // of the changes with no known place
        uint64_t area = 0;
    };
    std::vector<Seen> seen;
};

// A drawer's reading of the windows' damage.
class RedrawTracker {
public:
    RedrawTracker() = default;
    // A drawer of what `holder` holds alone (a kept picture of a list's
    // rows): a part grows only to the layers drawn as one that lie in it.
    explicit RedrawTracker(const Layer& holder) : holder_(&holder) {}
    Redraw pending() const;
    // After drawing what `pending()` gave. A part drawn while something
    // else changed (a layout during the drawing) leaves the whole screen
    // to draw next time.
    void drawn(const Redraw& drawn);
    // The next drawing covers the whole screen.
    void invalidate() { whole_ = true; }

private:
    using Seen = Redraw::Seen;
    Seen* seenFor(const Damage& damage) const;
    bool whole_ = true;
    const Layer* holder_ = nullptr;
    // What it drew of each window's damage.
    mutable std::vector<Seen> seen_;
};

}  // namespace platform

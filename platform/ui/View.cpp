/*
 * Keeps a tree of views in step with their layers, window and screens, and turns changes into
 * layout, redraw and animation work. Geometry and appearance live in the layer, so setters write
 * there and mark what must be laid out or drawn again. Parents own their children while the links
 * upward are raw pointers, so joining, leaving and destruction each clear or set those links in a
 * fixed order. Window changes pass down the whole tree, bracketed by appearance transitions. Point
 * conversion climbs to the root and back down, and animation blocks are run first, then turned
 * into layer animations from the differences they leave.
 */
#include "platform/ui/View.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScreenChanges.h"
#include "platform/ui/ViewAnimationContext.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

// The layer gets a raw pointer back to its view; the destructor clears it, since the shared layer
// may outlive the view.
View::View() : layer_(std::make_shared<Layer>()) { layer_->setOwningView(this); }

// During construction the virtual setFrame resolves to this class's own version, so a subclass
// override does not see the initial frame.
View::View(const Rect& frame) : View() { setFrame(frame); }

// Children and recognisers are shared and may live on elsewhere, so their raw pointers to this
// view are cleared here. A child's superview link goes first, so that its window notices no longer
// find the dying parent.
View::~View() {
    for (auto& s : subviews_) {
        s->superview_ = nullptr;
        if (s->window_) s->setWindowRecursive(nullptr);
    }
    for (auto& g : recognizers_) g->setView(nullptr);
    layer_->setOwningView(nullptr);
}

// --- Geometry ---------------------------------------------------------------

Rect View::frame() const { return layer_->frame(); }

void View::setFrame(const Rect& frame) {
    // The size compared is that of the bounds, not the frame: under a transform the two differ,
    // and layout works in bounds. A plain move leaves the size equal and asks for no layout.
    Size old = layer_->bounds().size;
    layer_->setFrame(frame);
    if (layer_->bounds().size != old) boundsSizeChanged(old);
}

Rect View::bounds() const { return layer_->bounds(); }

// A change of origin alone, as in scrolling, shifts the content without laying it out again or
// resizing children.
void View::setBounds(const Rect& b) {
    Size old = layer_->bounds().size;
    layer_->setBounds(b);
    if (b.size != old) boundsSizeChanged(old);
}

Point View::center() const { return layer_->position(); }
void View::setCenter(Point c) { layer_->setPosition(c); }
AffineTransform View::transform() const { return layer_->affineTransform(); }
void View::setTransform(const AffineTransform& t) { layer_->setAffineTransform(t); }

// Reached from setFrame and setBounds once the layer has its new size. Resizing a child through
// setFrame brings it here in turn, so the change travels down the tree as far as the masks let it.
void View::boundsSizeChanged(Size old) {
    setNeedsLayout();
    setNeedsDisplay();
    if (!autoresizesSubviews_) return;
    Size now = layer_->bounds().size;
    double dw = now.width - old.width, dh = now.height - old.height;
    for (auto& sub : subviews_) {
        unsigned m = sub->autoresizingMask_;
        if (m == AutoresizingNone) continue;
        Rect f = sub->frame();
        // Shares the parent's growth along one axis between leading margin, size and trailing
        // margin, in proportion to their old lengths. A parent going from 100 to 145 wide with a
        // child at x 10, width 30 and trailing margin 60, the last two flexible, has delta 45 and
        // total 90: the width gains 15, the margin 30.
        auto distribute = [](double delta, bool flexA, bool flexB, bool flexC, double a, double b, double c, double& da,
                             double& db, double& dc) {
            da = db = dc = 0;
            // The mask bits became bools at the call, so each flexible part counts as one whatever
            // its bit value.
            int n = flexA + flexB + flexC;
            if (n == 0) return;
            double total = (flexA ? a : 0) + (flexB ? b : 0) + (flexC ? c : 0);
            // With no length to take proportions from, the parts share equally: a parent growing
            // from 0 to 90 around an empty child with all three flexible gives each 30. This also
            // avoids a division by zero.
            if (total <= 0) {
                if (flexA) da = delta / n;
                if (flexB) db = delta / n;
                if (flexC) dc = delta / n;
            } else {
                if (flexA) da = delta * a / total;
                if (flexB) db = delta * b / total;
                if (flexC) dc = delta * c / total;
            }
        };
        double dl, dwid, dr, dt, dhei, db;
        distribute(dw, m & AutoresizingFlexibleLeftMargin, m & AutoresizingFlexibleWidth,
                   m & AutoresizingFlexibleRightMargin, f.x(), f.width(), old.width - f.maxX(), dl, dwid, dr);
        distribute(dh, m & AutoresizingFlexibleTopMargin, m & AutoresizingFlexibleHeight,
                   m & AutoresizingFlexibleBottomMargin, f.y(), f.height(), old.height - f.maxY(), dt, dhei, db);
        // The shares of the trailing margins are left out, as they follow from the frame: growth
        // that goes only to them leaves the child where it is.
        if (dl == 0 && dwid == 0 && dt == 0 && dhei == 0) continue;
        // Shrinking can take away more than the child has: width 50 with a change of -80 would
        // give -30, and is held at 0.
        sub->setFrame({f.x() + dl, f.y() + dt, std::max(0.0, f.width() + dwid), std::max(0.0, f.height() + dhei)});
    }
}

// --- Appearance ---------------------------------------------------------------

double View::alpha() const { return layer_->opacity(); }
void View::setAlpha(double a) { layer_->setOpacity(std::clamp(a, 0.0, 1.0)); }
bool View::isHidden() const { return layer_->isHidden(); }
void View::setHidden(bool h) { layer_->setHidden(h); }
Color View::backgroundColor() const { return layer_->backgroundColor(); }
void View::setBackgroundColor(Color c) { layer_->setBackgroundColor(c); }
bool View::clipsToBounds() const { return layer_->masksToBounds(); }
void View::setClipsToBounds(bool c) { layer_->setMasksToBounds(c); }

void View::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    setNeedsDisplay();
}

// The nearest view upward with a colour of its own decides, this one included; with none up to the
// root it is the system blue.
Color View::tintColor() const {
    for (const View* v = this; v; v = v->superview_)
        if (v->tintColor_) return *v->tintColor_;
    return Color::systemBlue();
}

void View::setTintColor(Color c) {
    tintColor_ = c;
    setNeedsDisplay();
}

// The const overload does the search. Without as_const this would call itself forever; casting the
// const away again is fine because this view was not const to begin with.
View::Ptr View::viewWithTag(int tag) { return std::const_pointer_cast<View>(std::as_const(*this).viewWithTag(tag)); }

std::shared_ptr<const View> View::viewWithTag(int tag) const {
    if (tag_ == tag) return shared_from_this();
    for (const auto& s : subviews_)
        if (auto v = std::as_const(*s).viewWithTag(tag)) return v;
    return nullptr;
}

// --- Hierarchy ----------------------------------------------------------------

std::shared_ptr<View> View::superview() const { return superview_ ? superview_->weak_from_this().lock() : nullptr; }

// A view counts as its own descendant, and null is never found. insertSubview relies on this walk
// to keep cycles out of the tree.
bool View::isDescendantOfView(const View* view) const {
    for (const View* v = this; v; v = v->superview_)
        if (v == view) return true;
    return false;
}

// Cuts only the link between parent and child; window and move notices are the callers' work. The
// parent's list may hold the last reference, so a caller must keep one of its own until this
// returns.
void View::detachFromSuperview(bool notifyParent) {
    View* parent = superview_;
    if (!parent) return;
    // The parent is told while the view is still among its subviews.
    if (notifyParent) parent->willRemoveSubview(this);
    auto& v = parent->subviews_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& s) { return s.get() == this; });
    // Noted while still in its superview, so that a picture of a view above
    // it (a sliding page) learns of it too.
    noteLayerChange(*layer_);
    // Cleared before the erase, after which the parent no longer keeps this view alive.
    superview_ = nullptr;
    if (it != v.end()) v.erase(it);
}

void View::insertSubview(Ptr view, size_t index) {
    // Putting an ancestor into its own descendant would make a ring of owners, and every walk up
    // the superviews would go on without end.
    if (!view || view.get() == this || isDescendantOfView(view.get())) return;
    // Already a child: only its order changes, so no move, window or appearance notices are sent.
    if (view->superview_ == this) {
        auto& v = subviews_;
        auto it = std::find(v.begin(), v.end(), view);
        if (it != v.end()) {
            size_t old = static_cast<size_t>(it - v.begin());
            v.erase(it);
            // The index was counted with the view still in the list. In A, B, C, putting A above C
            // asks for 3; once A is out, that place is 2, giving B, C, A.
            if (index > old) --index;
        }
        index = std::min(index, v.size());
        v.insert(v.begin() + static_cast<long>(index), view);
        noteLayerChange(*view->layer());
        return;
    }
    // The order of a move: the view hears of it, leaves its old parent, is linked both ways,
    // changes window, and then both sides hear that it is done. The by-value pointer keeps it
    // alive between the two parents.
    view->willMoveToSuperview(this);
    if (view->superview_) view->detachFromSuperview(true);
    // Bounded only now, since the notices just sent may have changed this list.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<long>(index), view);
    view->superview_ = this;
    // A move between parents in the same window skips this, so its screens do not disappear and
    // appear again.
    if (view->window_ != window_) view->moveToWindow(window_);
    view->setNeedsLayout();
    view->didMoveToSuperview();
    didAddSubview(view.get());
    noteLayerChange(*view->layer());
}

void View::addSubview(Ptr view) {
    if (!view) return;
    // For a view that is already a child this counts the view itself; insertSubview corrects for
    // that, and the effect is to bring it to the front.
    size_t end = subviews_.size();
    insertSubview(std::move(view), end);
}

// The last subview is the frontmost, so above means one place later. An unknown sibling puts the
// view in front of all.
void View::insertSubviewAbove(Ptr view, const View* sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == sibling; });
    if (it == subviews_.end()) return addSubview(std::move(view));
    insertSubview(std::move(view), static_cast<size_t>(it - subviews_.begin()) + 1);
}

void View::insertSubviewBelow(Ptr view, const View* sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == sibling; });
    // An unknown sibling puts the view behind all others, the opposite of insertSubviewAbove.
    if (it == subviews_.end()) return insertSubview(std::move(view), 0);
    insertSubview(std::move(view), static_cast<size_t>(it - subviews_.begin()));
}

void View::removeFromSuperview() {
    if (!superview_) return;
    auto keep = shared_from_this();  // the superview may hold the last reference
    willMoveToSuperview(nullptr);
    // The window is left while the view still has its superview, so code run by the window and
    // appearance notices can still look up the tree.
    if (window_) moveToWindow(nullptr);
    detachFromSuperview(true);
    didMoveToSuperview();
}

void View::bringSubviewToFront(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
    // Already in front: nothing changes.
    if (it == subviews_.end() || it + 1 == subviews_.end()) return;
    // A copy of the pointer, because erasing makes the iterator invalid and could otherwise free
    // the view.
    auto keep = *it;
    subviews_.erase(it);
    subviews_.push_back(keep);
    noteLayerChange(*keep->layer());
}

void View::sendSubviewToBack(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
    // Index 0 is the rearmost; a view already there causes no redraw.
    if (it == subviews_.end() || it == subviews_.begin()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
    noteLayerChange(*keep->layer());
}

namespace {
// Collects a view's own screen before those inside it, so containers get their appearance calls
// ahead of the screens they hold.
void collectControllers(View* v, std::vector<ViewController*>& out) {
    if (auto* vc = v->owningViewController()) out.push_back(vc);
    for (auto& s : v->subviews()) collectControllers(s.get(), out);
}
}  // namespace

void View::setWindowRecursive(Window* w) {
    // Stopping here takes for granted that a whole subtree shares its root's window; a view whose
    // window differed from its parent's would be missed.
    if (window_ == w) return;
    willMoveToWindow(w);
    // The focus is given up before the pointer is cleared, so code that reacts to it still finds
    // the window.
    if (!w && isFirstResponder()) resignFirstResponder();
    window_ = w;
    // What a drawer kept of it was drawn for the window it leaves.
    layer_->setRowsPicture(nullptr);
    // Its new window's drawers widen a part that touches it to all of it.
    if (w && layer_->drawnAsOne()) w->damage().noteDrawnAsOne(*layer_);
    // A subview's leaving can run other code (a field giving up the focus
    // tells the keyboard's observers), which may take views away from here:
    // walk a copy, and pass over what has left meanwhile.
    auto subviews = subviews_;
    for (auto& s : subviews)
        if (s->superview_ == this) s->setWindowRecursive(w);
    didMoveToWindow();
}

// Wraps the window change in appearance transitions: begin for the screens concerned, then the
// pointers, then end. Only going from no window to one, or the reverse, counts; passing straight
// from one window to another sends none.
void View::moveToWindow(Window* w) {
    if (window_ == w) return;
    std::vector<ViewController*> vcs;
    collectControllers(this, vcs);
    // Weak references, since the appearance calls run screen code that may release other screens
    // in the list.
    std::vector<std::weak_ptr<ViewController>> appearing, disappearing;
    for (auto* vc : vcs) {
        auto ref = vc->weak_from_this();
        // The state check keeps out a screen already in a transition or already shown, which would
        // otherwise be told twice.
        if (w && !window_ && vc->appearanceState() == ViewController::AppearanceState::Disappeared) {
            appearing.push_back(ref);
        } else if (!w && window_ && vc->appearanceState() == ViewController::AppearanceState::Appeared) {
            disappearing.push_back(ref);
        }
    }
    for (auto& r : appearing)
        if (auto vc = r.lock()) vc->beginAppearanceTransition(true, false);
    if (w && !window_) {
        // A container may put its child screen's view in while it is told
        // that it will appear (a tab controller shows its selected screen
        // then): that screen appears with it.
        std::vector<ViewController*> seen = vcs;
        // Each screen told to appear may bring in further ones, so the tree is searched again
        // until a pass starts no new screen. If A adds B and B adds C, the passes find B, then C,
        // then nothing.
        for (bool added = true; added;) {
            added = false;
            std::vector<ViewController*> now;
            collectControllers(this, now);
            for (auto* vc : now) {
                if (std::find(seen.begin(), seen.end(), vc) != seen.end()) continue;
                seen.push_back(vc);
                if (vc->appearanceState() != ViewController::AppearanceState::Disappeared) continue;
                appearing.push_back(vc->weak_from_this());
                vc->beginAppearanceTransition(true, false);
                added = true;
            }
        }
    }
    // Disappearing begins while the views are still in their window.
    for (auto& r : disappearing)
        if (auto vc = r.lock()) vc->beginAppearanceTransition(false, false);
    auto keep = weak_from_this();
    setWindowRecursive(w);
    // The end calls come once every view has its new window, so a screen told that it has appeared
    // can already use it.
    for (auto& r : appearing)
        if (auto vc = r.lock()) vc->endAppearanceTransition();
    for (auto& r : disappearing)
        if (auto vc = r.lock()) vc->endAppearanceTransition();
}

// --- Layout -------------------------------------------------------------------

void View::setNeedsLayout() {
    // The flag stays set on a view outside any window, and is acted on when layoutIfNeeded next
    // reaches it.
    needsLayout_ = true;
    if (window_) window_->damage().noteLayoutRequest();
}

namespace {
uint64_t gLayouts = 0;
}  // namespace

// A running total of the views whose layoutSubviews was called through layoutIfNeeded; it is not
// reset, so a caller compares two readings.
uint64_t viewsLaidOut() { return gLayouts; }

void View::layoutIfNeeded() {
    if (needsLayout_) {
        // Cleared before the call, so that a request made during layoutSubviews survives for the
        // next pass.
        needsLayout_ = false;
        ++gLayouts;
        layoutSubviews();
    }
    // Subviews may be removed while laid out; walk a copy.
    if (subviews_.empty()) return;
    // Taken after layoutSubviews, so subviews it added are laid out in this same pass. The copy
    // also keeps removed ones alive until the walk is over.
    auto copy = subviews_;
    for (auto& s : copy) s->layoutIfNeeded();
}

// The default answer is the present size, whatever is asked, so sizeToFit changes nothing until a
// subclass overrides this.
Size View::sizeThatFits(Size) const { return bounds().size; }

void View::sizeToFit() {
    Size s = sizeThatFits(bounds().size);
    Rect f = frame();
    setFrame({f.origin, s});
}

namespace {
std::function<void(View&)>& preparer() {
    static std::function<void(View&)> p;
    return p;
}
}  // namespace

// Installs the function that gets a view ready ahead of its showing; without one, prepareToShow
// only lays the view out.
void setPreparer(std::function<void(View&)> p) { preparer() = std::move(p); }

namespace {
// Views got ready for a move, until the next frame.
std::vector<std::weak_ptr<View>>& readiedForMove() {
    static std::vector<std::weak_ptr<View>> views;
    return views;
}
}  // namespace

// A view that ends up with a picture not at rest is remembered, so prepareMovingPagesBeforeFrame
// can prepare it once more before it is first seen.
void prepareToShow(View& view) {
    if (preparer()) {
        preparer()(view);
        if (auto picture = layerPicture(*view.layer()); picture && !picture->atRest)
            readiedForMove().push_back(view.weak_from_this());
    } else {
        view.layoutIfNeeded();
    }
}

// Returns whether any view was prepared again. Views that have died or left their window are
// passed over.
bool prepareMovingPagesBeforeFrame() {
    if (readiedForMove().empty()) return false;
    // The list is emptied before the loop, so each entry gets one try and any view added meanwhile
    // waits for the next call.
    const auto views = std::exchange(readiedForMove(), {});
    bool any = false;
    for (const auto& weak : views) {
        auto view = weak.lock();
        if (!view || !view->window() || !preparer()) continue;
        // Only a picture still to be put on the screen: one on it already
        // moves, and what changes in it is drawn in its frames.
        auto picture = layerPicture(*view->layer());
        if (!picture || picture->atRest || picture->onScreen || !picture->pixels) continue;
        preparer()(*view);
        any = true;
    }
    return any;
}

void beginMovingAsPicture(View& view) {
    // A picture at rest holds no other: one around the view or in it is
    // dropped (its pixels are those on the screen).
    dropPicturesAtRestAround(*view.layer());
    if (auto picture = layerPicture(*view.layer())) {
        // An existing picture is taken up again with the pixels it has, instead of starting an
        // empty one.
        picture->atRest = false;
        picture->unplaced = false;
        return;
    }
    setLayerPicture(*view.layer(), std::make_shared<LayerPicture>());
}

// Searches the whole tree below the view and stops at the first one that says yes.
bool holdsMovingPictures(const View& view) {
    if (view.showsMovingPictures()) return true;
    for (const auto& v : view.subviews())
        if (holdsMovingPictures(*v)) return true;
    return false;
}

void endMovingAsPicture(View& view, bool keep) {
    auto picture = layerPicture(*view.layer());
    if (!picture) return;
    // A picture stays at rest only if wanted, placed, still in a window and with no other picture
    // around it; failing any of these it is dropped.
    if (keep && !picture->unplaced && view.window() && !picturesAround(*view.layer())) {
        picture->atRest = true;
    } else {
        setLayerPicture(*view.layer(), nullptr);
    }
}

void View::setNeedsDisplayInRect(const Rect& rect) {
    needsDisplay_ = true;
    // Inside a moving picture it is drawn again there too.
    notePictureArea(*layer_, rect);
    // A rectangle with negative sizes is turned the right way round first, so the emptiness test
    // and the corners below hold for it.
    Rect r = rect.standardized();
    // With no window there is no place on the screen to name, and an empty rectangle names none,
    // so the change is noted for the layer as a whole.
    if (!window_ || r.isEmpty()) {
        noteLayerChange(*layer_);
        return;
    }
    // The rectangle on the screen: through every superview and the window's
    // own place on the screen.
    Point corners[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    // Unlike toRoot, this also converts out of the root view, which adds the window's own
    // position.
    for (const View* v = this; v; v = v->superviewPtr())
        for (auto& c : corners) c = v->convertToSuperview(c);
    // A transform on the way may have rotated the rectangle; the upright box around its four
    // corners covers all of it.
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    window_->damage().noteArea({x0, y0, x1 - x0, y1 - y0});
}

void View::setNeedsDisplay() {
    needsDisplay_ = true;
    noteLayerChange(*layer_);
}

// --- Coordinates ----------------------------------------------------------------

Point View::convertToSuperview(Point p) const {
    // Measures the point from the anchor, transforms it, then adds the anchor's place in the
    // superview. With bounds 100 by 50 at origin 0, anchor 0.5, 0.5, position 60, 40 and no
    // transform, point 10, 10 becomes -40, -15 and then 20, 25. With the bounds scrolled down by
    // 30, point 10, 40 lands on the same spot.
    Rect b = layer_->bounds();
    Point a = layer_->anchorPoint();
    Point local{p.x - (b.x() + b.width() * a.x), p.y - (b.y() + b.height() * a.y)};
    Point pos = layer_->position();
    Point t = layer_->affineTransform().apply(local);
    return {pos.x + t.x, pos.y + t.y};
}

// Undoes convertToSuperview step by step in the opposite order: position, transform, then anchor
// and bounds origin.
Point View::convertFromSuperview(Point p) const {
    Rect b = layer_->bounds();
    Point a = layer_->anchorPoint();
    Point pos = layer_->position();
    Point local = layer_->affineTransform().inverted().apply(Point{p.x - pos.x, p.y - pos.y});
    return {local.x + b.x() + b.width() * a.x, local.y + b.y() + b.height() * a.y};
}

namespace {
// Root coordinates of a point in v.
Point toRoot(const View* v, Point p) {
    // Stops at the view without a superview, so the result is in that view's own bounds. A null
    // view leaves the point as it is, which is how null comes to mean window coordinates.
    for (; v && v->superviewPtr(); v = v->superviewPtr()) p = v->convertToSuperview(p);
    return p;
}
// The links only lead upward, so the path is gathered first and then walked from the outermost
// view in.
Point fromRoot(const View* v, Point p) {
    std::vector<const View*> chain;
    for (; v && v->superviewPtr(); v = v->superviewPtr()) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->convertFromSuperview(p);
    return p;
}
}  // namespace

Point View::convertPoint(Point p, const View* to) const { return fromRoot(to, toRoot(this, p)); }
Point View::convertPointFrom(Point p, const View* from) const { return fromRoot(this, toRoot(from, p)); }

// Gives the upright box around the converted corners: a 100 by 50 rectangle seen through a quarter
// turn comes out 50 by 100.
Rect View::convertRect(const Rect& r, const View* to) const {
    Point a = convertPoint({r.minX(), r.minY()}, to), b = convertPoint({r.maxX(), r.minY()}, to),
          c = convertPoint({r.minX(), r.maxY()}, to), d = convertPoint({r.maxX(), r.maxY()}, to);
    double x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    double y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect View::convertRectFrom(const Rect& r, const View* from) const {
    if (!from) {
        Point a = fromRoot(this, {r.minX(), r.minY()}), d = fromRoot(this, {r.maxX(), r.maxY()});
        return Rect{a.x, a.y, d.x - a.x, d.y - a.y}.standardized();
    }
    return from->convertRect(r, this);
}

bool View::pointInside(Point p, const Event*) const { return bounds().contains(p); }

View::Ptr View::hitTest(Point p, const Event* event) {
    // Any of these shuts out the whole subtree, not just this view.
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01) return nullptr;
    // Tested before the subviews, so a child reaching outside its parent's bounds is not hit there
    // unless pointInside is overridden.
    if (!pointInside(p, event)) return nullptr;
    // Walked backwards, as the last subview lies in front. The copy guards the loop against
    // overrides that change the hierarchy.
    auto copy = subviews_;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
        if (auto hit = (*it)->hitTest((*it)->convertFromSuperview(p), event)) return hit;
    }
    return shared_from_this();
}

// --- Gestures -------------------------------------------------------------------

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> r) {
    if (!r) return;
    // A recogniser belongs to one view at a time. Adding it again to the same view takes it out
    // first, so it ends up last in the list and not in it twice.
    if (auto* old = r->view()) old->removeGestureRecognizer(r.get());
    r->setView(this);
    recognizers_.push_back(std::move(r));
}

void View::removeGestureRecognizer(const GestureRecognizer* r) {
    auto it = std::find_if(recognizers_.begin(), recognizers_.end(), [&](auto& g) { return g.get() == r; });
    if (it == recognizers_.end()) return;
    (*it)->setView(nullptr);
    recognizers_.erase(it);
}

// --- Responder ------------------------------------------------------------------

Responder* View::nextResponder() const {
    if (viewController_) return viewController_;
    if (superview_) return superview_;
    return nullptr;
}

namespace {
Responder* findFirstResponderIn(View* v) {
    if (v->isFirstResponder()) return v;
    for (auto& s : v->subviews())
        if (auto* r = findFirstResponderIn(s.get())) return r;
    return nullptr;
}
}  // namespace

bool View::endEditing(bool force) {
    // With no first responder in this tree there is nothing to end, which counts as success;
    // otherwise the responder's own answer is returned.
    Responder* r = findFirstResponderIn(this);
    if (!r) return true;
    if (force) {
        bool ok = r->resignFirstResponder();
        return ok;
    }
    return r->resignFirstResponder();
}

std::string View::typeName() const {
    // Gives the dynamic type, so a subclass is named without overriding this. A View comes out as
    // platform::View, and the ten characters of the namespace prefix are then cut.
    const char* raw = typeid(*this).name();
    int status = 0;
    char* dem = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && dem ? dem : raw;
    // The demangler allocates with malloc, so the buffer needs free; on failure it is null, which
    // free accepts.
    std::free(dem);
    if (name.rfind("platform::", 0) == 0) name = name.substr(10);
    return name;
}

// --- Animations -----------------------------------------------------------------

namespace {
// The curve is a number in bits 16 to 19, not a set of flags: 2 << 16 shifts down to 2, ease-out.
// Zero and unknown values give ease-in-ease-out.
TimingFunction curveOf(unsigned options) {
    switch ((options >> 16) & 0xf) {
        case 1: return TimingFunction::EaseIn;
        case 2: return TimingFunction::EaseOut;
        case 3: return TimingFunction::Linear;
        default: return TimingFunction::EaseInEaseOut;
    }
}

// Shared by the stop handlers of one animation block, so that its completion runs once, after the
// last of them, and reports finished only if all did.
struct CompletionGroup {
    int pending = 0;
    bool allFinished = true;
    View::Completion completion;
};

void runAnimations(double duration, double delay, unsigned options, TimingFunction curve,
                   const std::function<void()>& animations, View::Completion completion) {
    // The changes still take effect at once, and the completion runs before this returns.
    if (!detail::viewAnimationsEnabled()) {
        if (animations) animations();
        if (completion) completion(true);
        return;
    }
    detail::ViewAnimationContext ctx;
    ctx.duration = duration;
    ctx.delay = delay;
    ctx.curve = curve;
    ctx.repeat = options & AnimationOptionRepeat;
    ctx.autoreverse = options & AnimationOptionAutoreverse;
    // The context lives on this stack frame, so it must be popped before the function leaves.
    detail::pushViewAnimation(&ctx);
    if (animations) animations();
    detail::popViewAnimation();

    auto group = std::make_shared<CompletionGroup>();
    group->completion = std::move(completion);
    std::vector<std::pair<std::shared_ptr<Layer>, std::shared_ptr<BasicAnimation>>> toAdd;
    for (auto& c : ctx.changes) {
        auto layer = c.layer.lock();
        if (!layer) continue;
        // Read after the block has run, so a value set several times animates once, to its last
        // setting.
        AnimValue to = layer->valueForKeyPath(c.keyPath);
        if (to == c.from) {
            // Nothing to see, but an animation still heading elsewhere stops.
            if (layer->animation(c.keyPath)) layer->removeAnimation(c.keyPath);
            continue;
        }
        auto anim = BasicAnimation::withKeyPath(c.keyPath);
        anim->fromValue = c.from;
        anim->toValue = to;
        // A zero duration becomes a tiny positive one, so the change still goes through an
        // animation and its stop handler.
        anim->duration = duration > 0 ? duration : 0.0001;
        anim->beginTime = delay;
        anim->timingFunction = curve;
        // The layer already holds the end value; filling backwards shows the start value until the
        // delay is over.
        if (delay > 0) anim->fillMode = FillMode::Backwards;
        if (ctx.repeat) anim->repeatCount = HUGE_VAL;
        anim->autoreverses = ctx.autoreverse;
        anim->didStop = [group](bool finished) {
            if (!finished) group->allFinished = false;
            if (--group->pending == 0 && group->completion) {
                // Moved out before the call, so the group no longer holds the callback or what it
                // captured while it runs.
                auto c = std::move(group->completion);
                group->completion = nullptr;
                c(group->allFinished);
            }
        };
        ++group->pending;
        toAdd.emplace_back(layer, anim);
    }
    // With no value changed there is no animation to report its end, so the completion is called
    // here.
    if (toAdd.empty()) {
        if (group->completion) {
            auto c = std::move(group->completion);
            group->completion = nullptr;
            c(true);
        }
        return;
    }
    // Added only after all are counted. If the first of two were added at once and stopped
    // immediately, the count would go from 1 to 0 and the completion would run too early.
    for (auto& [layer, anim] : toAdd) layer->addAnimation(anim, anim->keyPath);
}
}  // namespace

void View::animate(double duration, const std::function<void()>& animations, Completion completion) {
    animate(duration, 0, AnimationOptionNone, animations, std::move(completion));
}

void View::animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                   Completion completion) {
    runAnimations(duration, delay, options, curveOf(options), animations, std::move(completion));
}

void View::animateWithSpring(double duration, double delay, double, double, unsigned options,
                             const std::function<void()>& animations, Completion completion) {
    // The curve is fixed here, so curve bits in the options have no effect; repeat and autoreverse
    // still do.
    runAnimations(duration, delay, options, TimingFunction::EaseOut, animations, std::move(completion));
}

void View::transition(const Ptr& view, double duration, unsigned options, const std::function<void()>& animations,
                      Completion completion) {
    // The block's changes are applied without animations of their own, since the transition on the
    // layer is what shows the change.
    performWithoutAnimation([&] {
        if (animations) animations();
    });
    if (!view || !detail::viewAnimationsEnabled() || duration <= 0) {
        if (completion) completion(true);
        return;
    }
    auto t = std::make_shared<TransitionAnimation>();
    t->duration = duration;
    // Again a number, in bits 20 to 23. Cross-dissolve, 5, has no case of its own and takes the
    // fade of the default, as does no transition at all.
    switch ((options >> 20) & 0xf) {
        case 1:
            t->type = "oglFlip";
            t->subtype = "fromLeft";
            break;
        case 2:
            t->type = "oglFlip";
            t->subtype = "fromRight";
            break;
        case 3: t->type = "pageCurl"; break;
        case 4: t->type = "pageUnCurl"; break;
        case 6:
            t->type = "oglFlip";
            t->subtype = "fromTop";
            break;
        case 7:
            t->type = "oglFlip";
            t->subtype = "fromBottom";
            break;
        default: t->type = "fade"; break;
    }
    t->timingFunction = curveOf(options);
    if (completion) t->didStop = std::move(completion);
    view->layer()->addAnimation(t, "transition");
}

void View::performWithoutAnimation(const std::function<void()>& actions) {
    // A null entry covers any enclosing animation block until the pop, after which that block goes
    // on as before.
    detail::pushViewAnimation(nullptr);
    if (actions) actions();
    detail::popViewAnimation();
}

// One switch for all views, read when an animation or transition is started; those already added
// to layers are not touched here.
void View::setAnimationsEnabled(bool enabled) { detail::viewAnimationsEnabled() = enabled; }

}  // namespace platform

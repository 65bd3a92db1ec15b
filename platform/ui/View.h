#pragma once
// A view: a rectangle in its superview, drawn by the renderer, that takes
// touches. A view owns its subviews and its layer; it refers to its
// superview, its window and the screen that owns it without owning them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Responder.h"

namespace platform {

class GraphicsContext;
class GestureRecognizer;
class ViewController;
class Window;

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// Autoresizing (a bit set).
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1,
    AutoresizingFlexibleWidth = 2,
    AutoresizingFlexibleRightMargin = 4,
    AutoresizingFlexibleTopMargin = 8,
    AutoresizingFlexibleHeight = 16,
    AutoresizingFlexibleBottomMargin = 32,
};

// Options of view animations (a bit set).
enum ViewAnimationOptions : unsigned {
    AnimationOptionNone = 0,
    AnimationOptionAllowUserInteraction = 1 << 1,
    AnimationOptionBeginFromCurrentState = 1 << 2,
    AnimationOptionRepeat = 1 << 3,
    AnimationOptionAutoreverse = 1 << 4,
    AnimationOptionCurveEaseInOut = 0 << 16,
    AnimationOptionCurveEaseIn = 1 << 16,
    AnimationOptionCurveEaseOut = 2 << 16,
    AnimationOptionCurveLinear = 3 << 16,
    AnimationOptionTransitionNone = 0 << 20,
    AnimationOptionTransitionFlipFromLeft = 1 << 20,
    AnimationOptionTransitionFlipFromRight = 2 << 20,
    AnimationOptionTransitionCurlUp = 3 << 20,
    AnimationOptionTransitionCurlDown = 4 << 20,
    AnimationOptionTransitionCrossDissolve = 5 << 20,
    AnimationOptionTransitionFlipFromTop = 6 << 20,
    AnimationOptionTransitionFlipFromBottom = 7 << 20,
};

class View : public Responder, public std::enable_shared_from_this<View> {
public:
    using Ptr = std::shared_ptr<View>;
    using Completion = std::function<void(bool finished)>;

    View();
    explicit View(const Rect& frame);
    ~View() override;

    // --- Geometry (in the superview's coordinates; bounds in its own) ---
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const;
    virtual void setBounds(const Rect& bounds);
    Point center() const;
    void setCenter(Point center);
    AffineTransform transform() const;
    void setTransform(const AffineTransform& t);

    // --- Appearance ---
    double alpha() const;
    void setAlpha(double alpha);
    bool isHidden() const;
    virtual void setHidden(bool hidden);
    // Clear by default.
    Color backgroundColor() const;
    virtual void setBackgroundColor(Color color);
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    // An opaque view paints every pixel of its bounds opaque itself (a
    // video's picture with black around it), as an opaque background colour
    // would: what lies beneath it is not drawn. Not opaque by default.
    void setOpaque(bool o) { opaque_ = o; }
    bool isOpaque() const { return opaque_; }
    ContentMode contentMode() const { return contentMode_; }
    virtual void setContentMode(ContentMode mode);
    Color tintColor() const;
    void setTintColor(Color c);
    const std::shared_ptr<Layer>& layer() const { return layer_; }

    // --- Identity ---
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // This view or the first descendant (depth first) with the tag.
    Ptr viewWithTag(int tag);
    std::shared_ptr<const View> viewWithTag(int tag) const;
    std::string accessibilityLabel;
    std::string accessibilityIdentifier;

    // --- Interaction ---
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool e) { userInteractionEnabled_ = e; }
    void setMultipleTouchEnabled(bool e) { multipleTouchEnabled_ = e; }

    // --- Hierarchy ---
    std::shared_ptr<View> superview() const;
    View* superviewPtr() const { return superview_; }
    const std::vector<Ptr>& subviews() const { return subviews_; }
    void addSubview(Ptr view);
    void insertSubview(Ptr view, size_t index);
    void insertSubviewAbove(Ptr view, const View* sibling);
    void insertSubviewBelow(Ptr view, const View* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    bool isDescendantOfView(const View* view) const;
    Window* window() const { return window_; }

    // Notices of hierarchy changes, for subclasses.
    virtual void willMoveToSuperview(View* newSuperview) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* newWindow) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View* subview) {}
    virtual void willRemoveSubview(View* subview) {}

    // --- Layout ---
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    void setAutoresizesSubviews(bool a) { autoresizesSubviews_ = a; }
    void setNeedsLayout();
    // Lays out this view (when asked for) and then its subviews.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();

    // --- Drawing ---
    void setNeedsDisplay();
    // Only `rect` (bounds coordinates) of the view looks different, and
    // nothing else on the screen changed with it: the screen may be drawn
    // again in that rectangle only, views above it included.
    void setNeedsDisplayInRect(const Rect& rect);
    bool needsDisplay() const { return needsDisplay_; }
    void clearNeedsDisplay() { needsDisplay_ = false; }
    // Whether its custom drawing drew nothing when it was last drawn (told
    // by the drawer; false until then). A change of what it draws comes
    // with setNeedsDisplay.
    bool drewNothing() const { return drewNothing_; }
    void setDrewNothing(bool nothing) { drewNothing_ = nothing; }
    // Custom drawing in bounds coordinates, over the background.
    virtual void drawRect(GraphicsContext& ctx, const Rect& rect) {}
    // The part of its bounds its custom drawing can touch, when a view on a
    // clear background draws less than all of them (a tab item's icon and
    // title); none: all of its bounds. What holds it may then keep a
    // picture that leaves out the rest.
    virtual std::optional<Rect> drawingArea() const { return std::nullopt; }
    // What a kind of view draws besides its layer and drawRect, through the
    // drawer's painter: before its background (a blur of what lies behind
    // it) and over what it holds (a scroll view's indicators).
    virtual void paintBehindContent(LayerPainter& painter, const Layer::Presentation& p) const {}
    virtual void paintOverContent(LayerPainter& painter) const {}
    // Where it draws over what it holds, in its bounds (a scroll view's
    // indicators): a move of what it holds draws these again.
    virtual std::vector<Rect> overlaidRects() const { return {}; }
    // Whether what it draws changes many times a second of itself (a video's
    // pictures): a page holding it is not kept as a picture at rest, which
    // each change would draw into and then put on the screen.
    virtual bool showsMovingPictures() const { return false; }

    // --- Coordinates and hit testing ---
    // From this view's bounds to the superview's coordinates and back.
    Point convertToSuperview(Point p) const;
    Point convertFromSuperview(Point p) const;
    // To and from another view in the same window (null: window coordinates).
    Point convertPoint(Point p, const View* to) const;
    Point convertPointFrom(Point p, const View* from) const;
    Rect convertRect(const Rect& r, const View* to) const;
    Rect convertRectFrom(const Rect& r, const View* from) const;
    // The deepest visible, interactive view under the point (own coordinates).
    virtual Ptr hitTest(Point p, const class Event* event);
    virtual bool pointInside(Point p, const class Event* event) const;

    // --- Gesture recognisers ---
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    // Asked before a recogniser of this view begins; false keeps it from it.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }

    // --- Responder chain ---
    Responder* nextResponder() const override;
    // The screen whose root view this is (null otherwise).
    ViewController* owningViewController() const { return viewController_; }
    // Ends editing of the first responder in this view's tree.
    bool endEditing(bool force);

    // --- Description for tools and the view-tree dump ---
    virtual std::string typeName() const;
    // The text the view shows (label text, button title, field text), if any.
    virtual std::string visibleText() const { return {}; }

    // --- View animations ---
    static void animate(double duration, const std::function<void()>& animations, Completion completion = {});
    static void animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                        Completion completion = {});
    // A spring; drawn as an ease-out curve.
    static void animateWithSpring(double duration, double delay, double damping, double velocity, unsigned options,
                                  const std::function<void()>& animations, Completion completion = {});
    // A transition of one view's content (cross-fade, flip, ...).
    static void transition(const Ptr& view, double duration, unsigned options, const std::function<void()>& animations,
                           Completion completion = {});
    static void performWithoutAnimation(const std::function<void()>& actions);
    static void setAnimationsEnabled(bool enabled);

    // Internal: the screen that owns this view sets itself here.
    void setOwningViewController(ViewController* vc) { viewController_ = vc; }
    // Internal: sets the window of this tree (appearance notices follow).
    void moveToWindow(Window* window);

protected:
    // Internal helpers for subclasses that handle the window pointer.
    void setWindowPointer(Window* w) { window_ = w; }
    // Sets the window of this view and every view in it, with no
    // appearance notices (a window's end takes its views out this way).
    void setWindowRecursive(Window* w);

private:
    void boundsSizeChanged(Size oldSize);
    void detachFromSuperview(bool notify);

    std::shared_ptr<Layer> layer_;
    View* superview_ = nullptr;
    std::vector<Ptr> subviews_;
    Window* window_ = nullptr;
    ViewController* viewController_ = nullptr;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool opaque_ = false;
    bool needsLayout_ = true;
    bool needsDisplay_ = true;
    bool drewNothing_ = false;
    bool autoresizesSubviews_ = true;
    unsigned autoresizingMask_ = AutoresizingNone;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    std::optional<Color> tintColor_;
};

}  // namespace platform

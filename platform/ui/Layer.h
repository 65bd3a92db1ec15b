#pragma once
// A layer: the drawn properties of a view (every view has one), or a plain
// layer added to another layer (gradient and shape layers, separators).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Color.h"
#include "platform/ui/Damage.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace platform {

class View;

class Layer;
class LayerPainter;
struct LayerPicture;

// Counts changes to anything drawn on the windows shown (Damage).
uint64_t renderGeneration();
// A change whose place on the screen is not known: every window is drawn
// again whole.
void noteVisualChange();
// A change to what a layer draws (one of its properties, its contents, its
// place among its siblings, its being added or removed), marked in the
// damage of the window it lies in (platform/ui/Damage.h, which says what
// is drawn again).
void noteLayerChange(Layer& layer);
// A layer whose drawing reads what is drawn behind it (a blur): a change
// that touches it redraws all of it, as for a layer with a shadow of its
// content (the shadow at one place is cast by what it draws at another).
void setLayerReadsBehind(Layer& layer, bool reads);
// Where a layer with its sublayers (and a view's subviews) can draw, in its
// bounds: its bounds and shadow and what its sublayers and subviews draw
// unless it clips them; none when that cannot be told (a shape's path, a
// flip, a shadow's own path). `view` is the layer's view, if any.
std::optional<Rect> layerDrawnExtent(const Layer& layer, const View* view);
// A rectangle of a layer's bounds in its superlayer's (superview's)
// coordinates, as drawn now (the box around it when turned).
Rect layerRectToSuperlayer(const Layer& layer, const Rect& rect);
// The layer a layer's drawing lies in: its superlayer, or its view's
// superview's; null at the top.
Layer* enclosingLayer(const Layer& layer);
// Where a layer (with everything in it) is drawn on the screen now, in
// points: empty when it is not drawn (hidden, transparent, not on a shown
// window); none when that cannot be told.
std::optional<Rect> layerScreenArea(const Layer& layer);
// Where a rectangle of a layer's bounds is on the screen now, in points, as
// layerScreenArea.
std::optional<Rect> layerScreenRect(const Layer& layer, const Rect& rect);

// A change confined to a rectangle of the screen (points) known only by its
// place: whoever draws the screen may redraw only that rectangle (and
// everything above it there).
void noteAreaChange(const Rect& screenArea);

class Layer : public std::enable_shared_from_this<Layer> {
public:
    Layer();
    virtual ~Layer();
    static std::shared_ptr<Layer> make() { return std::make_shared<Layer>(); }

    // Geometry. The position is the anchor point's place in the superlayer;
    // the frame is derived from position, bounds and transform.
    Rect frame() const;
    void setFrame(const Rect& frame);
    Point position() const { return position_; }
    void setPosition(Point p);
    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& b);
    Point anchorPoint() const { return anchorPoint_; }
    AffineTransform affineTransform() const { return transform_; }
    void setAffineTransform(const AffineTransform& t);
    // Same as the affine transform (the phone's 3-D transform, flat).
    AffineTransform transform() const { return transform_; }
    void setTransform(const AffineTransform& t) { setAffineTransform(t); }

    double opacity() const { return opacity_; }
    void setOpacity(double o);
    bool isHidden() const { return hidden_; }
    void setHidden(bool h);
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color c);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w);
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c);
    Color shadowColor() const { return shadowColor_; }
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double o);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size s);
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double r);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool m);
    // A picture drawn over the bounds (the layer's contents).
    const ImagePtr& contents() const { return contents_; }
    // A layer whose shape (a shape layer's path, or its bounds) clips this one.
    const std::shared_ptr<Layer>& mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> mask);
    std::string name;

    // Sublayers (drawn over the owning view's own drawing, under its subviews).
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    void addSublayer(std::shared_ptr<Layer> layer);
    void insertSublayer(std::shared_ptr<Layer> layer, size_t index);
    void removeFromSuperlayer();
    Layer* superlayer() const { return superlayer_; }

    // The view this layer belongs to (null for plain layers).
    View* view() const { return view_; }
    void setNeedsDisplay();

    // Animations by key; adding under a key replaces (and stops) the one there.
    void addAnimation(std::shared_ptr<Animation> animation, const std::string& key);
    void removeAnimation(const std::string& key);
    std::shared_ptr<Animation> animation(const std::string& key) const;
    bool hasAnimations() const { return !animations_.empty(); }

    // Values by key path (the animatable ones listed in PropertyAnimation).
    virtual AnimValue valueForKeyPath(const std::string& keyPath) const;
    virtual void setValueForKeyPath(const std::string& keyPath, const AnimValue& value);

    // What is drawn now: the model with the running animations applied.
    struct Presentation {
        Point position;
        Rect bounds;
        AffineTransform transform;
        double opacity = 1;
        Color backgroundColor;
        Color borderColor;
        double cornerRadius = 0;
        double borderWidth = 0;
        double shadowOpacity = 0;
        double strokeStart = 0;
        double strokeEnd = 1;
        double lineWidth = 1;
        double transitionProgress = 1;  // < 1 while a transition runs
        bool flipping = false;          // an "oglFlip" transition runs
        Rect frame() const;
    };
    Presentation presentation() const;
    // A value as drawn now.
    AnimValue presentationValueForKeyPath(const std::string& keyPath) const;

    // What this kind of layer draws of its own over its background (a
    // gradient, a shape), through the drawer's painter; nothing for a plain
    // layer.
    virtual void paintContent(LayerPainter& painter, const Presentation& p) const {}
    // The outline it clips with as a mask when that is not its rounded
    // bounds (a shape layer's path); null when it is.
    virtual const BezierPath* outline() const { return nullptr; }
    // Where what it draws of its own lies, in its bounds' space (a point
    // around it and its shadow aside): its bounds, and a shape's stroked
    // path besides.
    virtual Rect drawnArea(const Presentation& p) const { return p.bounds; }
    // Whether its drawing reads what is drawn behind it (a blur).
    bool readsBehind() const { return readsBehind_; }
    // Whether a part drawn again that touches it grows to all of it: it
    // reads what lies behind it, or casts a shadow of what it draws.
    bool drawnAsOne() const { return readsBehind_ || shadowOpacity_ > 0; }
    // The layer this one masks, if it is a mask.
    Layer* maskedLayer() const { return masked_; }

    // Internal: the view that owns this layer sets itself here.
    void setOwningView(View* v) { view_ = v; }
    // Internal, for the screen's drawer: where this layer with everything in
    // it was drawn last on the screen (points); empty before.
    Rect drawnScreenArea() const { return drawnArea_; }
    void setDrawnScreenArea(const Rect& area) { drawnArea_ = area; }
    // Internal: its picture (platform/ui/ScreenChanges.h, layerPicture).
    const std::shared_ptr<LayerPicture>& picture() const { return picture_; }
    void setPicture(std::shared_ptr<LayerPicture> picture) { picture_ = std::move(picture); }
    // Internal, for the screen's drawer: the picture it keeps of what the
    // layer holds drawn apart (a clear list's rows under its blurring
    // headers, Renderer.cpp), freed with the layer and when its view leaves
    // its window (View::setWindowRecursive).
    const std::shared_ptr<void>& rowsPicture() const { return rowsPicture_; }
    void setRowsPicture(std::shared_ptr<void> picture) { rowsPicture_ = std::move(picture); }

    struct AnimationEntry {
        std::string key;
        std::shared_ptr<Animation> animation;
        double start = 0;  // monotonic time it starts
        bool finished = false;
        uint64_t id = 0;
    };

protected:
    // Records a change for a view animation under way (from the drawn value).
    void willChange(const std::string& keyPath);
    virtual void fillPresentation(Presentation& p) const {}

private:
    friend class AnimationEngine;
    Point position_;
    Rect bounds_;
    Point anchorPoint_{0.5, 0.5};
    AffineTransform transform_;
    double opacity_ = 1;
    bool hidden_ = false;
    Color backgroundColor_ = Color::clear();
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    Color shadowColor_ = Color::black();
    double shadowOpacity_ = 0;
    Size shadowOffset_{0, -3};
    double shadowRadius_ = 3;
    bool masksToBounds_ = false;
    ImagePtr contents_;
    std::shared_ptr<Layer> mask_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    Layer* superlayer_ = nullptr;
    View* view_ = nullptr;
    Layer* masked_ = nullptr;
    std::vector<AnimationEntry> animations_;
    Rect drawnArea_;
    std::shared_ptr<LayerPicture> picture_;
    std::shared_ptr<void> rowsPicture_;
    bool changed_ = false;  // waits among its window's changed layers
    bool readsBehind_ = false;
    friend class Damage;
    friend void setLayerReadsBehind(Layer& layer, bool reads);
};

class GradientLayer;
class ShapeLayer;
class ScrollView;
class VisualEffectView;

// What draws each kind of layer's and view's own drawing (the renderer):
// a kind calls the one for it from its paint functions (Layer::paintContent,
// View::paintBehindContent, View::paintOverContent).
class LayerPainter {
public:
    virtual void paintGradient(const GradientLayer& layer, const Layer::Presentation& p) = 0;
    virtual void paintShape(const ShapeLayer& layer, const Layer::Presentation& p) = 0;
    virtual void paintBlurBehind(const VisualEffectView& view, const Layer::Presentation& p) = 0;
    virtual void paintIndicators(const ScrollView& view) = 0;

protected:
    ~LayerPainter() = default;
};

class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> make() { return std::make_shared<GradientLayer>(); }
    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> c);
    // The colours are spread evenly from the start point to the end point.
    // In unit coordinates of the bounds; default top centre to bottom centre.
    Point startPoint() const { return startPoint_; }
    void setStartPoint(Point p);
    Point endPoint() const { return endPoint_; }
    void setEndPoint(Point p);
    void paintContent(LayerPainter& painter, const Presentation& p) const override { painter.paintGradient(*this, p); }

private:
    std::vector<Color> colors_;
    Point startPoint_{0.5, 0};
    Point endPoint_{0.5, 1};
};

class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> make() { return std::make_shared<ShapeLayer>(); }
    const std::optional<BezierPath>& path() const { return path_; }
    void setPath(std::optional<BezierPath> p);
    // Clear means no fill / no stroke. Defaults: black fill, no stroke.
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color c);
    Color strokeColor() const { return strokeColor_; }
    void setStrokeColor(Color c);
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double w);
    LineCap lineCap() const { return lineCap_; }
    void setLineCap(LineCap c);
    LineJoin lineJoin() const { return lineJoin_; }
    void setLineJoin(LineJoin j);
    // The part of the path stroked, 0..1 of its length.
    double strokeStart() const { return strokeStart_; }
    void setStrokeStart(double s);
    double strokeEnd() const { return strokeEnd_; }
    void setStrokeEnd(double e);

    AnimValue valueForKeyPath(const std::string& keyPath) const override;
    void setValueForKeyPath(const std::string& keyPath, const AnimValue& value) override;
    void paintContent(LayerPainter& painter, const Presentation& p) const override { painter.paintShape(*this, p); }
    const BezierPath* outline() const override { return path_ ? &*path_ : nullptr; }
    Rect drawnArea(const Presentation& p) const override;

protected:
    void fillPresentation(Presentation& p) const override;

private:
    std::optional<BezierPath> path_;
    Color fillColor_ = Color::black();
    Color strokeColor_ = Color::clear();
    double lineWidth_ = 1;
    LineCap lineCap_ = LineCap::Butt;
    LineJoin lineJoin_ = LineJoin::Miter;
    double strokeStart_ = 0;
    double strokeEnd_ = 1;
};

}  // namespace platform

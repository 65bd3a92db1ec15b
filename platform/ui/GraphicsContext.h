#pragma once
// What custom drawing (View::drawRect) draws with. The renderer
// (platform_render) supplies the implementation; coordinates are points in
// the view's bounds.

#include <string>
#include <vector>

#include "platform/ui/BezierPath.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

class TextLayout;

class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void scale(double sx, double sy) = 0;
    virtual void rotate(double radians) = 0;
    virtual void concat(const AffineTransform& t) = 0;
    // Multiplies the alpha of everything drawn after (until restore()).
    virtual void setAlpha(double alpha) = 0;

    virtual void setFillColor(Color c) = 0;
    virtual void setStrokeColor(Color c) = 0;
    virtual void setLineWidth(double w) = 0;
    virtual void setLineCap(LineCap cap) = 0;
    virtual void setLineJoin(LineJoin join) = 0;

    virtual void fillRect(const Rect& r) = 0;
    virtual void strokeRect(const Rect& r) = 0;
    virtual void fillEllipse(const Rect& r) = 0;
    virtual void strokeEllipse(const Rect& r) = 0;
    virtual void fillPath(const BezierPath& p) = 0;
    virtual void strokePath(const BezierPath& p) = 0;
    virtual void clipToPath(const BezierPath& p) = 0;
    virtual void clipToRect(const Rect& r) = 0;

    // Draws the image stretched over `rect` (caps kept for resizable images).
    virtual void drawImage(const Image& image, const Rect& rect) = 0;
    // Draws a laid-out text with its top-left at `origin`; runs without a
    // colour of their own take `color`.
    virtual void drawText(const TextLayout& layout, Point origin, Color color) = 0;

    // Pixels per point of the target.
    virtual double scaleFactor() const = 0;

    // Convenience: lays out and draws a text in a rectangle (top aligned).
    void drawText(const std::string& text, const Rect& rect, const Font& font, Color color,
                  TextAlignment alignment = TextAlignment::Left, LineBreakMode mode = LineBreakMode::WordWrapping);
    void drawText(const AttributedString& text, const Rect& rect, const Font& font, Color color,
                  TextAlignment alignment = TextAlignment::Left, LineBreakMode mode = LineBreakMode::WordWrapping);
};

}  // namespace platform

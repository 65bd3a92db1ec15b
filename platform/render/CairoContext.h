#pragma once
// The drawing context on a Cairo surface, for View::drawRect and the renderer.

#include <cairo.h>

#include <cstdint>

#include "platform/ui/GraphicsContext.h"

namespace platform {

// Adds a path to the Cairo context (no stroke or fill).
void cairoAppendPath(cairo_t* cr, const BezierPath& path);
// A Cairo surface for the image's pixels (kept with the image).
cairo_surface_t* cairoSurfaceFor(const Image& image);
// Draws an image over a rectangle (nine-part when it has caps).
void cairoDrawImage(cairo_t* cr, const Image& image, const Rect& rect);
// How many resampled copies of pictures were made since the start: a copy made again is a picture resampled again.
uint64_t scaledCopiesMade();
// The bytes of the resampled copies kept, of all pictures together (at most
// 32 MB but for the newest: the least recently drawn go first).
size_t scaledCopiesKeptBytes();

class CairoContext : public GraphicsContext {
public:
    CairoContext(cairo_t* cr, double scaleFactor) : cr_(cr), scale_(scaleFactor) {}
    cairo_t* cairo() const { return cr_; }

    void save() override;
    void restore() override;
    void scale(double sx, double sy) override { cairo_scale(cr_, sx, sy); }
    void rotate(double r) override { cairo_rotate(cr_, r); }
    void concat(const AffineTransform& t) override;
    void setAlpha(double alpha) override { state_.alpha = alpha; }

    void setFillColor(Color c) override { state_.fill = c; }
    void setStrokeColor(Color c) override { state_.stroke = c; }
    void setLineWidth(double w) override { cairo_set_line_width(cr_, w); }
    void setLineCap(LineCap cap) override;
    void setLineJoin(LineJoin join) override;

    void fillRect(const Rect& r) override;
    void strokeRect(const Rect& r) override;
    void fillEllipse(const Rect& r) override;
    void strokeEllipse(const Rect& r) override;
    void fillPath(const BezierPath& p) override;
    void strokePath(const BezierPath& p) override;
    void clipToPath(const BezierPath& p) override;
    void clipToRect(const Rect& r) override;

    void drawImage(const Image& image, const Rect& rect) override;
    void drawText(const TextLayout& layout, Point origin, Color color) override;
    using GraphicsContext::drawText;
    double scaleFactor() const override { return scale_; }
    // Whether anything was filled, stroked or drawn through it.
    bool drewAnything() const { return drew_; }

private:
    void source(Color c);
    struct State {
        Color fill = Color::black();
        Color stroke = Color::black();
        double alpha = 1;
    };
    cairo_t* cr_;
    double scale_;
    State state_;
    std::vector<State> stack_;
    bool drew_ = false;
};

}  // namespace platform

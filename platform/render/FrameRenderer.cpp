/*
 * Keeps one image surface of the screen and redraws into it the parts a tracker reports as
 * changed, or all of it. Both entry points move scrolled pixels, lay the screen out and only then
 * ask the tracker what is pending, since layout can add changes. They hand that to one drawing
 * routine, which reports back to the tracker what was covered.
 */
#include "platform/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Device.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenChanges.h"

namespace platform {

FrameRenderer::FrameRenderer(double scale) : scale_(scale > 0 ? scale : Device::screenScale()) {}

FrameRenderer::~FrameRenderer() {
    if (surface_) cairo_surface_destroy(surface_);
}

int FrameRenderer::pixelWidth() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }
int FrameRenderer::pixelHeight() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

bool FrameRenderer::renderIfNeeded() {
    // The pixels a scroll keeps are moved first.
    Renderer::moveScrolledPixels(surface_, scale_, tracker_);
    // Laid out first, so that what the layout changes is known before
    // drawing.
    Renderer::layoutScreen();
    bool anim = AnimationClock::hasRunningAnimations();
    Redraw redraw = tracker_.pending();
    // The frame after the last one of an animation is drawn whole too.
    if (animating_ && !anim) redraw.needed = redraw.whole = true;
    // Without a surface there is nothing to keep, so the first call draws even when no change is
    // pending.
    if (surface_ && !redraw.needed) return false;
    animating_ = anim;
    return render(redraw);
}

void FrameRenderer::forceRender(PictureUse pictures) {
    // No surface is passed because every pixel is about to be redrawn.
    Renderer::moveScrolledPixels(nullptr, scale_, tracker_);
    Renderer::layoutScreen();
    Redraw redraw = tracker_.pending();
    redraw.needed = redraw.whole = true;
    render(redraw, pictures);
}

bool FrameRenderer::render(const Redraw& redraw, PictureUse pictures) {
    Rect b = Application::shared().screenBounds();
    // Rounded up so a fractional edge still gets a pixel: 375 points at scale 1.5 is 562.5, so
    // 563.
    int w = std::max(1, static_cast<int>(std::ceil(b.width() * scale_)));
    int h = std::max(1, static_cast<int>(std::ceil(b.height() * scale_)));
    bool whole = redraw.whole;
    // A new surface holds none of the earlier picture, so partial drawing would leave the rest
    // blank.
    if (!surface_ || pixelWidth() != w || pixelHeight() != h) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        whole = true;
    }
    const Rect all{0, 0, double(w), double(h)};
    std::vector<Rect> parts;
    double drawn = 0;
    if (!whole) {
        for (const Rect& part : redraw.parts.empty() ? std::vector<Rect>{redraw.area} : redraw.parts) {
            const Rect px = Renderer::pixelArea(part, scale_, w, h);
            if (px.isEmpty()) continue;
            parts.push_back(px);
            drawn += px.width() * px.height();
        }
        // Parts nearly as big as the screen are drawn as the whole.
        if (drawn > kLargestPart * w * h) whole = true;
    }
    if (whole) parts.assign(1, all);
    Redraw done = redraw;
    done.whole = whole;
    if (parts.empty()) {
        // Nothing on the screen changed (a layout that moved nothing).
        tracker_.drawn(done);
        return false;
    }
    Rect pixels;
    lastCount_ = 0;
    for (const Rect& px : parts) {
        lastCount_ += px.width() * px.height();
        // A fresh context per part keeps clips and scales from accumulating; the clip precedes the
        // scaling because it is in pixels.
        cairo_t* cr = cairo_create(surface_);
        if (!whole) {
            cairo_rectangle(cr, px.x(), px.y(), px.width(), px.height());
            cairo_clip(cr);
        }
        cairo_scale(cr, scale_, scale_);
        Renderer::drawScreen(cr, scale_, pictures);
        cairo_destroy(cr);
        // The union may span untouched pixels: two 10 x 10 parts in opposite corners give the full
        // picture here, but 200 in lastCount_.
        pixels = pixels.isEmpty() ? px : pixels.unionWith(px);
    }
    cairo_surface_flush(surface_);
    tracker_.drawn(done);
    lastDrawn_ = pixels;
    ++frames_;
    return true;
}

}  // namespace platform

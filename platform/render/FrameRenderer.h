#pragma once
// The screen's picture kept between frames (for the desktop window and the
// frame record), drawn again where it changed.

#include <cairo.h>

#include <cstdint>

#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"

namespace platform {

// Whether views with a picture (platform/ui/ScreenChanges.h, LayerPicture)
// are drawn from it, or drawn as any other view (to compare with).
enum class PictureUse { Used, Ignored };

// Keeps a picture of the screen and draws it again only when something
// changed or an animation runs (for the desktop window); when the changes
// are placed (a view's text, frame or colour, a video's new picture) and
// cover a small part of the screen, only that part is drawn again.
class FrameRenderer {
public:
    explicit FrameRenderer(double scale = 0);
    ~FrameRenderer();
    // Draws when needed; true when the picture changed.
    bool renderIfNeeded();
    // The pixels the last drawing covered (the whole picture after a full
    // one).
    Rect lastDrawnPixels() const { return lastDrawn_; }
    // How many pixels the last drawing drew (its parts apart, summed).
    double lastDrawnCount() const { return lastCount_; }
    // Draws the whole screen, from the pictures of the views that have one
    // or, with PictureUse::Ignored, as if they had none.
    void forceRender(PictureUse pictures = PictureUse::Used);
    cairo_surface_t* surface() const { return surface_; }
    int pixelWidth() const;
    int pixelHeight() const;
    uint64_t framesDrawn() const { return frames_; }

private:
    // Parts above this share of the picture are drawn as the whole.
    static constexpr double kLargestPart = 0.6;
    bool render(const Redraw& redraw, PictureUse pictures = PictureUse::Used);
    double scale_;
    cairo_surface_t* surface_ = nullptr;
    RedrawTracker tracker_;
    Rect lastDrawn_;
    double lastCount_ = 0;
    uint64_t frames_ = 0;
    bool animating_ = false;
};

}  // namespace platform

#pragma once
// Draws view trees with Cairo: backgrounds, borders and rounded corners,
// shadows, custom drawing, images, text, layers (gradients, shapes), alpha,
// transforms and clipping. Layout runs first where a view asked for it.
// Values are drawn as they are now (running animations applied).

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"

namespace platform {

class View;
class Layer;

class Renderer {
public:
    // Draws a plain layer (and its sublayers) in its superlayer's coordinates.
    static void drawLayer(cairo_t* cr, const Layer& layer, double scale);
    // Draws every visible window, lowest level first, on a cleared target of
    // the screen's size (black behind). Only what lies in `cr`'s clip is
    // touched, so a clip to a changed area redraws that area alone.
    // Each layer drawn keeps where it was drawn on the screen, so that a later
    // change to it redraws that area alone.
    static void drawScreen(cairo_t* cr, double scale);
    // Whether a view with a picture (platform/ui/Layer.h, LayerPicture) is
    // drawn from it (default) or as any other view, on the same whole
    // pixels: a test compares the two.
    static void usePictures(bool on);
    // Gets a view ready to be shown or moved: laid out, the pictures it
    // shows decoded (on the pool, waited for at most `seconds`), and, when
    // it has a picture (LayerPicture), drawn into it. Done before a page
    // slides in, so that no frame of the slide lays out, decodes or draws
    // the page.
    static void prepare(View& view, double scale, double seconds);
    // The same at the screen's scale, waiting up to kPrepareWait: what a
    // view's prepareToShow() does (installed as its preparer).
    static void prepareView(View& view);
    static constexpr double kPrepareWait = 0.25;
    // Lays out every shown window (done by drawScreen too): before asking
    // what changed, so that what the layout moves is part of it. The
    // screens of a turn of the phone are got ready first, before the first
    // turned frame (prepareTurnedScreensBeforeFrame).
    static void layoutScreen();
    // While on, drawScreen and layoutScreen add the CPU time of the windows'
    // layout to layoutSeconds() (the frame record reads it around a frame).
    static void timeLayout(bool on);
    static double layoutSeconds();
    // Moves the pixels that stay on the screen when a scroll view scrolled
    // (the scrolls noted since the last call, noteLayerScroll) within
    // `surface`, the picture of the screen that `tracker`'s drawer keeps,
    // and notes what is to be drawn again: the strip each move uncovered,
    // what lies over the scroll view, and what was already to be drawn
    // there. A scroll that cannot move so (a turned, translucent or clear
    // scroll view, a move not of whole pixels, no surface) is noted as a
    // change of the scroll view. Gives the pixels moved (to hand to the
    // window). Called before the layout of a frame.
    static Rect moveScrolledPixels(cairo_surface_t* surface, double scale, const RedrawTracker& tracker);
    // The whole pixels of a `pixelWidth` x `pixelHeight` target that an
    // area of the screen (points) touches at `scale`; empty outside it.
    static Rect pixelArea(const Rect& area, double scale, int pixelWidth, int pixelHeight);

    // Pictures: a view (its bounds) or the whole screen, at `scale` pixels
    // per point (0: the screen's scale).
    static ImagePtr snapshotView(View& view, double scale = 0);
    static ImagePtr snapshotScreen(double scale = 0);
};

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
    void forceRender();
    cairo_surface_t* surface() const { return surface_; }
    int pixelWidth() const;
    int pixelHeight() const;
    uint64_t framesDrawn() const { return frames_; }

private:
    // Parts above this share of the picture are drawn as the whole.
    static constexpr double kLargestPart = 0.6;
    bool render(const Redraw& redraw);
    double scale_;
    cairo_surface_t* surface_ = nullptr;
    RedrawTracker tracker_;
    Rect lastDrawn_;
    double lastCount_ = 0;
    uint64_t frames_ = 0;
    bool animating_ = false;
};

}  // namespace platform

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
#include "platform/render/FrameRenderer.h"
#include "platform/ui/Layer.h"

namespace platform {

class View;
class Layer;

class Renderer {
public:
    // Draws every visible window, lowest level first, on a cleared target of
    // the screen's size (black behind). Only what lies in `cr`'s clip is
    // touched, so a clip to a changed area redraws that area alone.
    // Each layer drawn keeps where it was drawn on the screen, so that a later
    // change to it redraws that area alone.
    // A view with a picture (platform/ui/ScreenChanges.h, LayerPicture) is
    // drawn from it, or with PictureUse::Ignored as any other view, on the
    // same whole pixels: a test compares the two.
    static void drawScreen(cairo_t* cr, double scale, PictureUse pictures = PictureUse::Used);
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
    // turned frame (prepareTurnedScreensBeforeFrame). Gives the CPU time of
    // the windows' layout (the frame record's share of a frame).
    static double layoutScreen();
    // Moves the pixels that stay on the screen when a scroll view scrolled
    // (the scrolls noted since the last call, Damage::noteScroll) within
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

}  // namespace platform

#pragma once
// Changes of screen and scrolls drawn cheaply, and what the frame record
// counts.
//
// A page that slides (a push, a pop, the back gesture, a modal screen) is
// drawn once into a picture of itself and the picture is moved: while a
// layer has a picture, whoever draws the screen draws the layer with
// everything in it into the picture and puts the picture where the layer
// is; a change inside it (a layer's property, a running animation there, a
// part drawn again) is drawn again into the picture, that part alone.
//
// A scroll view's scroll is noted apart from other changes, so that a
// drawer that keeps the screen's pixels moves the pixels that stay and
// draws only the strip uncovered (Renderer::moveScrolledPixels).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {

class Image;
class Layer;
class RedrawTracker;
class View;
class Window;

// --- Pictures of layers ---------------------------------------------------

struct LayerPicture {
    std::shared_ptr<void> pixels;               // the drawer's surface
    bool whole = true;                          // all of it to draw again
    Rect dirty;                                 // in the layer's bounds, from their origin
    std::vector<std::weak_ptr<Layer>> changed;  // placed when next drawn
    // Kept after its move while the view shows still: what the screen shows
    // of the layer is the picture's pixels, and a change inside it is drawn
    // into the picture, that part alone, and put on the screen from there.
    // Such a picture holds no other picture and lies in none. It is dropped
    // at a change that cannot be placed, at a scroll inside it (the drawer
    // moves the screen's pixels then), when a move starts in or around it,
    // and when so much changed in it that it would be drawn whole again.
    bool atRest = false;
    // A change that could not be placed happened while it moved: it is not
    // kept.
    bool unplaced = false;
    // Where it was last put on the screen (points), when it was.
    bool onScreen = false;
    Point screenOrigin;
    // The lists whose rows' pictures were drawn in it (the drawer's, Renderer.cpp).
    std::vector<std::weak_ptr<const Layer>> rowsDrawnIn;
};

// The layer's picture, if it has one.
std::shared_ptr<LayerPicture> layerPicture(const Layer& layer);
// Gives the layer a picture or takes it away; a picture taken away leaves
// the drawn areas of the layers in it where the picture put them on the
// screen.
void setLayerPicture(Layer& layer, std::shared_ptr<LayerPicture> picture);
// The nearest layer above `layer` (not itself) that has a picture, or null.
Layer* pictureHolderOf(const Layer& layer);
// A part of `layer`'s bounds drawn again (a video's new picture), in the
// pictures of the layers holding it: true when one took it.
bool notePictureArea(Layer& layer, const Rect& rect);
// Where a layer (with everything in it) is drawn now within `holder`, one of
// the layers it lies in, in the holder's bounds from their origin: empty
// when it is not drawn or no longer lies in it; none when that cannot be
// told.
std::optional<Rect> layerAreaWithin(const Layer& layer, const Layer& holder);
// The layers with an animation running now.
std::vector<std::shared_ptr<Layer>> layersWithRunningAnimations();

// Moving as a picture: a view that moves as a whole (a page sliding in or
// out) gets a picture for the move; at the end the picture is dropped or,
// with `keep`, kept at rest (LayerPicture::atRest), so that the frames after
// the move draw nothing of it and a change in it draws that part alone.
void beginMovingAsPicture(View& view);
void endMovingAsPicture(View& view, bool keep);
// Drops the pictures at rest that hold `layer` or lie in it.
void dropPicturesAtRestAround(Layer& layer);
// Whether a layer other than `layer` that holds it or lies in it has a
// picture.
bool picturesAround(const Layer& layer);
// Gets a view ready before it is shown or moved: laid out, the pictures it
// shows decoded and, when it moves as a picture, drawn into it. The drawer
// installs what does it (Renderer::prepare); without one, a layout.
void prepareToShow(View& view);
void setPreparer(std::function<void(View&)> preparer);
// The views got ready for a move (prepareToShow) whose pictures are not on
// the screen yet, got ready again just before the next frame
// (Renderer::layoutScreen does it): what changed in them since (a page's
// first answer, come while the pages of its push were got ready) is drawn
// into their pictures then, outside the frame that starts the move. True
// when there were such views.
bool prepareMovingPagesBeforeFrame();
// The screens a turn of the phone got ready, got ready again just before the
// first turned frame (Renderer::layoutScreen does it): what the turn set off
// after it (a screen presented as the phone turns, a player moved into it)
// is drawn into their pictures then, outside the frame. True when there
// were screens to get ready.
bool prepareTurnedScreensBeforeFrame();
// Gets a window's screens ready (laid out, pictures decoded, drawn into a
// picture kept at rest unless it holds moving pictures): the top one that
// fills the window, down to the first that hides what lies beneath. The
// drawer of a window that was never drawn does it before its first frame
// (the program's first tab), and a turn for every window.
void prepareWindowScreens(Window& window);
// Whether `view` or a view in it shows moving pictures
// (View::showsMovingPictures).
bool holdsMovingPictures(const View& view);

// Whether a view's layer paints nothing of its own, only the views in it: a
// window with no background, border, shadow or contents (the keyboard's
// stand-in over the screens). Its drawn area, and so its being shown or
// taken away, is theirs, not its bounds'.
bool paintsOnlyItsViews(const Layer& layer, const View* view);

// --- Scrolls --------------------------------------------------------------

// Sets a scroll view's bounds origin (its content offset) and notes the
// move as a scroll; inside a view animation, as an ordinary change.
void scrollBoundsTo(Layer& layer, Point origin);
// The scrolls noted since the last call, one per layer (its moves added
// up). A drawer that does not move pixels notes each as a change of the
// layer (noteLayerChange).
std::vector<LayerScroll> takeLayerScrolls();

// --- What the frame record counts ----------------------------------------

// Views laid out (layoutSubviews run by layoutIfNeeded) since the start.
uint64_t viewsLaidOut();
// Pictures made at their first use (Image::deferred) on the main thread.
uint64_t picturesDecodedOnMainThread();
// Whether an image's pixels are made (false only for a deferred image not
// yet decoded), and what its copies share (its decoding is keyed by it).
bool imageIsDecoded(const Image& image);
const void* imageDecodeKey(const Image& image);

}  // namespace platform

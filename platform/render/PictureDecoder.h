#pragma once
// Pictures decoded off the frame. A resource picture is decoded when it is
// first drawn; drawn in a frame of the screen, that decoding would stall the
// frame (a tab's first showing, a page's first frame). With decoding off the
// frame on, a picture not yet decoded draws nothing there (its view's
// background shows: the placeholder) and is decoded on the global pool;
// when it is ready the part of the screen (or of a sliding page's picture)
// where it was asked for is drawn again, in a later frame. Snapshots and
// drawings that are not of the screen decode at once, as before.

#include <cairo.h>

#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform {

class Image;
class Layer;

class PictureDecoder {
public:
    // On in the program's window (the desktop host); off by default, so a
    // drawing shows every picture at once.
    static void setOffFrame(bool on);

    // Whether `image` can be drawn into `rect` (user space of `cr`) now:
    // true when it is decoded, or is decoded now because this drawing is
    // not of the screen; false when its decoding was handed to the pool.
    static bool ready(cairo_t* cr, const Image& image, const Rect& rect);

    // Work a drawing of the screen would otherwise do inside its frame (a
    // picture resampled for the size it is drawn at): `work` runs on the
    // pool and gives what to do on the main thread with its result, which
    // runs before the place where it was asked for (`rect`, user space of
    // `cr`) is drawn again. True when it was handed to the pool (or already
    // is, under the same `key` and `size`): the drawing leaves the place
    // empty now. False when the drawing is not of the screen or of a
    // picture of it, or off the frame is off: the caller does it at once.
    using Work = std::function<std::function<void()>()>;
    static bool handOff(cairo_t* cr, const void* key, Size size, const Rect& rect, Work work);
    // While one lives, drawing happens outside any frame (a page got ready
    // before it shows): handOff leaves the work to the caller, at once.
    class OutsideFrame {
    public:
        OutsideFrame();
        ~OutsideFrame();
        OutsideFrame(const OutsideFrame&) = delete;
        OutsideFrame& operator=(const OutsideFrame&) = delete;
    };

    // Waits (at most `seconds`) for the decodings handed out so far and
    // notes the parts where they were asked for; false when some are
    // still running.
    static bool finishPending(double seconds);
    // Decodings and work handed out and not yet noted.
    static size_t pending();

    // What is being drawn, for ready(): the screen (at `scale`), a layer's
    // picture (`holder`, at `scale`, in its bounds from their origin), or
    // neither (a snapshot: scale 0). Set by the renderer around a drawing.
    class Target {
    public:
        Target(double scale, std::weak_ptr<Layer> holder);
        ~Target();
        Target(const Target&) = delete;
        Target& operator=(const Target&) = delete;

    private:
        double savedScale_;
        std::weak_ptr<Layer> savedHolder_;
    };
};

}  // namespace platform

#pragma once
// What the desktop host asks of its window from the X server itself, where
// SDL's window is an X window; elsewhere (Wayland, SDL's dummy driver) the
// object is empty and does nothing.
//
// An X server shows a window's new size the moment it takes it, with what
// the window held before (the old frame in a corner, the desktop beside it)
// until the program's next picture reaches it, which a renderer's present
// does some time later (tens to hundreds of milliseconds on a software GL).
// The window's background, though, is painted by the server itself over
// the whole window as it takes its new size: made the new frame just
// before the window is resized, it puts the first frame of the new size in
// the window with the size.
//
// libX11 is not linked: it is the one SDL opened for its window, found
// among the libraries already loaded.

#include "platform/ui/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;
struct SDL_Window;

namespace platform {

class X11Window {
public:
    explicit X11Window(SDL_Window* window);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // False where the window is not an X window.
    bool valid() const { return display_ != nullptr; }
    // Makes `picture` the window's background, scaled to `width` x `height`
    // pixels (the window's next size); false where it could not.
    bool setBackground(cairo_surface_t* picture, int width, int height);
    // Back to no background (the server leaves the window's pixels as they
    // are on a resize), the picture given back.
    void clearBackground();
    bool hasBackground() const { return background_ != 0; }
    // Moves and resizes the window in one request (never the new size at
    // the old place) and waits until the server has taken it.
    void moveResize(const Rect& place);

private:
    void* display_ = nullptr;  // Display*
    unsigned long window_ = 0;
    unsigned long background_ = 0;  // Pixmap
};

}  // namespace platform

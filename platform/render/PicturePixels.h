#pragma once
// The pixels of the pictures the renderer keeps from frame to frame (a
// view's picture, a list's rows' picture), a few MB each.

#include <cairo.h>

namespace platform {

// A clear ARGB32 surface of `width` x `height` pixels for a kept picture.
// A large one's pixels are pages already touched: those of a kept picture
// freed before, or pages a worker made and touched ahead (two sets of the
// size last asked for are kept ready), so that drawing it a first time takes
// no fault per page: about 1,000 for a screen, which cost the frame that
// first drew a new page of a list up to 20 ms (a first touch costs about
// 10 microseconds a page on a virtual machine, even once the page is
// mapped). Freed with the surface, its pages are kept for the next picture,
// up to a few screens' worth. A small one is any image surface.
cairo_surface_t* createPictureSurface(int width, int height);

// Has pages for pictures of `width` x `height` pixels made and touched off
// the main thread (a window's size, when it opens), so that its first
// pictures find them ready.
void readyPicturePixels(int width, int height);

}  // namespace platform

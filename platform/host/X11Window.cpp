// Compiled on its own (not in a unity batch): Xlib's headers define macros
// (None, Bool, Status, ...) that must not reach the other files.
#include "platform/host/X11Window.h"

#include <dlfcn.h>

#include <type_traits>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <cairo.h>

namespace platform {

namespace {

// The few Xlib functions used, from the libX11 SDL loaded for its window.
struct Xlib {
    decltype(&::XCreatePixmap) createPixmap = nullptr;
    decltype(&::XFreePixmap) freePixmap = nullptr;
    decltype(&::XCreateGC) createGC = nullptr;
    decltype(&::XFreeGC) freeGC = nullptr;
    decltype(&::XCreateImage) createImage = nullptr;
    decltype(&::XPutImage) putImage = nullptr;
    decltype(&::XGetWindowAttributes) windowAttributes = nullptr;
    decltype(&::XSetWindowBackgroundPixmap) setBackgroundPixmap = nullptr;
    decltype(&::XMoveResizeWindow) moveResizeWindow = nullptr;
    decltype(&::XSync) sync = nullptr;
    bool complete = false;

    Xlib() {
        // Only when already loaded: a window of SDL's X11 driver has it.
        void* handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
        if (!handle) return;
        auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            return function != nullptr;
        };
        complete = find(createPixmap, "XCreatePixmap") && find(freePixmap, "XFreePixmap") &&
                   find(createGC, "XCreateGC") && find(freeGC, "XFreeGC") && find(createImage, "XCreateImage") &&
                   find(putImage, "XPutImage") && find(windowAttributes, "XGetWindowAttributes") &&
                   find(setBackgroundPixmap, "XSetWindowBackgroundPixmap") &&
                   find(moveResizeWindow, "XMoveResizeWindow") && find(sync, "XSync");
        // The handle stays open: SDL keeps the library while its window lives.
    }
};

const Xlib* xlib() {
    static const Xlib functions;
    return functions.complete ? &functions : nullptr;
}

Display* asDisplay(void* display) { return static_cast<Display*>(display); }

}  // namespace

X11Window::X11Window(SDL_Window* window) {
    if (!window) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    if (!xlib() || !info.info.x11.display) return;
    display_ = info.info.x11.display;
    window_ = info.info.x11.window;
}

X11Window::~X11Window() { clearBackground(); }

bool X11Window::setBackground(cairo_surface_t* picture, int width, int height) {
    clearBackground();
    if (!valid() || !picture || width <= 0 || height <= 0) return false;
    const Xlib& x = *xlib();
    Display* display = asDisplay(display_);
    XWindowAttributes attributes;
    if (!x.windowAttributes(display, window_, &attributes) || attributes.depth < 24) return false;
    // The picture at the window's size, as the renderer scales it.
    cairo_surface_t* scaled = picture;
    const int pw = cairo_image_surface_get_width(picture), ph = cairo_image_surface_get_height(picture);
    if (pw != width || ph != height) {
        scaled = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(scaled);
        cairo_scale(cr, double(width) / pw, double(height) / ph);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_flush(scaled);
    // A 32-bit pixel of the frame is a 24-bit visual's pixel as Xlib lays
    // it out on this machine (its own byte order).
    XImage* image = x.createImage(display, attributes.visual, attributes.depth, ZPixmap, 0,
                                  reinterpret_cast<char*>(cairo_image_surface_get_data(scaled)), width, height, 32,
                                  cairo_image_surface_get_stride(scaled));
    bool done = false;
    if (image && image->bits_per_pixel == 32) {
        background_ = x.createPixmap(display, window_, width, height, attributes.depth);
        GC gc = x.createGC(display, background_, 0, nullptr);
        x.putImage(display, background_, gc, image, 0, 0, 0, 0, width, height);
        x.freeGC(display, gc);
        x.setBackgroundPixmap(display, window_, background_);
        done = true;
    }
    if (image) {
        image->data = nullptr;  // the surface's
        XDestroyImage(image);
    }
    if (scaled != picture) cairo_surface_destroy(scaled);
    return done;
}

void X11Window::clearBackground() {
    if (!background_) return;
    const Xlib& x = *xlib();
    Display* display = asDisplay(display_);
    x.setBackgroundPixmap(display, window_, None);
    x.freePixmap(display, background_);
    background_ = 0;
    x.sync(display, False);
}

void X11Window::moveResize(const Rect& place) {
    if (!valid()) return;
    const Xlib& x = *xlib();
    Display* display = asDisplay(display_);
    x.moveResizeWindow(display, window_, int(place.x()), int(place.y()), unsigned(place.width()),
                       unsigned(place.height()));
    x.sync(display, False);
}

}  // namespace platform

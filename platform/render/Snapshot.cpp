/*
 * Turns images into PNG data, either as a file or as bytes in memory. The view and screen writers
 * first have Renderer take a snapshot, then hand it to the image writer, and give false when no
 * snapshot comes back.
 */
#include "platform/render/Snapshot.h"

#include <cairo.h>

#include "platform/core/Files.h"
#include "platform/render/CairoContext.h"
#include "platform/render/Renderer.h"

namespace platform {

bool writeImagePNG(const Image& image, const std::string& path) {
    cairo_surface_t* s = cairoSurfaceFor(image);
    // For "out/a.png" this gives "out"; for "a.png" no slash is found, so substr returns the whole
    // path, which the next test takes as no directory to make.
    auto dir = path.substr(0, path.find_last_of('/'));
    if (!dir.empty() && dir != path) makeDirectories(dir);
    return cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

Bytes encodeImagePNG(const Image& image) {
    Bytes out;
    cairo_surface_t* s = cairoSurfaceFor(image);
    if (!s) return out;
    auto write = [](void* closure, const unsigned char* data, unsigned int length) -> cairo_status_t {
        auto* bytes = static_cast<Bytes*>(closure);
        bytes->insert(bytes->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    // Cairo may fail after some chunks were appended, so a partial PNG is dropped.
    if (cairo_surface_write_to_png_stream(s, write, &out) != CAIRO_STATUS_SUCCESS) out.clear();
    return out;
}

bool writeViewPNG(View& view, const std::string& path, double scale) {
    auto img = Renderer::snapshotView(view, scale);
    return img && writeImagePNG(*img, path);
}

bool writeScreenPNG(const std::string& path, double scale) {
    auto img = Renderer::snapshotScreen(scale);
    return img && writeImagePNG(*img, path);
}

}  // namespace platform

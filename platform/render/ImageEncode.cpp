/*
 * Turns an image into PNG bytes, or redraws it at another pixel size, both by way of its cairo
 * surface. Both turn away images without pixels before asking for that surface, and report failure
 * as an empty result rather than an error. The resized picture is drawn on a temporary surface and
 * copied out, so it shares no memory with cairo.
 */
#include "platform/render/ImageEncode.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "platform/render/CairoContext.h"

namespace platform {

namespace {

// Cairo calls this with one piece of the PNG after another, so each is added at the end.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<Bytes> encodePNG(const Image& image) {
    if (image.pixelWidth() <= 0 || image.pixelHeight() <= 0) return std::nullopt;
    Bytes out;
    if (cairo_surface_write_to_png_stream(cairoSurfaceFor(image), appendBytes, &out) != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    return out;
}

ImagePtr imageFilling(const Image& image, int width, int height) {
    int iw = image.pixelWidth(), ih = image.pixelHeight();
    if (width <= 0 || height <= 0 || iw <= 0 || ih <= 0) return nullptr;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(target);
        return nullptr;
    }
    cairo_t* cr = cairo_create(target);
    // The larger ratio makes the image cover the target: 400x300 into 100x100 gives k = 1/3, a
    // drawn size of 133.3x100 and an x offset of -16.7.
    double k = std::max(static_cast<double>(width) / iw, static_cast<double>(height) / ih);
    cairo_translate(cr, (width - iw * k) / 2, (height - ih * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, cairoSurfaceFor(image), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Edge pixels repeat outwards, so filtering at the border does not mix in transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);

    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    const unsigned char* data = cairo_image_surface_get_data(target);
    int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < height; ++y) {
        // Copied row by row because cairo's stride may be longer than width * 4.
        std::memcpy(pixels.data() + static_cast<size_t>(y) * width, data + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(width) * 4);
    }
    cairo_surface_destroy(target);
    return Image::fromPixels(width, height, std::move(pixels), 1);
}

}  // namespace platform

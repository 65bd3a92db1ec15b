#pragma once
// An image: premultiplied ARGB pixels (Cairo's ARGB32 layout) with a scale
// factor (2 for "@2x" pictures) and optional stretchable caps.
//
// Decoding from bytes, files and resources lives in platform_render
// (platform/render/ImageDecode.cpp): link platform_render to use named(),
// withData() and withContentsOfFile().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Base64.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {

class Image;
using ImagePtr = std::shared_ptr<Image>;

// A size in pixels; 0 x 0 is no bound.
struct PixelBox {
    int width = 0;
    int height = 0;
};

class Image {
public:
    // `pixels` holds pixelWidth * pixelHeight premultiplied ARGB values.
    static ImagePtr fromPixels(int pixelWidth, int pixelHeight, std::vector<uint32_t> pixels, double scale = 1);
    // A plain image of one colour (size in points, at scale 1).
    static ImagePtr withColor(Color color, Size size = {1, 1});
    // A linear gradient from `from` to `to`, top to bottom (vertical) or left
    // to right.
    static ImagePtr withGradient(const std::vector<Color>& colors, Size size, bool vertical = true);
    // An image of a known size whose pixels are made at their first use, by
    // `decode` (once, on whichever thread asks first): for pictures that may
    // never be drawn, such as most frames of an animation. When `decode`
    // gives nothing or another size, the pixels are transparent.
    static ImagePtr deferred(int pixelWidth, int pixelHeight, double scale, std::function<ImagePtr()> decode);

    // Implemented in platform_render. A resource image by name ("arrow",
    // "arrow.png", "QPRefresh.bundle/arrow.png"); the "@2x" file is preferred
    // and gets scale 2. Cached by name. Nothing when missing or corrupt.
    static ImagePtr named(const std::string& name);
    // PNG or JPEG bytes; nothing when they cannot be decoded, or when their
    // header announces more than maxPixels() pixels (read before anything
    // is decoded).
    static ImagePtr withData(const Bytes& data, double scale = 1);
    static ImagePtr withData(const std::string& data, double scale = 1);
    // The same, scaled down (keeping its shape, never up) to fit in `box`
    // as it is decoded: the full-size pixels are never kept.
    static ImagePtr withDataFitting(const std::string& data, PixelBox box, double scale = 1);
    // The most pixels a picture may have (setting "image.maxPixels").
    static long long maxPixels();
    static ImagePtr withContentsOfFile(const std::string& path);
    // Forgets the images named() has kept.
    static void clearNamedCache();

    // Size in points (pixels / scale).
    Size size() const { return {pixelWidth_ / scale_, pixelHeight_ / scale_}; }
    double scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    const uint32_t* pixels() const { return pixelData().data(); }
    // The colour of a pixel (not premultiplied), for tests and tools.
    Color pixelColor(int px, int py) const;
    // Whether every pixel is transparent, so that drawing it shows nothing
    // (it reads them all: for small images).
    bool isClear() const;

    // The same pixels with stretchable caps: the middle stretches, the caps
    // (points) keep their size.
    ImagePtr resizableImage(EdgeInsets capInsets) const;
    ImagePtr stretchableImage(int leftCapWidth, int topCapHeight) const;
    const EdgeInsets& capInsets() const { return capInsets_; }
    bool isResizable() const { return capInsets_ != EdgeInsets(); }
    // The same pixels at another scale.
    ImagePtr withScale(double scale) const;

    // A name for logs and tests (the resource name or address).
    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

    // The renderer keeps its surface for these pixels here.
    std::shared_ptr<void>& rendererCache() const { return *cache_; }

    Image(int w, int h, std::shared_ptr<const std::vector<uint32_t>> pixels, double scale);

private:
    struct Deferred;
    const std::vector<uint32_t>& pixelData() const;

    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    double scale_ = 1;
    std::shared_ptr<const std::vector<uint32_t>> pixels_;  // null while deferred_ makes them
    std::shared_ptr<Deferred> deferred_;
    EdgeInsets capInsets_;
    std::string name_;
    std::shared_ptr<std::shared_ptr<void>> cache_ = std::make_shared<std::shared_ptr<void>>();
};

}  // namespace platform

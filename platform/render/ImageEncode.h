#pragma once
// Images made into files' bytes and into pictures of another size: what a
// screen does with a picked photo before it uploads it. Safe on any thread
// for an image no other thread draws at the same time.

#include <optional>

#include "platform/core/Base64.h"
#include "platform/ui/Image.h"

namespace platform {

// The image as PNG bytes; nothing when it cannot be written.
std::optional<Bytes> encodePNG(const Image& image);
// A `width` x `height` picture at scale 1 that the image fills, its shape
// kept: what lies beyond the picture's shape is cut evenly on both sides.
ImagePtr imageFilling(const Image& image, int width, int height);

}  // namespace platform

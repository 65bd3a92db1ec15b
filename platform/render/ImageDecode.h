#pragma once
// Decoding a picture for a cut (the general decoding is Image::withData and
// Image::withDataFitting, platform/ui/Image.h). Safe on any thread.

#include <string>

#include "platform/ui/Image.h"

namespace platform {

// PNG or JPEG bytes decoded scaled down (keeping their shape, never up) to
// the smallest size that still covers `box`: what a picture cut to `box`
// needs, a JPEG scaled in its decoder so its full size is never made.
// Nothing when they cannot be decoded or announce too many pixels.
ImagePtr imageWithDataCovering(const std::string& data, PixelBox box, double scale = 1);

// Whether `data` is a picture the decoders take in size: a PNG or JPEG (or
// another kind they read) whose header, read without decoding anything,
// announces at most Image::maxPixels() pixels.
bool pictureSizeAllowed(const std::string& data);

}  // namespace platform

#pragma once
// PNG pictures of a window, a view or the whole screen.

#include <string>

#include "platform/ui/Image.h"

namespace platform {

class View;

// Writes a PNG of the view (its bounds) at `scale` (0: the screen's scale).
// False when the file cannot be written.
bool writeViewPNG(View& view, const std::string& path, double scale = 0);
// Writes a PNG of every visible window, as the screen shows them.
bool writeScreenPNG(const std::string& path, double scale = 0);
// Writes an image as PNG.
bool writeImagePNG(const Image& image, const std::string& path);
// The PNG bytes of an image (empty when it cannot be encoded).
Bytes encodeImagePNG(const Image& image);

}  // namespace platform

#pragma once
// Small helpers the widgets share: fonts by name, image series by name.

#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace widgets {

// The named font at that size, or the system font of that size when the
// name is not available.
platform::Font fontWithName(const std::string& name, double size);

// The images of the names that exist, in order.
std::vector<platform::ImagePtr> imagesNamed(const std::vector<std::string>& names);

}  // namespace widgets

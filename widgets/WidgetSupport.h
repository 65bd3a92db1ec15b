#pragma once
// Small helpers the widgets share: fonts by name, image series by name,
// plain labels.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class Label;
}

namespace widgets {

// KQUtility's font by name: the named font at that size, or the system font
// of that size when the name is not available.
platform::Font fontWithName(const std::string& name, double size);

// The images of the names that exist, in order.
std::vector<platform::ImagePtr> imagesNamed(const std::vector<std::string>& names);

// A label on a clear background.
std::shared_ptr<platform::Label> makeLabel(const platform::Rect& frame, const std::string& text,
                                           const platform::Font& font, platform::Color color,
                                           platform::TextAlignment alignment);

}  // namespace widgets

#pragma once
// Helpers the widgets and the rows share: greys and plain labels.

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

// The grey of `level` (0 to 255 in each channel).
constexpr platform::Color grey(double level, double alpha = 1) { return platform::Color::white(level / 255.0, alpha); }

// A label on a clear background, left aligned unless told otherwise.
std::shared_ptr<platform::Label> makeLabel(const platform::Rect& frame, const std::string& text,
                                           const platform::Font& font, platform::Color color,
                                           platform::TextAlignment alignment = platform::TextAlignment::Left);

}  // namespace widgets

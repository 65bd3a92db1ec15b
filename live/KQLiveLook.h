#pragma once
// Small helpers the overlays and panels share: plain labels (the widgets'),
// and cutting a text to a number of UTF-16 code units without splitting a
// character.

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "widgets/WidgetSupport.h"

namespace kqlive {

using widgets::makeLabel;

// The text's beginning of at most `units` UTF-16 code units; a character
// that would not fit whole is left out. Malformed bytes count as one unit each.
std::string prefixUtf16(const std::string& text, size_t units);

// Jersey numbers: a number of 3 or more characters shows its first 2.
std::string shortJerseyNumber(const std::string& number);

}  // namespace kqlive

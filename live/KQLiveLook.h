#pragma once
// Small helpers the overlays and panels share: plain labels, colours from
// 0-255 components, and cutting a text to a number of UTF-16 code units
// without splitting a character.

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

namespace kqlive {

inline platform::Color rgb(double r, double g, double b, double alpha = 1) {
    return platform::Color::rgb(r, g, b, alpha);
}

// A one-line label on a clear background.
std::shared_ptr<platform::Label> makeLabel(const platform::Rect& frame, const std::string& text,
                                           const platform::Font& font, platform::Color color,
                                           platform::TextAlignment alignment);

// The text's beginning of at most `units` UTF-16 code units; a character
// that would not fit whole is left out. Malformed bytes count as one unit each.
std::string prefixUtf16(const std::string& text, size_t units);

// Jersey numbers: a number of 3 or more characters shows its first 2.
std::string shortJerseyNumber(const std::string& number);

}  // namespace kqlive

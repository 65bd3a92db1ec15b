#pragma once
// Small drawing and measuring helpers the shell's screens share: the fonts,
// measurements, pictures and checks the shell's layouts are given in, and a
// shorter way to react to a control event.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kqshell {

// Calls `action` on the control's `events`.
inline void onEvent(platform::Control& control, unsigned events, std::function<void()> action) {
    control.addTarget(nullptr, [action = std::move(action)](platform::Control*, unsigned) { action(); }, events);
}

// The named font, or the system font of that size.
inline platform::Font fontWithName(const std::string& name, double size) {
    return platform::Font::namedOrSystem(name, size);
}
inline platform::Font navigationBarTitleFont() { return fontWithName("PingFangSC-Light", 16); }

// The text's bounding size in `font`, wrapped within `maxWidth` (height up to `maxHeight`).
inline platform::Size textSize(const std::string& text, const platform::Font& font, double maxWidth,
                               double maxHeight = 12000) {
    if (text.empty()) return {};
    return platform::TextMeasure::boundingSize(text, font, platform::Size(maxWidth, maxHeight));
}

inline double screenWidth() { return platform::Device::screenSize().width; }
inline double screenHeight() { return platform::Device::screenSize().height; }
inline platform::Rect mainScreenBounds() { return platform::Rect(0, 0, screenWidth(), screenHeight()); }

inline bool isSystemBiggerThenEight() { return platform::Device::systemVersionNumber() >= 8.0; }

// An image 1 point wide and 60 high of one colour.
inline platform::ImagePtr createImageWithColor(platform::Color colour) {
    return platform::Image::withColor(colour, platform::Size(1, 60));
}

// Pictures by name, in order (missing ones left out).
inline std::vector<platform::ImagePtr> images(const std::vector<std::string>& names) {
    std::vector<platform::ImagePtr> out;
    for (const auto& name : names) {
        if (auto image = platform::Image::named(name)) out.push_back(image);
    }
    return out;
}

}  // namespace kqshell

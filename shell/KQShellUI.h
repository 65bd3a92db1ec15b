#pragma once
// Small helpers the shell's screens share on top of KQUtility: measuring in
// the shell's layouts, the screen's size, pictures by name, and a shorter way
// to react to a control event.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Device.h"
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

// The text's bounding size in `font`, wrapped within `maxWidth` (height up to `maxHeight`).
inline platform::Size textSize(const std::string& text, const platform::Font& font, double maxWidth,
                               double maxHeight = 12000) {
    if (text.empty()) return {};
    return platform::TextMeasure::boundingSize(text, font, platform::Size(maxWidth, maxHeight));
}

inline double screenWidth() { return platform::Device::screenSize().width; }
inline double screenHeight() { return platform::Device::screenSize().height; }
inline platform::Rect mainScreenBounds() { return platform::Rect(0, 0, screenWidth(), screenHeight()); }

// Pictures by name, in order (missing ones left out).
inline std::vector<platform::ImagePtr> images(const std::vector<std::string>& names) {
    std::vector<platform::ImagePtr> out;
    for (const auto& name : names) {
        if (auto image = platform::Image::named(name)) out.push_back(image);
    }
    return out;
}

}  // namespace kqshell

#pragma once
// What the events and statistics pages share: the greys and the red of the
// rows, and the text measure they lay themselves out by.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"
#include "widgets/WidgetSupport.h"

namespace platform {
class Label;
class View;
}  // namespace platform

namespace kqevents {

using widgets::grey;
constexpr platform::Color kBackgroundGrey = grey(235);
constexpr platform::Color kDarkText = grey(85);
constexpr platform::Color kLightText = grey(136);
constexpr platform::Color kLineGrey = grey(221);
constexpr platform::Color kHighlightRed = platform::Color::rgb(255, 60, 60);

// The size of a text wrapped at `maxWidth` (0 x 0 for an empty text), by
// KQUtility's measure; recent sizes are kept.
platform::Size textSize(const platform::Font& font, double maxWidth, const std::string& text);

// A new label with that frame, text, font and text colour: the widgets' plain label.
using widgets::makeLabel;

// A plain view filled with a colour.
std::shared_ptr<platform::View> filled(const platform::Rect& frame, platform::Color color);

// A text's integer reading (a leading number; 0 when there is none).
int64_t integerValue(const std::string& text);

}  // namespace kqevents

namespace kqevents {

// Set while code moves the column strips of a box score in step: a strip
// moved that way does not start another pass.
bool& stripSyncActive();

}  // namespace kqevents

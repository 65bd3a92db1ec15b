#pragma once
// Small drawing helpers of the game detail's screens: colours by channel
// values, plain labels, separator lines and the scaled lengths of a layout
// made for a screen 375 points wide.

#include <memory>
#include <string>

#include "platform/core/Device.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "widgets/WidgetSupport.h"

namespace kqdetail {

// A length of the 375-point layout on this screen.
inline double scaled(double length) { return length * platform::Device::screenSize().width / 375.0; }

inline platform::Color rgb(double r, double g, double b, double a = 1) {
    return platform::Color(r / 255.0, g / 255.0, b / 255.0, a);
}

// The widgets' plain label, left aligned unless told otherwise.
using widgets::makeLabel;

// Remote pictures load only from web addresses.
inline bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

inline std::shared_ptr<platform::View> makeView(const platform::Rect& frame, platform::Color color) {
    auto view = std::make_shared<platform::View>(frame);
    view->setBackgroundColor(color);
    return view;
}

}  // namespace kqdetail

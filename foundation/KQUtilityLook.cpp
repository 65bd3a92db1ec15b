// Fonts, colours, drawn pictures, remote pictures and team logos.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/render/ImageLoader.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/VisualEffectView.h"

using platform::Color;
using platform::Font;
using platform::Image;
using platform::ImagePtr;

// The light, regular and navigation bar fonts below all come through here, so a change to this
// lookup reaches them too.
Font KQUtility::fontWithName(const std::string& name, double size) { return Font::namedOrSystem(name, size); }

Font KQUtility::lightSystemFontOfSize(double size) { return fontWithName("PingFangSC-Light", size); }

Font KQUtility::regularSystemFontOfSize(double size) { return fontWithName("PingFangSC-Regular", size); }

Font KQUtility::NavigationBarTitleFont() { return fontWithName("PingFangSC-Light", 16); }

Color KQUtility::navigationBarColor() { return {0.18, 0.18, 0.19, 1}; }

ImagePtr KQUtility::createImageWithColor(Color color) { return Image::withColor(color, {1, 60}); }

std::shared_ptr<platform::View> KQUtility::getLineWithFrame(const platform::Rect& frame) {
    auto line = std::make_shared<platform::View>(frame);
    // Black at a tenth of full opacity, so what lies behind shows through. The caller's frame
    // alone decides how thick the line is and which way it runs.
    line->setBackgroundColor(Color(0, 0, 0, 0.1));
    return line;
}

std::shared_ptr<platform::View> KQUtility::creatBlurEffectWithFrame(const platform::Rect& frame, int style) {
    // Light is the starting value, so style 1 and any number not tested below end up with it.
    platform::BlurEffectStyle blur = platform::BlurEffectStyle::Light;
    if (style == 0) blur = platform::BlurEffectStyle::ExtraLight;
    if (style == 2) blur = platform::BlurEffectStyle::Dark;
    return std::make_shared<platform::VisualEffectView>(blur, frame);
}

std::shared_ptr<platform::ImageView> KQUtility::progressiveImageframe(const platform::Rect& frame,
                                                                      bool isDeepToShallow) {
    auto view = std::make_shared<platform::ImageView>(frame);
    Color deep(0.92, 0.92, 0.92, 1);
    Color shallow(0.92, 0.92, 0.92, 0.2);
    // Both stops are the same grey and differ only in opacity, 1 against 0.2; the flag just swaps
    // their order.
    std::vector<Color> stops = isDeepToShallow ? std::vector<Color>{deep, shallow} : std::vector<Color>{shallow, deep};
    // A frame without area gets no gradient, but the caller still receives a view, never null.
    if (frame.width() > 0 && frame.height() > 0) {
        view->setImage(Image::withGradient(stops, frame.size, /*vertical=*/false));
    }
    return view;
}

// The result is a length, 0.56 of the screen width rounded to a whole number, not a ratio.
// Printing without decimals does the rounding: a width of 414 gives 231.84, then "232", then 232.
double KQUtility::bgTopWHRatio() {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", platform::Device::screenSize().width * 0.56);
    return std::atof(text);
}

// The height of a 16:9 picture across the screen, less 64: a width of 375 gives 210.9375 - 64 =
// 146.9375.
double KQUtility::getContentoffsetY() { return platform::Device::screenSize().width * 9 / 16 - 64; }

bool KQUtility::notLessThanIphone6() {
    auto size = platform::Device::screenSize();
    // The shorter side is tested, so turning the device does not change the answer: 375 x 667 and
    // 667 x 375 both pass.
    return std::min(size.width, size.height) >= 375;
}

bool KQUtility::isSystemBiggerThenEight() { return platform::Device::systemVersionNumber() >= 8.0; }

// Takes six hexadecimal digits, with or without "#" or "0x" and with white space around them.
// "#FF8000" gives red 255/255, green 128/255 and blue 0, fully opaque. A text of the wrong length
// gives the clear colour.
Color KQUtility::colorWithHexString(const std::string& text) {
    std::string s = text;
    // The parameter is unsigned because std::isspace is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // The reverse search stops at the last character that is not a space, and base() points just
    // behind it, so only the trailing space is erased.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    // Upper case comes before the tests below, which look only for "0X" and the digits 'A' to 'F'.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (s.size() < 6) return Color::clear();
    if (s.rfind("0X", 0) == 0) s = s.substr(2);
    if (s.rfind("#", 0) == 0) s = s.substr(1);
    // The length is checked again once the prefix is gone. The reads below at positions 0 to 5
    // rely on exactly six characters.
    if (s.size() != 6) return Color::clear();
    auto component = [&](size_t at) {
        unsigned value = 0;
        for (size_t i = at; i < at + 2; ++i) {
            char c = s[i];
            value *= 16;
            if (c >= '0' && c <= '9') {
                value += c - '0';
            } else if (c >= 'A' && c <= 'F') {
                value += c - 'A' + 10;
            } else {
                return 0.0;  // as a hexadecimal scan that stops there
            }
        }
        return value / 255.0;
    };
    return {component(0), component(2), component(4), 1};
}

void KQUtility::setImageForImageView(const std::shared_ptr<platform::ImageView>& view, const std::string& url,
                                     const std::string& placeholderImageName, const std::string& errorImageName) {
    if (!view) return;
    // The callback holds the view weakly, so a slow load does not keep a closed screen's view
    // alive. If the view is gone by then, the error picture is dropped.
    std::weak_ptr<platform::ImageView> weak = view;
    platform::ImageLoader::shared().setImage(view, url, Image::named(placeholderImageName),
                                             [weak, errorImageName](ImagePtr, const auto& error, const auto&) {
                                                 if (!error) return;
                                                 if (auto v = weak.lock()) v->setImage(Image::named(errorImageName));
                                             });
}

void KQUtility::setImageForButton(const std::shared_ptr<platform::Button>& button, const std::string& url,
                                  const std::string& placeholderImageName, const std::string& errorImageName) {
    // Works as for the image view above, but sets the background picture, and only for the normal
    // state.
    if (!button) return;
    std::weak_ptr<platform::Button> weak = button;
    platform::ImageLoader::shared().setBackgroundImage(
        button, url, platform::ControlStateNormal, Image::named(placeholderImageName),
        [weak, errorImageName](ImagePtr, const auto& error, const auto&) {
            if (!error) return;
            if (auto b = weak.lock()) b->setBackgroundImage(Image::named(errorImageName), platform::ControlStateNormal);
        });
}

void KQUtility::setTeamIconImage(const std::shared_ptr<platform::ImageView>& view, const std::string& logoUrl,
                                 bool isBig, bool isHostTeam, bool isSingleTeam) {
    if (!view) return;
    const char* size = isBig ? "_140.png" : "_80.png";
    // The single-team flag wins over the host flag. A small picture is "default_80.png" for a
    // single team, "2_80.png" for the host and "8_80.png" for the guest.
    std::string side = std::string(isSingleTeam ? "default" : isHostTeam ? "2" : "8") + size;
    // While the logo loads the neutral picture shows; the side's own picture comes only after an
    // error.
    std::string placeholder = std::string("default") + size;
    // Without an address no load is started, and the side's picture is set at once.
    if (logoUrl.empty()) {
        view->setImage(Image::named(side));
        return;
    }
    std::string address = logoUrl;
    if (isBig && address.find("default_logo1") != std::string::npos) {
        // The service's default logo has a big variant beside it.
        size_t png = address.find(".png");
        address = address.substr(0, png) + "_140@2x.png";
    }
    std::weak_ptr<platform::ImageView> weak = view;
    platform::ImageLoader::shared().setImage(view, address, Image::named(placeholder),
                                             [weak, side](ImagePtr, const auto& error, const auto&) {
                                                 if (!error) return;
                                                 if (auto v = weak.lock()) v->setImage(Image::named(side));
                                             });
}

#pragma once
// The live player's quality menu: "超清", "高清" and "标清" one under the
// other on a dark panel by the top bar's right end, hidden until the top
// bar's quality button opens it. The chosen quality is red, the others grey.

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class View;
}  // namespace platform

class KQLiveQualityMenu {
public:
    // The qualities, in the menu's order.
    static constexpr const char* kHigh = "超清";
    static constexpr const char* kLow = "高清";
    static constexpr const char* kFluency = "标清";

    // The menu for a screen whose longer side is `longSide`; "超清" starts red
    // on Wi-Fi or mobile data (`networkStatus` 1 or 2). `chosen` hears a tap
    // on a quality's button, with its quality.
    KQLiveQualityMenu(double longSide, int networkStatus, std::function<void(const std::string& quality)> chosen);

    const std::shared_ptr<platform::View>& view() const { return view_; }
    // `quality`'s button red, the other qualities grey.
    void markChosen(const std::string& quality);

private:
    std::shared_ptr<platform::View> view_;
    std::array<std::shared_ptr<platform::Button>, 3> buttons_;
};

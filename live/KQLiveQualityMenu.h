#pragma once
// The live player's quality menu: "超清", "高清" and "标清" one under the
// other on a dark panel by the top bar's right end, hidden until the top
// bar's quality button opens it. The chosen quality is red, the others grey.

#include <array>
#include <functional>
#include <memory>

namespace platform {
class Button;
class View;
}  // namespace platform

class KQLiveQualityMenu {
public:
    // The qualities and the tags of their buttons.
    static constexpr const char* kHigh = "超清";
    static constexpr const char* kLow = "高清";
    static constexpr const char* kFluency = "标清";
    static constexpr int kHighTag = 7008;
    static constexpr int kLowTag = 7009;
    static constexpr int kFluencyTag = 7010;

    // The menu for a screen whose longer side is `longSide`; "超清" starts red
    // on Wi-Fi or mobile data (`networkStatus` 1 or 2). `chosen` hears a tap
    // on a quality's button.
    KQLiveQualityMenu(double longSide, int networkStatus, std::function<void(platform::Button*)> chosen);

    const std::shared_ptr<platform::View>& view() const { return view_; }
    // `button` red, the other qualities grey.
    void markChosen(platform::Button* button);

private:
    std::shared_ptr<platform::View> view_;
    std::array<std::shared_ptr<platform::Button>, 3> buttons_;
};

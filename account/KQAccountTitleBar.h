#pragma once
// The title bar the account screens draw themselves: a bar 64 points high in
// the title-bar colour (or black), the title centred in white below the
// 20-point status area, and a left button (an image or a text).

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Color.h"

namespace platform {
class Button;
class Label;
class View;
}  // namespace platform

class KQAccountTitleBar {
public:
    // Builds the bar on `view`; `leftImage` or else `leftTitle` on the button.
    static KQAccountTitleBar make(const std::shared_ptr<platform::View>& view, const std::string& title,
                                  const std::string& leftImage, const std::string& leftTitle,
                                  platform::Color background, std::function<void()> leftPressed);
    // Sets the three frames again (every layout pass); nothing before the
    // bar is made.
    void layout(double viewWidth) const;

private:
    std::shared_ptr<platform::View> titleBgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> leftItem_;
};

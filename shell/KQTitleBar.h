#pragma once
// A bar with a centred white title and a back button at its left end.
//
// The screens' navigation bar is `navigationBar`: 64 points high across the
// screen in the navigation colour, the title in the navigation font in
// `titleFrame` and the back button ("icon_back.png") in `backFrame`, both
// where the screen puts them (they stay there at layout).

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class KQTitleBar : public platform::View {
public:
    KQTitleBar(const platform::Rect& frame, const std::string& title, std::function<void()> leftItemPressed,
               std::function<void()> rightItemPressed);
    // Makes the bar with its label and button in place.
    static std::shared_ptr<KQTitleBar> create(const platform::Rect& frame, const std::string& title,
                                              std::function<void()> leftItemPressed,
                                              std::function<void()> rightItemPressed);
    static std::shared_ptr<KQTitleBar> navigationBar(double width, const std::string& title,
                                                     const platform::Rect& titleFrame, const platform::Rect& backFrame,
                                                     std::function<void()> backPressed);
    void constructInterface();
    void layoutSubviews() override;
    void leftButtonPressed();

    std::string title;
    std::function<void()> leftItemHandler;
    std::function<void()> rightItemHandler;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Button> leftItem;
    platform::Json textAttri;

private:
    bool constructed_ = false;
    // The title and button keep the frames they were given.
    bool placed_ = false;
};

#pragma once
// The personal tab's sport button in its title bar: the current sport's name
// and an arrow that points down while the sport drop-down is closed and up
// while it is open (the tab sets the arrow).

#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class KQSportSelectButton : public platform::Button {
public:
    // The button at (0, 30), 75 x 30, for a sport type.
    static std::shared_ptr<KQSportSelectButton> initWithSportType(const std::string& sportType);

    // "足球" for "football", "篮球" for "basketball", "其它" for any other type.
    static std::string sportName(const std::string& sportType);

    // Shows an arrow picture ("arrow_downward.png" or "arrow_upward.png").
    void setArrow(const std::string& imageName);

    std::string typeName() const override { return "KQSportSelectButton"; }

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    std::shared_ptr<const platform::ImageView> arrowImageView() const { return arrowImageView_; }

private:
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::ImageView> arrowImageView_;
};

/*
 * Builds a title-bar button from a text label and an arrow picture. The factory creates both
 * subviews and keeps them in members, so that setArrow can later swap the picture without
 * rebuilding the button. The name is looked up once, when the button is made.
 */
#include "personal/KQSportSelectButton.h"

#include "foundation/KQUtility.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KQSportSelectButton> KQSportSelectButton::initWithSportType(const std::string& sportType) {
    auto button = std::make_shared<KQSportSelectButton>();
    button->setFrame(Rect(0, 30, 75, 30));
    // The label spans x 15 to 45 and the arrow 47 to 62, leaving a 2-point gap.
    button->nameLabel_ = std::make_shared<Label>(Rect(15, 5, 30, 20));
    button->nameLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    button->nameLabel_->setTextColor(Color::rgb(187, 187, 187));
    button->nameLabel_->setText(sportName(sportType));
    button->addSubview(button->nameLabel_);
    button->arrowImageView_ = std::make_shared<ImageView>(Rect(47, 7.5, 15, 15));
    button->arrowImageView_->setImage(Image::named("arrow_downward.png"));
    button->addSubview(button->arrowImageView_);
    return button;
}

std::string KQSportSelectButton::sportName(const std::string& sportType) {
    if (sportType == "football") return "足球";
    if (sportType == "basketball") return "篮球";
    return "其它";
}

void KQSportSelectButton::setArrow(const std::string& imageName) {
    // A button made without the factory has no arrow view yet.
    if (arrowImageView_) arrowImageView_->setImage(Image::named(imageName));
}

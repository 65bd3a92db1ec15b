#include "venues/KQCityTableViewCell.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

KQCityTableViewCell::KQCityTableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier, bool underLine)
    : TableViewCell(style, reuseIdentifier), needUnderLine(underLine) {
    const double W = Device::screenSize().width;
    const double rowHeight = 40;
    setBackgroundColor(Color(0.9216, 0.9216, 0.9216, 1));
    contentTextLabel = std::make_shared<Label>(Rect(13, 0, 200, rowHeight));
    contentTextLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 14));
    contentTextLabel->setTextColor(Color(0.3333, 0.3333, 0.3333, 1));
    contentTextLabel->setBackgroundColor(Color::clear());
    contentView()->addSubview(contentTextLabel);
    markSelectedImageView = std::make_shared<ImageView>(Rect(W - 37, 9, 22, 22));
    contentView()->addSubview(markSelectedImageView);
    if (needUnderLine) contentView()->addSubview(KQUtility::getLineWithFrame(Rect(0, 39.5, W, 0.5)));
}

void KQCityTableViewCell::setTitleString(const std::string& title) { contentTextLabel->setText(title); }

void KQCityTableViewCell::setChosen(bool chosen) {
    markSelectedImageView->setImage(chosen ? Image::named("icon_selected") : nullptr);
}

bool KQCityTableViewCell::isChosen() const { return markSelectedImageView->image() != nullptr; }

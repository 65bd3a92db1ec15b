/*
 * Builds a 40-point row with the city name at the left and a tick image at the right. The row has
 * no knowledge of which city is stored: the picker sets its text and tick each time it hands the
 * row out, which matters because rows are reused.
 */
#include "venues/KQCityTableViewCell.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

KQCityTableViewCell::KQCityTableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier, bool underLine)
    : TableViewCell(style, reuseIdentifier), needUnderLine_(underLine) {
    const double W = Device::screenSize().width;
    const double rowHeight = 40;
    setBackgroundColor(Color(0.9216, 0.9216, 0.9216, 1));
    contentTextLabel_ = std::make_shared<Label>(Rect(13, 0, 200, rowHeight));
    contentTextLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 14));
    contentTextLabel_->setTextColor(Color(0.3333, 0.3333, 0.3333, 1));
    contentTextLabel_->setBackgroundColor(Color::clear());
    contentView()->addSubview(contentTextLabel_);
    // The 22-point tick is centred in the row, as (40 - 22) / 2 = 9, and ends 15 points from the
    // right edge.
    markSelectedImageView_ = std::make_shared<ImageView>(Rect(W - 37, 9, 22, 22));
    contentView()->addSubview(markSelectedImageView_);
    if (needUnderLine_) contentView()->addSubview(KQUtility::getLineWithFrame(Rect(0, 39.5, W, 0.5)));
}

void KQCityTableViewCell::setTitleString(const std::string& title) { contentTextLabel_->setText(title); }

void KQCityTableViewCell::setChosen(bool chosen) {
    markSelectedImageView_->setImage(chosen ? Image::named("icon_selected") : nullptr);
}

// The image itself is the state; there is no separate flag to keep in step.
bool KQCityTableViewCell::isChosen() const { return markSelectedImageView_->image() != nullptr; }

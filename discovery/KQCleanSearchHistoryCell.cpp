/*
 * Builds a clear table row holding one rounded, translucent button; the constructor does all the
 * layout, so clearButton() is ready for the owner's action once the row exists.
 */
#include "discovery/KQCleanSearchHistoryCell.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

KQCleanSearchHistoryCell::KQCleanSearchHistoryCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    creatUI();
}

void KQCleanSearchHistoryCell::creatUI() {
    setBackgroundColor(Color::clear());
    const double width = Device::screenSize().width;
    const double contentHeight = 44;
    // The frame comes from the screen width and a fixed height of 44, not the row's own size: at
    // width 375 the button starts at x 97.5 and y 5.
    clearButton_ = std::make_shared<Button>(Rect((width - 180) / 2, (contentHeight - 35) / 2 + 0.5, 180, 35));
    clearButton_->setTitle("清除历史记录");
    clearButton_->setTitleColor(Color(85 / 255.0, 85 / 255.0, 85 / 255.0, 1));
    clearButton_->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Regular", 13));
    clearButton_->setBackgroundColor(Color(1, 1, 1, 0.2));
    clearButton_->layer()->setBorderWidth(0.5);
    clearButton_->layer()->setBorderColor(Color(151 / 255.0, 151 / 255.0, 151 / 255.0, 1));
    clearButton_->layer()->setCornerRadius(4);
    clearButton_->setClipsToBounds(true);
    contentView()->addSubview(clearButton_);
}

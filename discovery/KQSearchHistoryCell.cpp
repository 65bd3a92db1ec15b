/*
 * Builds the row's two views in code and drops them again before each rebuild, so that a reused
 * cell does not pile up old labels and lines.
 */
#include "discovery/KQSearchHistoryCell.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Label.h"

using namespace platform;

void KQSearchHistoryCell::cleanView() {
    if (searchTitleLabel_) searchTitleLabel_->removeFromSuperview();
    if (borderLine_) borderLine_->removeFromSuperview();
    searchTitleLabel_.reset();
    borderLine_.reset();
}

void KQSearchHistoryCell::createUI(const IndexPath&) {
    cleanView();
    const double width = Device::screenSize().width;
    // The layout counts on a row 44 high, whatever the cell's real height: the line takes the last
    // half point, from 43.5 to 44.
    const double height = 44;
    setBackgroundColor(Color(0, 0, 0, 0.01));
    searchTitleLabel_ = std::make_shared<Label>(Rect(15, 0.5, width - 30, height - 0.5));
    searchTitleLabel_->setTextAlignment(TextAlignment::Left);
    searchTitleLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    searchTitleLabel_->setTextColor(Color(85 / 255.0, 85 / 255.0, 85 / 255.0, 1));
    contentView()->addSubview(searchTitleLabel_);
    borderLine_ = std::make_shared<View>(Rect(0, height - 0.5, width, 0.5));
    borderLine_->setBackgroundColor(Color(206 / 255.0, 206 / 255.0, 206 / 255.0, 1));
    contentView()->addSubview(borderLine_);
}

// Text given before createUI, or after cleanView, is dropped, because there is no label to hold
// it.
void KQSearchHistoryCell::setTitle(const std::string& title) {
    if (searchTitleLabel_) searchTitleLabel_->setText(title);
}

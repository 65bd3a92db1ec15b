#include "discovery/KQSearchHistoryCell.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Label.h"

using namespace platform;

void KQSearchHistoryCell::cleanView() {
    if (searchTitleLabel) searchTitleLabel->removeFromSuperview();
    if (borderLine) borderLine->removeFromSuperview();
    searchTitleLabel.reset();
    borderLine.reset();
}

void KQSearchHistoryCell::createUI(const IndexPath&) {
    cleanView();
    const double width = Device::screenSize().width;
    const double height = 44;
    setBackgroundColor(Color(0, 0, 0, 0.01));
    searchTitleLabel = std::make_shared<Label>(Rect(15, 0.5, width - 30, height - 0.5));
    searchTitleLabel->setTextAlignment(TextAlignment::Left);
    searchTitleLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
    searchTitleLabel->setTextColor(Color(85 / 255.0, 85 / 255.0, 85 / 255.0, 1));
    contentView()->addSubview(searchTitleLabel);
    borderLine = std::make_shared<View>(Rect(0, height - 0.5, width, 0.5));
    borderLine->setBackgroundColor(Color(206 / 255.0, 206 / 255.0, 206 / 255.0, 1));
    contentView()->addSubview(borderLine);
}

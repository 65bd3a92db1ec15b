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
    clearButton = std::make_shared<Button>(Rect((width - 180) / 2, (contentHeight - 35) / 2 + 0.5, 180, 35));
    clearButton->setTitle("清除历史记录");
    clearButton->setTitleColor(Color(85 / 255.0, 85 / 255.0, 85 / 255.0, 1));
    clearButton->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Regular", 13));
    clearButton->setBackgroundColor(Color(1, 1, 1, 0.2));
    clearButton->layer()->setBorderWidth(0.5);
    clearButton->layer()->setBorderColor(Color(151 / 255.0, 151 / 255.0, 151 / 255.0, 1));
    clearButton->layer()->setCornerRadius(4);
    clearButton->setClipsToBounds(true);
    contentView()->addSubview(clearButton);
}

/*
 * Builds a table row that shows a fixed heading on black: creatHeader makes a label and puts it in
 * the cell's content view, and removeHeader takes it out again.
 */
#include "replay/KQRecoderHeaderViewCell.h"

#include "platform/core/Device.h"
#include "platform/ui/Label.h"

KQRecoderHeaderViewCell::KQRecoderHeaderViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier) {}

void KQRecoderHeaderViewCell::creatHeader() {
    // A second call on the same cell would otherwise stack a new label over the old one.
    removeHeader();
    const double W = platform::Device::screenSize().width;
    headerLabel_ = std::make_shared<platform::Label>(platform::Rect(15, 0, W - 30, 50));
    headerLabel_->setText("相关视频");
    headerLabel_->setFont(platform::Font::systemFont(16));
    headerLabel_->setTextColor(platform::Color::rgb(204, 204, 204));
    headerLabel_->setTextAlignment(platform::TextAlignment::Left);
    contentView()->addSubview(headerLabel_);
    setBackgroundColor(platform::Color::black());
}

void KQRecoderHeaderViewCell::removeHeader() {
    if (headerLabel_) headerLabel_->removeFromSuperview();
}

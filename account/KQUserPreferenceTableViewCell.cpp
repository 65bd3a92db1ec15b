/*
 * Lays out one 44-point list row, a title with a hairline under it, and turns off the selection
 * highlight.
 */
#include "account/KQUserPreferenceTableViewCell.h"

#include "platform/core/Device.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Rect;

KQUserPreferenceTableViewCell::KQUserPreferenceTableViewCell() {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

// Each call adds a new label and line without removing earlier ones, so call it once per cell.
void KQUserPreferenceTableViewCell::createContentView(const std::string& title) {
    double W = platform::Device::screenSize().width;
    auto label = std::make_shared<platform::Label>(Rect(10, 0, 0.6 * W, 44));
    label->setText(title);
    label->setFont(platform::Font::systemFont(16));
    label->setTextColor(Color::rgb(51, 51, 51));
    contentView()->addSubview(label);
    // At 43.5 with a height of 0.5, the line ends exactly at the row's lower edge, 44.
    auto line = std::make_shared<platform::View>(Rect(10, 43.5, W - 10, 0.5));
    line->setBackgroundColor(Color::rgb(240, 240, 240));
    contentView()->addSubview(line);
}

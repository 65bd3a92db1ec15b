/*
 * Builds the guest row in one pass from three texts. Each call adds new views to the content view
 * and takes nothing away, so a cell is to be filled once; the kept pointers follow the last call.
 */
#include "personal/KQMyNologinCell.h"

#include "platform/core/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

void KQMyNologinCell::createViewWith(const std::vector<std::string>& list, const IndexPath& indexPath) {
    const double W = Device::screenSize().width;
    // Reading past the end of the list gives an empty name, which `named` turns into no image, so
    // a short list needs no check by the caller.
    auto item = [&](size_t i) { return i < list.size() ? list[i] : std::string(); };
    auto named = [](const std::string& name) { return name.empty() ? nullptr : Image::named(name); };
    if (indexPath.row == 0 || indexPath.row == 1) {
        auto band = std::make_shared<View>(Rect(0, 44, W, 10));
        band->setBackgroundColor(Color::white(0.94));
        contentView()->addSubview(band);
    }
    leftImageView_ = std::make_shared<ImageView>(Rect(10, 10, 24, 24));
    leftImageView_->setImage(named(item(0)));
    contentView()->addSubview(leftImageView_);
    middleLabel_ = std::make_shared<Label>(Rect(42, 0, 100, 44));
    middleLabel_->setFont(Font::systemFont(16));
    middleLabel_->setText(item(1));
    contentView()->addSubview(middleLabel_);
    // The top 15.4 centres the 13.2-point icon in the 44-point row: (44 - 13.2) / 2.
    rightImageView_ = std::make_shared<ImageView>(Rect(W - 10 - 13.2, 15.4, 13.2, 13.2));
    rightImageView_->setImage(named(item(2)));
    contentView()->addSubview(rightImageView_);
    auto separator = std::make_shared<View>(Rect(10, 43.5, W - 10, 0.5));
    separator->setBackgroundColor(Color::white(0.96));
    contentView()->addSubview(separator);
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

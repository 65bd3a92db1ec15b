/*
 * Draws a dark row with a thin border and an image view that setChosen fills or empties.
 */
#include "widgets/KQDropListViewCell.h"

#include "platform/ui/ImageView.h"

using namespace platform;

KQDropListViewCell::KQDropListViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(Color::rgb(17, 17, 17, 1));
    layer()->setBorderWidth(0.5);
    layer()->setBorderColor(Color::white().withAlpha(0.05));
    markSelectedImageView_ = std::make_shared<ImageView>();
    contentView()->addSubview(markSelectedImageView_);
}

void KQDropListViewCell::setChosen(bool chosen) {
    // A null image clears the mark, so the view itself can stay in place.
    markSelectedImageView_->setImage(chosen ? Image::named("chosen.png") : nullptr);
}

void KQDropListViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    Rect content = contentView()->frame();
    // Leaves 20 free on the right: content 320 by 44 puts the mark at x 278, y 11.
    markSelectedImageView_->setFrame(Rect(content.width() - 22 - 20, (content.height() - 22) / 2, 22, 22));
}

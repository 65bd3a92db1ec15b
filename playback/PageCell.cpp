/*
 * Builds a view from a picture and a white centred label on top of it, and keeps both stretched
 * over the whole cell at each layout.
 */
#include "playback/PageCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<PageCell> PageCell::initWithFrame(const platform::Rect& frame, const std::optional<std::string>& title,
                                                  platform::ImagePtr bgImg) {
    auto cell = std::make_shared<PageCell>();
    cell->setFrame(frame);
    cell->bgImgView = std::make_shared<platform::ImageView>();
    cell->bgImgView->setImage(std::move(bgImg));
    cell->addSubview(cell->bgImgView);
    cell->titleLabel = std::make_shared<platform::Label>();
    cell->titleLabel->setTextColor(platform::Color(1, 1, 1, 1));
    cell->titleLabel->setTextAlignment(platform::TextAlignment::Center);
    // Without a title the label is still created, so changeTitle works on such a cell later.
    if (title) cell->titleLabel->setText(*title);
    cell->addSubview(cell->titleLabel);
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    return cell;
}

void PageCell::changeTitle(const std::string& title) { titleLabel->setText(title); }

void PageCell::changeBgImg(platform::ImagePtr image) {
    bgImgView->setImage(std::move(image));
    setNeedsLayout();
    layoutIfNeeded();
}

void PageCell::layoutSubviews() {
    platform::Rect all{0, 0, frame().width(), frame().height()};
    // The children may be null here: initWithFrame sets the cell's frame before it creates them,
    // and a layout could run in between.
    if (bgImgView) bgImgView->setFrame(all);
    if (titleLabel) titleLabel->setFrame(all);
}

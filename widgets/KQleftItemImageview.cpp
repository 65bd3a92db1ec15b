/*
 * Builds the item complete in one static call: both icon views get fixed frames in the item's own
 * coordinates, stay reachable through its public members and become its subviews, while the
 * background is the item's own image.
 */
#include "widgets/KQleftItemImageview.h"

using namespace platform;

std::shared_ptr<KQleftItemImageview> KQleftItemImageview::initTheLeftView() {
    auto item = std::make_shared<KQleftItemImageview>();
    item->setFrame(Rect(10, 24, 69, 30));
    item->setBackgroundColor(Color::clear());
    item->setImage(Image::named("selectbg1.png"));
    item->leftImageView = std::make_shared<ImageView>(Rect(2, 4, 22, 22));
    item->leftImageView->setImage(Image::named("篮球.png"));
    item->rightImageView = std::make_shared<ImageView>(Rect(45, 4, 15, 20));
    item->rightImageView->setImage(Image::named("selectarrow.png"));
    item->addSubview(item->leftImageView);
    item->addSubview(item->rightImageView);
    return item;
}

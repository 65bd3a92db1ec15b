/*
 * Builds the sport strip and keeps its marks in step with the last choice. Buttons, icons and
 * names are tied together by tags: for index i they are 100 + i, 200 + i and 300 + i, and the same
 * i picks the texts and pictures. The listener is held weakly and told about a choice or a
 * closing; on a choice the view stays until the listener removes it.
 */
#include "personal/KQMyVCSportSelectView.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {
const Color kSelected = Color::rgb(255, 60, 60);
const Color kNormal = Color::rgb(85, 85, 85);
}  // namespace

// Spreads three 50-point buttons between margins of 40. At width 375 the gap is (375 - 230) / 2 =
// 72.5, so x is 40, 162.5 and 285, and the last button ends at 335.
double KQMyVCSportSelectView::buttonX(double width, int index) {
    const double gap = (width - 80 - 150) / 2;
    return 40 + (gap + 50) * index;
}

std::shared_ptr<KQMyVCSportSelectView> KQMyVCSportSelectView::initSportSelectView() {
    const auto screen = Device::screenSize();
    auto menu = std::make_shared<KQMyVCSportSelectView>();
    menu->setFrame(Rect(0, 64, screen.width, screen.height - 64));
    menu->setBackgroundColor(Color(0, 0, 0, 0.6));
    menu->scView_ = std::make_shared<ScrollView>(Rect(0, 0, screen.width, 0));
    menu->scView_->setBackgroundColor(Color::rgb(238, 238, 238));
    // The strip starts 0 high with its buttons already inside; without clipping they would show
    // before it is opened.
    menu->scView_->setClipsToBounds(true);
    menu->addSubview(menu->scView_);
    menu->sportType_ = KQUtility::getCurrentSportType();
    menu->textArray_ = {"篮球", "足球", "其它"};
    menu->imageArray_ = {"basketball_off_52.png", "football_off_52.png", "other_off_52.png"};
    menu->selectImageArray_ = {"basketball_on_52.png", "football_on_52.png", "other_on_52.png"};
    // The buttons belong to the menu, so a strong capture in their actions would keep the menu
    // alive for good.
    std::weak_ptr<KQMyVCSportSelectView> weak = menu;
    for (int i = 0; i < 3; ++i) {
        auto button = std::make_shared<Button>(Rect(buttonX(screen.width, i), 20, 50, 50));
        button->setTag(100 + i);
        button->addTarget(
            menu.get(),
            [weak](Control* sender, unsigned) {
                if (auto self = weak.lock()) self->select(dynamic_cast<Button*>(sender));
            },
            ControlEventTouchUpInside);
        auto icon = std::make_shared<ImageView>(Rect(12.5, 0, 25, 25));
        icon->setImage(Image::named(menu->imageArray_[i]));
        icon->setTag(200 + i);
        button->addSubview(icon);
        auto name = std::make_shared<Label>(Rect(0, 30, 50, 20));
        name->setText(menu->textArray_[i]);
        name->setFont(KQUtility::fontWithName("PingFangSC-Regular", 13));
        name->setTextAlignment(TextAlignment::Center);
        name->setTag(300 + i);
        button->addSubview(name);
        menu->scView_->addSubview(button);
    }
    const int current = menu->sportType_ == "basketball" ? 0 : menu->sportType_ == "football" ? 1 : 2;
    if (auto icon = std::dynamic_pointer_cast<ImageView>(menu->scView_->viewWithTag(200 + current)))
        icon->setImage(Image::named(menu->selectImageArray_[current]));
    if (auto name = std::dynamic_pointer_cast<Label>(menu->scView_->viewWithTag(300 + current)))
        name->setTextColor(kSelected);
    return menu;
}

void KQMyVCSportSelectView::mark(int index) {
    for (int i = 0; i < 3; ++i) {
        if (auto icon = std::dynamic_pointer_cast<ImageView>(scView_->viewWithTag(200 + i)))
            icon->setImage(Image::named(i == index ? selectImageArray_[i] : imageArray_[i]));
        if (auto name = std::dynamic_pointer_cast<Label>(scView_->viewWithTag(300 + i)))
            name->setTextColor(i == index ? kSelected : kNormal);
    }
}

// The mark and the kept sport are set before the listener is called, so it finds the view up to
// date.
void KQMyVCSportSelectView::select(Button* button) {
    if (!button) return;
    const int tag = button->tag();
    if (tag >= 100 && tag <= 102) mark(tag - 100);
    sportType_ = tag == 100 ? "basketball" : tag == 101 ? "football" : "other";
    // The drop-down stays; the listener closes it.
    if (auto listener = delegate.lock()) listener->selectSport(sportType_);
}

void KQMyVCSportSelectView::touchesBegan(const TouchSet&, const Event*) {
    // Both animation blocks hold the view, so it lives until the strip has closed even if its
    // other owners let go. The listener is told before the view leaves its parent.
    auto self = std::static_pointer_cast<KQMyVCSportSelectView>(shared_from_this());
    const double width = Device::screenSize().width;
    View::animate(
        kAnimation, [self, width] { self->scView_->setFrame(Rect(0, 0, width, 0)); },
        [self](bool) {
            if (auto listener = self->delegate.lock()) listener->removeSportSelectView();
            self->removeFromSuperview();
        });
}

// The live player's quality menu.

#include "live/KQLiveQualityMenu.h"

#include "foundation/KQUtility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
const Color kQualityGrey = Color::rgb(136, 136, 136);
}  // namespace

KQLiveQualityMenu::KQLiveQualityMenu(double L, int status, std::function<void(Button*)> chosen) {
    view_ = std::make_shared<View>(Rect(L - 105, 44, 80, 132));
    if (KQUtility::isSystemBiggerThenEight()) {
        view_->addSubview(KQUtility::creatBlurEffectWithFrame(Rect(0, 0, L, 132), 1));
        auto shade = std::make_shared<View>(Rect(0, 0, L, 132));
        shade->setBackgroundColor(Color(0, 0, 0, 0.55));
        view_->addSubview(shade);
    } else {
        auto shade = std::make_shared<View>(Rect(0, 0, L, 132));
        shade->setBackgroundColor(Color(4 / 255.0, 4 / 255.0, 4 / 255.0, 0.75));
        view_->addSubview(shade);
    }
    view_->setBackgroundColor(Color::black());
    view_->setHidden(true);
    view_->setAlpha(0.8);
    view_->setClipsToBounds(true);
    const char* titles[] = {kHigh, kLow, kFluency};
    for (int i = 0; i < 3; ++i) {
        auto button = std::make_shared<Button>(Rect(0, 44.0 * i, 80, 44));
        button->setTitle(titles[i]);
        button->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
        button->setTitleColor(i == 0 && (status == 2 || status == 1) ? Color::red() : kQualityGrey);
        button->setTag(kHighTag + i);
        button->addTarget(
            this, [chosen](Control* sender, unsigned) { chosen(dynamic_cast<Button*>(sender)); },
            ControlEventTouchUpInside);
        view_->addSubview(button);
    }
}

void KQLiveQualityMenu::markChosen(Button* button) {
    for (int tag = kHighTag; tag <= kFluencyTag; ++tag)
        if (auto b = std::dynamic_pointer_cast<Button>(view_->viewWithTag(tag))) b->setTitleColor(kQualityGrey);
    button->setTitleColor(Color::red());
}

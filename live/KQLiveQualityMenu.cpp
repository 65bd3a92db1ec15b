// The live player's quality menu.

#include "live/KQLiveQualityMenu.h"

#include "foundation/KQUtility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "widgets/KQPlayerControlPanels.h"

using namespace platform;

namespace {
const Color kQualityGrey = Color::rgb(136, 136, 136);
}  // namespace

KQLiveQualityMenu::KQLiveQualityMenu(double L, int status, std::function<void(const std::string&)> chosen) {
    // The height of 132 is three rows of 44, so another quality needs a taller panel as well as a
    // larger array. For a longer side of 667 the panel spans x 562 to 642, 25 short of the edge.
    view_ = KQPlayerControlPanels::shadedView(Rect(L - 105, 44, 80, 132), L, 132);
    view_->setBackgroundColor(Color::black());
    view_->setHidden(true);
    view_->setAlpha(0.8);
    view_->setClipsToBounds(true);
    const char* titles[] = {kHigh, kLow, kFluency};
    for (int i = 0; i < 3; ++i) {
        auto button = std::make_shared<Button>(Rect(0, 44.0 * i, 80, 44));
        button->setTitle(titles[i]);
        button->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Light", 15));
        // Only the first row can start red; under any other status all three stay grey until
        // markChosen is called.
        button->setTitleColor(i == 0 && (status == 2 || status == 1) ? Color::red() : kQualityGrey);
        button->addTarget(
            this, [chosen, quality = std::string(titles[i])](Control*, unsigned) { chosen(quality); },
            ControlEventTouchUpInside);
        view_->addSubview(button);
        buttons_[i] = button;
    }
}

void KQLiveQualityMenu::markChosen(const std::string& quality) {
    // Buttons are matched by their title, so `quality` must be exactly one of the menu's texts;
    // anything else turns all of them grey.
    for (const auto& b : buttons_)
        b->setTitleColor(b->titleForState(ControlStateNormal) == quality ? Color::red() : kQualityGrey);
}

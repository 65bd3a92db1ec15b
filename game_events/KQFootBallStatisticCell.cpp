/*
 * Builds one statistics row from scratch on each setContentText call: old subviews go, three
 * labels are placed, then two bars sized by barLengths. Both sides are laid out symmetrically from
 * the screen's centre.
 */
#include "game_events/KQFootBallStatisticCell.h"

#include <cstdlib>

#include "foundation/KQUtility.h"
#include "game_events/KQEventsLook.h"
#include "rows/leagues/KQTrapezoidView.h"
#include "platform/core/Device.h"
#include "platform/ui/Label.h"

using namespace platform;
using namespace kqevents;

KQFootBallStatisticCell::Bars KQFootBallStatisticCell::barLengths(const std::string& leftText,
                                                                  const std::string& rightText, double W) {
    // The longest bar: half the screen less half the name label (18), the gap (11) and 52.5 for
    // the count label and margin. On a 375 wide screen that is 106.
    const double L = W / 2 - 18 - 52.5 - 11;
    const int64_t a = integerValue(leftText), b = integerValue(rightText);
    // A zero side gets a stub 3 long, and returning here also keeps 0 / 0 out of the division
    // below.
    if (a == 0 && b == 0) return {3, 3};
    if (a == 0) return {3, L};
    if (b == 0) return {L, 3};
    const float fa = std::strtof(leftText.c_str(), nullptr), fb = std::strtof(rightText.c_str(), nullptr);
    // Counts 6 and 2 with L = 106 give 79.5 and 26.5, which add up to L again.
    return {static_cast<float>(fa / (fa + fb)) * L, static_cast<float>(fb / (fb + fa)) * L};
}

void KQFootBallStatisticCell::clearCell() {
    auto subviews = contentView()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
}

void KQFootBallStatisticCell::setContentText(const std::string& leftText, Color leftColor,
                                             const std::string& centerString, const std::string& rightString,
                                             Color rightColor) {
    // A reused cell still holds its former labels and bars, which would otherwise stay beneath the
    // new ones.
    clearCell();
    const double W = platform::Device::screenSize().width;
    // The count font is asked for by name without the system fallback; the
    // labels keep their own font when it is missing.
    const auto miso = Font::named("Miso-Light", 18);

    leftLabel_ = std::make_shared<Label>(Rect(15, 10, 30, 19.5));
    leftLabel_->setTextColor(kDarkText);
    leftLabel_->setTextAlignment(TextAlignment::Left);
    if (miso) leftLabel_->setFont(*miso);
    leftLabel_->setText(leftText);
    contentView()->addSubview(leftLabel_);

    centerLabel_ = std::make_shared<Label>(Rect((W - 36) / 2, 10, 36, 19.5));
    centerLabel_->setTextColor(kDarkText);
    centerLabel_->setTextAlignment(TextAlignment::Center);
    centerLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    centerLabel_->setText(centerString);
    contentView()->addSubview(centerLabel_);

    rightLabel_ = std::make_shared<Label>(Rect(W - 45, 10, 30, 19.5));
    rightLabel_->setTextColor(kDarkText);
    rightLabel_->setTextAlignment(TextAlignment::Right);
    if (miso) rightLabel_->setFont(*miso);
    rightLabel_->setText(rightString);
    contentView()->addSubview(rightLabel_);

    const Bars bars = barLengths(leftText, rightString, W);
    // The left bar is anchored at its inner end, so its x moves left as it grows; the right bar
    // starts at a fixed x.
    contentView()->addSubview(
        KQTrapezoidView::initWithFrame(Rect(W / 2 - 18 - 11 - bars.left, 18, bars.left, 3), leftColor, true));
    contentView()->addSubview(KQTrapezoidView::initWithFrame(Rect(W / 2 + 29, 18, bars.right, 3), rightColor, false));
}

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
    const double L = W / 2 - 18 - 52.5 - 11;
    const int64_t a = integerValue(leftText), b = integerValue(rightText);
    if (a == 0 && b == 0) return {3, 3};
    if (a == 0) return {3, L};
    if (b == 0) return {L, 3};
    const float fa = std::strtof(leftText.c_str(), nullptr), fb = std::strtof(rightText.c_str(), nullptr);
    return {static_cast<float>(fa / (fa + fb)) * L, static_cast<float>(fb / (fb + fa)) * L};
}

void KQFootBallStatisticCell::clearCell() {
    auto subviews = contentView()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
}

void KQFootBallStatisticCell::setContentText(const std::string& leftText, Color leftColor,
                                             const std::string& centerString, const std::string& rightString,
                                             Color rightColor) {
    clearCell();
    const double W = platform::Device::screenSize().width;
    // The count font is asked for by name without the system fallback; the
    // labels keep their own font when it is missing.
    const auto miso = Font::named("Miso-Light", 18);

    leftLabel = std::make_shared<Label>(Rect(15, 10, 30, 19.5));
    leftLabel->setTextColor(kDarkText);
    leftLabel->setTextAlignment(TextAlignment::Left);
    if (miso) leftLabel->setFont(*miso);
    leftLabel->setText(leftText);
    contentView()->addSubview(leftLabel);

    centerLabel = std::make_shared<Label>(Rect((W - 36) / 2, 10, 36, 19.5));
    centerLabel->setTextColor(kDarkText);
    centerLabel->setTextAlignment(TextAlignment::Center);
    centerLabel->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    centerLabel->setText(centerString);
    contentView()->addSubview(centerLabel);

    rightLabel = std::make_shared<Label>(Rect(W - 45, 10, 30, 19.5));
    rightLabel->setTextColor(kDarkText);
    rightLabel->setTextAlignment(TextAlignment::Right);
    if (miso) rightLabel->setFont(*miso);
    rightLabel->setText(rightString);
    contentView()->addSubview(rightLabel);

    const Bars bars = barLengths(leftText, rightString, W);
    contentView()->addSubview(
        KQTrapezoidView::initWithFrame(Rect(W / 2 - 18 - 11 - bars.left, 18, bars.left, 3), leftColor, true));
    contentView()->addSubview(KQTrapezoidView::initWithFrame(Rect(W / 2 + 29, 18, bars.right, 3), rightColor, false));
}

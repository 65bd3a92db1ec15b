/*
 * Builds and fills a three-column row: a count on each side and the statistic's name between them.
 * loadFromLayout runs build once, after which the same cell can be refilled for other statistics.
 * The labels are held weakly, so each update locks them before writing.
 */
#include "live/KQPlayerFootballDataMiddleCell.h"

#include "api/models/KQFootballStaticsModel.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveLook.h"
#include "platform/ui/Label.h"

using namespace platform;
using kqlive::makeLabel;

KQPlayerFootballDataMiddleCell::KQPlayerFootballDataMiddleCell(const std::string& reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier) {}

std::shared_ptr<KQPlayerFootballDataMiddleCell> KQPlayerFootballDataMiddleCell::loadFromLayout() {
    auto row = std::make_shared<KQPlayerFootballDataMiddleCell>(kReuseIdentifier);
    row->build(400, kHeight, 18, 13);
    return row;
}

void KQPlayerFootballDataMiddleCell::build(double W, double H, double countFontSize, double nameFontSize) {
    setFrame(Rect(0, 0, W, H));
    setSelectionStyle(TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Color::clear());
    const Font count = KQUtility::fontWithName("Miso-Bold", countFontSize);
    // The shares 0.3, 0.4 and 0.3 cover the whole width: at 400 points the columns are 120, 160
    // and 120 wide.
    auto a = makeLabel(Rect(0, 0, W * 0.3, H), "", count, Color::rgb(29, 143, 242), TextAlignment::Center);
    auto name = makeLabel(Rect(W * 0.3, 0, W * 0.4, H), "", KQUtility::fontWithName("PingFangSC-Light", nameFontSize),
                          Color::rgb(204, 204, 204), TextAlignment::Center);
    auto b = makeLabel(Rect(W * 0.7, 0, W * 0.3, H), "", count, Color::rgb(248, 45, 45), TextAlignment::Center);
    for (auto& l : {a, name, b}) contentView()->addSubview(l);
    playerAScoreLabel_ = a;
    scoreDesLabel_ = name;
    playerBScoreLabel_ = b;
}

void KQPlayerFootballDataMiddleCell::updateInterfaceWithHostBasketballStatisticsModel(
    const std::shared_ptr<KQFootballStaticsModel>& statistic) {
    // Unlike the player row, which clears an absent side, a null statistic ends the update before
    // any label is touched.
    if (!statistic) return;
    if (auto l = playerAScoreLabel()) l->setText(statistic->teamAEventsCount());
    if (auto l = scoreDesLabel()) l->setText(statistic->eventName());
    if (auto l = playerBScoreLabel()) l->setText(statistic->teamBEventsCount());
}

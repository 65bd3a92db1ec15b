/*
 * Lays out ten labels in two equal halves and fills each half from one player record. The labels
 * sit in one array, host at 0 to 4 and guest at 5 to 9, and build, fillSide and the header's
 * accessors all rely on that order. build has to run before the first update, which skips labels
 * that don't exist.
 */
#include "live/KQPlayersBasketballRow.h"

#include "api/models/KQBasketballStatisticsModel.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveLook.h"
#include "platform/ui/Label.h"

using namespace platform;

KQPlayersBasketballRow::KQPlayersBasketballRow(const std::string& reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier) {}

void KQPlayersBasketballRow::build(double width, double height, double nameFontSize) {
    setFrame(Rect(0, 0, width, height));
    contentView()->setBackgroundColor(Color::clear());
    setSelectionStyle(TableViewCellSelectionStyle::None);
    // Each half: number, name, points, assists, rebounds.
    static constexpr double kShares[5] = {0.14, 0.32, 0.18, 0.18, 0.18};
    const Font figures = KQUtility::fontWithName("Miso", 18);
    const Font names = KQUtility::fontWithName("PingFangSC-Light", nameFontSize);
    const double half = width / 2;
    for (int side = 0; side < 2; ++side) {
        double x = side * half;
        for (int k = 0; k < 5; ++k) {
            // With a width of 400 each half is 200, so the columns are 28, 64, 36, 36 and 36 wide
            // and the guest name starts at 228.
            const double w = half * kShares[k];
            auto label = kqlive::makeLabel(Rect(x, 0, w, height), "", k == 1 ? names : figures,
                                           k == 1 ? Color::white() : Color::rgb(204, 204, 204), TextAlignment::Center);
            label->setAutoresizingMask(AutoresizingFlexibleHeight);
            contentView()->addSubview(label);
            // The guest's points, side 1 and column 2, land at index 7, where playerBScoreLabel
            // looks for them.
            labels_[side * 5 + k] = label;
            x += w;
        }
    }
}

void KQPlayersBasketballRow::updateInterfaceWithHostBasketballStatisticsModel(
    const std::shared_ptr<KQBasketballStatisticsModel>& host,
    const std::shared_ptr<KQBasketballStatisticsModel>& guest) {
    fillSide(0, host);
    fillSide(5, guest);
}

void KQPlayersBasketballRow::fillSide(int first, const std::shared_ptr<KQBasketballStatisticsModel>& r) {
    // The order has to match the columns laid out in build. A null record gives five empty texts,
    // which wipe what a reused row showed before.
    const std::string texts[5] = {r ? kqlive::shortJerseyNumber(r->playerNumber()) : "", r ? r->playerName() : "",
                                  r ? r->score() : "", r ? r->assist() : "", r ? r->backboard() : ""};
    for (int k = 0; k < 5; ++k)
        if (auto label = labels_[first + k].lock()) label->setText(texts[k]);
}

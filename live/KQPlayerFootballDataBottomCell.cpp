/*
 * Builds and fills one row that pairs a home player with an away player in four labels.
 * loadFromLayout creates the cell and runs build once; build adds the labels to the content view
 * and keeps only weak references to them. Later updates write through those references, so build
 * has to come first: before it there is no label to receive a text.
 */
#include "live/KQPlayerFootballDataBottomCell.h"

#include "api/models/KQPlayerModel.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveLook.h"
#include "platform/ui/Label.h"

using namespace platform;
using kqlive::makeLabel;

KQPlayerFootballDataBottomCell::KQPlayerFootballDataBottomCell(const std::string& reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier) {}

std::shared_ptr<KQPlayerFootballDataBottomCell> KQPlayerFootballDataBottomCell::loadFromLayout() {
    auto row = std::make_shared<KQPlayerFootballDataBottomCell>(kReuseIdentifier);
    row->build(420, kHeight, 18, 14);
    return row;
}

void KQPlayerFootballDataBottomCell::build(double W, double H, double numberFontSize, double nameFontSize) {
    setFrame(Rect(0, 0, W, H));
    setSelectionStyle(TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Color::clear());
    const Font number = KQUtility::fontWithName("Miso", numberFontSize);
    const Font name = KQUtility::fontWithName("PingFangSC-Light", nameFontSize);
    const Color numberColor = Color::rgb(204, 204, 204);
    // Offsets are written for a 420-point row and shrink with the width: at 300 the scale is about
    // 0.71, so the 40-point number column becomes about 29.
    const double scale = W / 420;
    auto aNumber = makeLabel(Rect(20 * scale, 0, 40 * scale, H), "", number, numberColor, TextAlignment::Center);
    // At 420 the host name spans 64 to 200 and the guest name 220 to 356, which leaves a 20-point
    // gap around the middle.
    auto aName = makeLabel(Rect(64 * scale, 0, W / 2 - 74 * scale, H), "", name, Color::white(), TextAlignment::Left);
    auto bName = makeLabel(Rect(W / 2 + 10 * scale, 0, W / 2 - 74 * scale, H), "", name, Color::white(),
                           TextAlignment::Right);
    auto bNumber = makeLabel(Rect(W - 60 * scale, 0, 40 * scale, H), "", number, numberColor, TextAlignment::Center);
    for (auto& l : {aNumber, aName, bName, bNumber}) contentView()->addSubview(l);
    playerANumberLabel_ = aNumber;
    playerANameLabel_ = aName;
    playerBNameLabel_ = bName;
    playerBNumberLabel_ = bNumber;
}

void KQPlayerFootballDataBottomCell::updateInterfaceWithTeamAPlayerModel(const std::shared_ptr<KQPlayerModel>& a,
                                                                         const std::shared_ptr<KQPlayerModel>& b) {
    // Skips a label that no longer exists. An absent player is written as empty text, not passed
    // over, because a reused row still holds its previous player.
    auto set = [](const std::shared_ptr<Label>& label, const std::string& text) {
        if (label) label->setText(text);
    };
    set(playerANumberLabel(), a ? kqlive::shortJerseyNumber(a->playerNumber()) : "");
    set(playerANameLabel(), a ? a->playerName() : "");
    set(playerBNumberLabel(), b ? kqlive::shortJerseyNumber(b->playerNumber()) : "");
    set(playerBNameLabel(), b ? b->playerName() : "");
}

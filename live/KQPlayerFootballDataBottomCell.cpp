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
    const double W = 420, H = kHeight;
    row->setFrame(Rect(0, 0, W, H));
    row->setSelectionStyle(TableViewCellSelectionStyle::None);
    row->contentView()->setBackgroundColor(Color::clear());
    const Font number = KQUtility::fontWithName("Miso", 18);
    const Font name = KQUtility::fontWithName("PingFangSC-Light", 14);
    const Color numberColor = Color::rgb(204, 204, 204);
    auto aNumber = makeLabel(Rect(20, 0, 40, H), "", number, numberColor, TextAlignment::Center);
    auto aName = makeLabel(Rect(64, 0, W / 2 - 74, H), "", name, Color::white(), TextAlignment::Left);
    auto bName = makeLabel(Rect(W / 2 + 10, 0, W / 2 - 74, H), "", name, Color::white(), TextAlignment::Right);
    auto bNumber = makeLabel(Rect(W - 60, 0, 40, H), "", number, numberColor, TextAlignment::Center);
    for (auto& l : {aNumber, aName, bName, bNumber}) row->contentView()->addSubview(l);
    row->playerANumberLabel_ = aNumber;
    row->playerANameLabel_ = aName;
    row->playerBNameLabel_ = bName;
    row->playerBNumberLabel_ = bNumber;
    return row;
}

void KQPlayerFootballDataBottomCell::updateInterfaceWithTeamAPlayerModel(
    const std::shared_ptr<KQPlayerModel>& a, const std::shared_ptr<KQPlayerModel>& b) {
    auto set = [](const std::shared_ptr<Label>& label, const std::string& text) {
        if (label) label->setText(text);
    };
    set(playerANumberLabel(), a ? kqlive::shortJerseyNumber(a->playerNumber()) : "");
    set(playerANameLabel(), a ? a->playerName() : "");
    set(playerBNumberLabel(), b ? kqlive::shortJerseyNumber(b->playerNumber()) : "");
    set(playerBNameLabel(), b ? b->playerName() : "");
}

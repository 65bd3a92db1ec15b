/*
 * Draws one message as a table row, rebuilding its views each time it is filled.
 * createCellWithModel empties the cell, then lays out icon, body, time and bottom line; the
 * message's kind string selects the icon and decides whether an arrow is added.
 */
#include "personal/KQMyMsgTableViewCell.h"

#include "api/models/KQMessageModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {
// "videoOnShelf" is left out because it has an icon of its own, so iconForKind and opensScreen
// test it separately.
bool isGame(const std::string& kind) { return kind == "gameStart" || kind == "gameAdd" || kind == "gameEdit"; }
bool isTeam(const std::string& kind) {
    return kind == "joinTeam" || kind == "quitTeam" || kind == "applyForAddTeam" || kind == "agreeForAddTeam" ||
           kind == "refuseForAddTeam";
}
}  // namespace

std::string KQMyMsgTableViewCell::iconForKind(const std::string& bizId) {
    if (isGame(bizId)) return "message_game.png";
    if (bizId == "videoOnShelf") return "message_vedio.png";
    if (isTeam(bizId)) return "message_team.png";
    return "message_system.png";
}

bool KQMyMsgTableViewCell::opensScreen(const std::string& bizId) {
    return isGame(bizId) || bizId == "videoOnShelf" || isTeam(bizId);
}

std::string KQMyMsgTableViewCell::getCompetitionDateStringWithString(const std::string& sendTime) {
    // Cuts off fractions of a second; without a dot the whole text is kept. "2024-03-05
    // 08:07:00.0" is parsed as "2024-03-05 08:07:00" and reads "3月5日 08:07" in that year,
    // "2024年3月5日 08:07" in any other. Text that does not parse gives an empty string.
    const std::string whole = sendTime.substr(0, sendTime.find('.'));
    auto date = KQUtility::convertDateFromString(whole, "yyyy-MM-dd HH:mm:ss");
    if (!date) return "";
    const std::string day = KQUtility::stringFromDate(date, "M月d日").value_or("");
    const std::string year = KQUtility::stringFromDate(date, "yyyy").value_or("");
    const std::string time = KQUtility::stringFromDate(date, "HH:mm").value_or("");
    if (year == KQUtility::currentYear()) return day + " " + time;
    return year + "年" + day + " " + time;
}

void KQMyMsgTableViewCell::clearCellSubViews() {
    auto content = contentView();
    while (!content->subviews().empty()) content->subviews().back()->removeFromSuperview();
}

void KQMyMsgTableViewCell::createCellWithModel(const KQMessageModel& message) {
    // The table reuses cells, so without this the new views would pile up on those of the previous
    // message.
    clearCellSubViews();
    const double w = Device::screenSize().width;
    setBackgroundColor(Color::rgb(235, 235, 235));
    auto content = contentView();
    const std::string& kind = message.extras().bizId();

    auto icon = std::make_shared<ImageView>(Rect(15, 15, 40, 40));
    icon->layer()->setCornerRadius(20);
    icon->setImage(Image::named(iconForKind(kind)));
    content->addSubview(icon);

    const Font font = KQUtility::fontWithName("PingFangSC-Light", 16);
    const double lineHeight = KQUtility::getStringSizeWithTextFont(font, w, std::string("这是一个标准")).height;
    const double bodyHeight = KQUtility::getStringSizeWithTextFont(font, w - 119, message.body()).height;
    // The body gets one line or two, never more: with a line height of 22, a text measured at 66
    // gets 44. The width leaves 72 points on the left for the icon and 47 on the right for the
    // arrow.
    auto body = std::make_shared<Label>(Rect(72, 15, w - 119, bodyHeight <= lineHeight ? lineHeight : 2 * lineHeight));
    body->setFont(font);
    body->setNumberOfLines(2);
    body->setTextColor(Color::rgb(85, 85, 85));
    body->setText(message.body());
    content->addSubview(body);

    auto time = std::make_shared<Label>(Rect(72, 68.5, w - 72, 16.5));
    time->setFont(KQUtility::fontWithName("PingFangSC-Light", 12));
    time->setTextColor(Color::rgb(136, 136, 136));
    time->setText(getCompetitionDateStringWithString(message.sendTime()));
    content->addSubview(time);

    if (opensScreen(kind)) {
        auto arrow = std::make_shared<ImageView>(Rect(w - 27, 19, 12, 12));
        arrow->setImage(Image::named("icon_arrow.png"));
        content->addSubview(arrow);
    }
    // The line ends at y 100, the row height the message screen returns, so the two must change
    // together.
    content->addSubview(KQUtility::getLineWithFrame(Rect(0, 99.5, w, 0.5)));
}

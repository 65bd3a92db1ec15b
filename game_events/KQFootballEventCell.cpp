/*
 * Draws one timeline row of a football game. kindOf sorts the event into a title row or an event
 * row, heightOf gives the matching height, and setEventModelData rebuilds the cell from both. The
 * static methods need no cell, so a row can be sized before it is drawn. Measuring and drawing
 * must keep the same font, text width and offsets, or long texts no longer fit their rows.
 */
#include "game_events/KQFootballEventCell.h"

#include <map>
#include <set>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "foundation/KQUtility.h"
#include "game_events/KQEventsLook.h"
#include "platform/core/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;
using namespace kqevents;

namespace {

Font footballLightFont(double size) { return KQUtility::fontWithName("PingFangSC-Light", size); }

// Leaves a margin of 13 at the screen's edge and 35 to the centre line. At 375 wide the text is
// 139.5: home runs from 13 to 152.5, guest from 222.5 to 362.
double footballTextWidth() { return platform::Device::screenSize().width / 2 - 13 - 10 - 25; }

bool isFootballStart(const std::string& id) {
    static const std::set<std::string> ids = {"99", "80", "82", "21", "23", "25"};
    return ids.count(id) > 0;
}
bool isFootballEnd(const std::string& id) {
    static const std::set<std::string> ids = {"100", "81", "83", "22", "24", "26"};
    return ids.count(id) > 0;
}

}  // namespace

// The same event changes kind with the game's state. A start has its dot and line below the title
// once the game is finished, joining the next row, but above it while the game is live; an end
// does the reverse.
unsigned long KQFootballEventCell::kindOf(const KQGameEventDescripsModel& event, bool finished) {
    if (isFootballStart(event.eventId())) return finished ? 1 : 0;
    if (isFootballEnd(event.eventId())) return finished ? 0 : 1;
    return 2;
}

double KQFootballEventCell::heightOf(const KQGameEventDescripsModel& event, bool finished) {
    // 49 is where the lower line of a dot-below title ends (38 + 11).
    if (kindOf(event, finished) != 2) return 49;
    // 26.5 is the y at which setEventModelData places the text. The minimum of 77.5 leaves 12.5
    // under the type name, which ends at 65: a text 34 high gives 60.5 and so 77.5, one 68 high
    // gives 94.5.
    const double h = 26.5 + textSize(footballLightFont(12), footballTextWidth(), event.eventDescription()).height;
    return h > 77.5 ? h : 77.5;
}

std::string KQFootballEventCell::getNodeTitleWith(const KQGameEventDescripsModel& event) {
    static const std::map<std::string, std::string> titles = {
        {"23", "上半场开始"}, {"24", "上半场结束"}, {"25", "下半场开始"},   {"26", "下半场结束"},
        {"80", "加时赛开始"}, {"81", "加时赛结束"}, {"82", "点球大战开始"}, {"83", "点球大战结束"}};
    // An id without an entry, such as "99", gives an empty title.
    auto it = titles.find(event.eventId());
    return it != titles.end() ? it->second : std::string();
}

std::string KQFootballEventCell::iconOf(const std::string& id) {
    // Built once, on the first call. Each id may stand in one group only, since a later put would
    // overwrite an earlier one.
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> t;
        auto put = [&t](std::initializer_list<const char*> ids, const char* image) {
            for (const char* id : ids) t[id] = image;
        };
        put({"53"}, "进球");
        put({"101"}, "助攻");
        put({"58"}, "乌龙球");
        put({"61", "104"}, "黄牌");
        put({"62", "105"}, "红牌");
        put({"66"}, "点球");
        put({"67"}, "点球未进");
        put({"70"}, "换人");
        put({"50", "51", "52", "73"}, "任意球传球通用");
        put({"54", "55", "56"}, "角球");
        put({"102"}, "手球");
        put({"68", "69", "71", "72"}, "拦截抢断");
        put({"59", "60", "63", "64", "103", "106"}, "犯规越位");
        put({"57"}, "传球");
        return t;
    }();
    // Unknown ids fall back to the general icon, so a new event type still gets a badge.
    auto it = table.find(id);
    return it != table.end() ? it->second : "任意球传球通用";
}

bool KQFootballEventCell::showsScore(const std::string& id) { return id == "53" || id == "58" || id == "66"; }

std::shared_ptr<Label> KQFootballEventCell::getLabelWithFrame(const Rect& frame, const std::string& text,
                                                              const Font& font, Color color) {
    return kqevents::makeLabel(frame, text, font, color);
}

void KQFootballEventCell::removeContentData() {
    // The loop runs over a local copy of the list, because removing a view changes the original.
    auto subviews = contentView()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
}

std::shared_ptr<View> KQFootballEventCell::getLineViewWithFrame(const Rect& frame) { return filled(frame, kLineGrey); }

std::shared_ptr<View> KQFootballEventCell::getCircleViewWithY(double y) {
    // Centred on the one-wide line. At y 10 or 34 the dot overlaps the line's end by 1, so no gap
    // shows between them.
    auto dot = filled(Rect((platform::Device::screenSize().width - 5) / 2, y, 5, 5), kLineGrey);
    dot->layer()->setCornerRadius(2);
    return dot;
}

std::shared_ptr<View> KQFootballEventCell::createScoreViewWithAscore(const std::string& a0, const std::string& b0,
                                                                     Color aColor, Color bColor, bool isLeftGetPoint) {
    const double W = platform::Device::screenSize().width;
    const std::string a = a0.empty() ? "0" : a0, b = b0.empty() ? "0" : b0;
    const Font font = KQUtility::fontWithName("Miso-Light", 18);
    const Size A = textSize(font, W, a), B = textSize(font, W, b);
    // The 8 between the numbers is the dash (3) with 2.5 on either side.
    const double S = A.width + 8 + B.width;
    // The score starts 32.5 from the centre, 15 clear of the badge, on the side away from the
    // text. With W = 375 and S = 24, x is 220 for a home event and 131 for a guest one.
    const double x = isLeftGetPoint ? W / 2 + 32.5 : W / 2 - 32.5 - S;
    auto view = std::make_shared<View>(Rect(x, 12.5, S, 35));
    view->addSubview(getLabelWithFrame(Rect(0, 0, A.width, 35), a, font, aColor));
    view->addSubview(filled(Rect(A.width + 2.5, 17, 3, 1), kLightText));
    view->addSubview(getLabelWithFrame(Rect(A.width + 8, 0, B.width, 35), b, font, bColor));
    return view;
}

void KQFootballEventCell::setEventModelData(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                            const std::shared_ptr<KQCompetitionModel>& game, bool finished) {
    // Clearing comes before the null check, so a null event leaves a reused cell blank instead of
    // showing its former row. cellType_ then keeps its old value.
    removeContentData();
    bgView_.reset();
    if (!event) return;
    const double W = platform::Device::screenSize().width;
    const double T = footballTextWidth();
    cellType_ = kindOf(*event, finished);
    const Size D = textSize(footballLightFont(12), T, event->eventDescription());
    const double H = heightOf(*event, finished);

    // The row's other views all hang off bgView_, so removing the content view's subviews takes
    // the whole row away.
    bgView_ = filled(Rect(0, 0, W, H), kBackgroundGrey);
    contentView()->addSubview(bgView_);

    if (cellType_ != 2) {
        const bool dotAbove = cellType_ == 0;
        auto title = getLabelWithFrame(Rect(0, dotAbove ? 20 : 12.5, W, 16.5), getNodeTitleWith(*event),
                                       footballLightFont(12), kDarkText);
        title->setTextAlignment(TextAlignment::Center);
        bgView_->addSubview(title);
        bgView_->addSubview(getLineViewWithFrame(Rect((W - 1) / 2, dotAbove ? 0 : 38, 1, 11)));
        bgView_->addSubview(getCircleViewWithY(dotAbove ? 10 : 34));
        return;
    }

    // Added before the badge and the pill so that they cover the line where they cross it.
    bgView_->addSubview(getLineViewWithFrame(Rect((W - 1) / 2, 0, 1, H)));

    auto badge = filled(Rect((W - 35) / 2, 12.5, 35, 35), kBackgroundGrey);
    badge->layer()->setCornerRadius(2.5);
    badge->layer()->setBorderWidth(1);
    badge->layer()->setBorderColor(kLineGrey);
    auto icon = std::make_shared<ImageView>(Rect(7, 7, 21, 21));
    icon->setImage(Image::named(iconOf(event->eventId())));
    badge->addSubview(icon);
    bgView_->addSubview(badge);

    auto pill = filled(Rect((W - 50) / 2, 50, 50, 15), kLineGrey);
    pill->layer()->setCornerRadius(7);
    bgView_->addSubview(pill);
    auto name = getLabelWithFrame(Rect((W - 50) / 2, 50, 50, 15), event->templateNameApp(),
                                  KQUtility::fontWithName("PingFangSC-Regular", 10), kLightText);
    name->setTextAlignment(TextAlignment::Center);
    bgView_->addSubview(name);

    // With no game or no home team the event is laid out on the guest side.
    const bool home = game && game->homeTeam() && event->playerATeamId() == game->homeTeam()->teamId();
    const double x = home ? 13 : W / 2 + 35;
    const TextAlignment align = home ? TextAlignment::Right : TextAlignment::Left;
    auto time = getLabelWithFrame(Rect(x, 12.5, T, 14), KQUtility::timeFormatted(event->eventTime()),
                                  Font::systemFont(10), kLightText);
    time->setTextAlignment(align);
    bgView_->addSubview(time);
    auto text = getLabelWithFrame(Rect(x, 26.5, T, D.height), event->eventDescription(), footballLightFont(12),
                                  kDarkText);
    text->setNumberOfLines(0);
    text->setTextAlignment(align);
    bgView_->addSubview(text);

    // An own goal counts for the other team.
    const bool ownGoal = event->eventId() == "58";
    // A home player's own goal makes both flags true, so homeScored is false and team B's number
    // turns red. The score's place still follows `home`, the side of the event's text, not the
    // side that gained the goal.
    const bool homeScored = home != ownGoal;
    const Color a = homeScored ? kHighlightRed : kDarkText;
    const Color b = homeScored ? kDarkText : kHighlightRed;
    if (showsScore(event->eventId()))
        bgView_->addSubview(createScoreViewWithAscore(event->teamAScore(), event->teamBScore(), a, b, home));
}

/*
 * Builds basketball timeline rows from plain views, with no state carried from one event to the
 * next except the row kind and the background view. setEventModelData drives it: it empties the
 * content view, classifies the event with kindOf, lays out either a period title or a full event
 * on a new background, and adds the timeline piece last. The static kindOf and heightOf need no
 * cell, so the table can size a row before one exists. The heights they give and the offsets used
 * in the layout describe the same geometry, so a change to one has to be made in the other.
 */
#include "game_events/KQCompetitionEventCell.h"

#include <map>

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

Font lightFont(double size) { return KQUtility::fontWithName("PingFangSC-Light", size); }

// Event text starts at x 66 and stops 23 short of the right edge, so a 375-point screen leaves
// 286. Sizing and drawing both wrap at this width; if they differed, the text would be cut off or
// leave a gap.
double textWidth() { return platform::Device::screenSize().width - 66 - 23; }

bool isStart(const std::string& id) { return id == "99" || id == "21"; }
bool isEnd(const std::string& id) { return id == "100" || id == "22"; }

}  // namespace

// The order of the list decides which way a title faces. A finished game runs oldest first, so a
// start has its events below it and takes kind 1, whose dot sits at the row's bottom edge. A live
// game runs newest first, so the same start closes its period and takes kind 0, with the line
// coming down from above. Ends are the mirror image.
long KQCompetitionEventCell::kindOf(const KQGameEventDescripsModel& event, bool finished) {
    if (isStart(event.eventId())) return finished ? 1 : 0;
    if (isEnd(event.eventId())) return finished ? 0 : 1;
    return 2;
}

double KQCompetitionEventCell::heightOf(const KQGameEventDescripsModel& event, bool finished) {
    const long kind = kindOf(event, finished);
    // The text begins at 56.5, so the constant 59 leaves 2.5 under it. An empty description still
    // gives a row tall enough for the icon line.
    if (kind == 2) return 59 + textSize(lightFont(12), textWidth(), event.eventDescription()).height;
    const bool start = isStart(event.eventId());
    // Equality here is the same test as kind 1: a start in a finished game or an end in a live one
    // gives 39.5, the other two cases 59.5. In the short row the title spans 13 to 29.5 and the
    // dot 34.5 to 39.5; in the tall one the title spans 30 to 46.5, leaving 13 below.
    return (start == finished) ? 39.5 : 59.5;
}

// Only "21" and "22" get a start or end suffix. The other ids that kindOf treats as titles, "99"
// and "100", return the bare period name, which is empty for a period not in the map.
std::string KQCompetitionEventCell::getNodeTitleWith(const KQGameEventDescripsModel& event) {
    static const std::map<std::string, std::string> names = {{"B1", "第一节"}, {"B2", "第二节"}, {"B3", "第三节"},
                                                             {"B4", "第四节"}, {"B5", "第五节"}, {"B6", "第六节"},
                                                             {"B7", "第七节"}, {"B8", "第八节"}};
    auto it = names.find(event.competitionNode());
    const std::string name = it != names.end() ? it->second : std::string();
    // A start or end of an unknown period still says what happened.
    if (event.eventId() == "21") return name.empty() ? "比赛开始" : name + "开始";
    if (event.eventId() == "22") return name.empty() ? "比赛结束" : name + "结束";
    return name;
}

// The table is built once, on the first call, and then shared. The points text does double duty:
// when it is empty, setEventModelData leaves out the score as well as the points, so an id that
// should show the score needs a non-empty text here. Unknown ids get the general icon and no
// points.
KQCompetitionEventCell::Icon KQCompetitionEventCell::iconOf(const std::string& id) {
    static const std::map<std::string, Icon> table = [] {
        std::map<std::string, Icon> t;
        auto put = [&t](std::initializer_list<const char*> ids, const char* image, const char* points) {
            for (const char* id : ids) t[id] = Icon{image, points};
        };
        put({"40", "41", "42"}, "ico_basketball_1fmz", "+1");
        put({"43", "44", "45", "46", "47", "48", "152"}, "ico_basketball_1fwz", "");
        put({"5", "7", "33"}, "ico_basketball_2fmz", "+2");
        put({"9", "11", "13", "14", "35", "37", "153"}, "ico_basketball_2fwz", "");
        put({"6", "8", "34"}, "ico_basketball_3fmz", "+3");
        put({"10", "12", "15", "16", "36", "38", "154"}, "ico_basketball_3fwz", "");
        put({"1"}, "ico_basketball_fqmz", "+1");
        put({"2", "4", "31", "32", "39", "49", "151"}, "ico_basketball_fqwz", "");
        put({"20"}, "ico_basketball_hr", "");
        put({"19"}, "ico_basketball_sw", "");
        put({"18"}, "ico_basketball_fg", "");
        put({"17"}, "ico_basketball_qd", "");
        put({"150"}, "ico_basketball_gm", "");
        return t;
    }();
    auto it = table.find(id);
    return it != table.end() ? it->second : Icon{"篮球通用", ""};
}

std::shared_ptr<Label> KQCompetitionEventCell::getLabelWithFrame(const Rect& frame, const std::string& text,
                                                                 const Font& font, Color color) {
    return kqevents::makeLabel(frame, text, font, color);
}

void KQCompetitionEventCell::removeContentData() {
    // This is a copy of the list, so removing views from their parent cannot disturb the loop.
    auto subviews = contentView()->subviews();
    for (auto& v : subviews) v->removeFromSuperview();
}

// The piece is 5 wide at x 48. The 1-wide line at offset 2 and the 5-wide dot share the centre
// 2.5, so the line passes through the middle of the dot. y places the piece in the row, while c
// places the dot within the piece.
std::shared_ptr<View> KQCompetitionEventCell::creatCircleViewWithCircleFrameY(double c, double h, double y) {
    auto piece = std::make_shared<View>(Rect(48, y, 5, h));
    piece->setBackgroundColor(Color::clear());
    piece->addSubview(filled(Rect(2, 0, 1, h), kLineGrey));
    auto dot = filled(Rect(0, c, 5, 5), kLineGrey);
    dot->layer()->setCornerRadius(2);
    piece->addSubview(dot);
    return piece;
}

std::shared_ptr<View> KQCompetitionEventCell::createScoreViewWithAscore(const std::string& a, const std::string& b,
                                                                        std::optional<Color> aColor,
                                                                        std::optional<Color> bColor) {
    const double W = platform::Device::screenSize().width;
    const Font font = lightFont(12);
    const Size A = textSize(font, W, a), B = textSize(font, W, b);
    // The 8 between the scores is 2.5 of space, the 3-wide dash and 2.5 more. The block is
    // anchored on the right: on a 375-point screen, scores 20 and 22 wide give S = 50 and x =
    // 302.5, ending at 352.5 however wide the digits are.
    const double S = A.width + 8 + B.width;
    auto view = std::make_shared<View>(Rect(W - 22.5 - S, 22.5, S, 24));
    auto la = std::make_shared<Label>(Rect(0, 0, A.width, 24));
    la->setText(a);
    la->setFont(font);
    if (aColor) la->setTextColor(*aColor);
    view->addSubview(la);
    view->addSubview(filled(Rect(A.width + 2.5, 11, 3, 1), kLightText));
    auto lb = std::make_shared<Label>(Rect(A.width + 8, 0, B.width, 24));
    lb->setText(b);
    lb->setFont(font);
    if (bColor) lb->setTextColor(*bColor);
    view->addSubview(lb);
    return view;
}

void KQCompetitionEventCell::setEventModelData(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                               const std::shared_ptr<KQCompetitionModel>& game, bool finished) {
    removeContentData();
    bgView_.reset();
    // A null event leaves the row blank, with no background view; celltype_ keeps the value of the
    // previous event.
    if (!event) return;
    const double W = platform::Device::screenSize().width;
    const Size D = textSize(lightFont(12), textWidth(), event->eventDescription());
    celltype_ = kindOf(*event, finished);
    // This must equal heightOf for the same event and flag. Kind 2 reuses the text size measured
    // above instead of measuring it again.
    const double H = celltype_ == 2 ? 59 + D.height : heightOf(*event, finished);

    bgView_ = filled(Rect(0, 0, W, H), kBackgroundGrey);
    contentView()->addSubview(bgView_);

    std::shared_ptr<View> piece;
    if (celltype_ == 0 || celltype_ == 1) {
        const double y = celltype_ == 0 ? 30 : 13;
        auto title = getLabelWithFrame(Rect(45, y, W - 45 - 23, 16.5), getNodeTitleWith(*event), lightFont(12),
                                       kDarkText);
        bgView_->addSubview(title);
        // Kind 0 draws the line from the row's top down to a dot at 20 to 25. Kind 1 draws only
        // the last 5 points, so its dot touches the line of the row beneath.
        piece = celltype_ == 0 ? creatCircleViewWithCircleFrameY(20, 25, 0)
                               : creatCircleViewWithCircleFrameY(0, 5, H - 5);
    } else {
        if (event->isNeedTime()) {
            auto time = getLabelWithFrame(Rect(0, 22.5, 44.5, 24), KQUtility::timeFormatted(event->eventTime()),
                                          Font::systemFont(10), kLightText);
            time->setTextAlignment(TextAlignment::Right);
            bgView_->addSubview(time);
        }
        const Icon icon = iconOf(event->eventId());
        auto image = std::make_shared<ImageView>(Rect(66, 22.5, 24, 24));
        image->setImage(Image::named(icon.image));
        bgView_->addSubview(image);

        const Font nameFont = lightFont(15);
        // The name is measured on one line because the points label is placed 10 to the right of
        // its end.
        const Size T = textSize(nameFont, W, event->templateNameApp());
        auto name = getLabelWithFrame(Rect(100, 22.5, T.width, 24), event->templateNameApp(), nameFont, kDarkText);
        name->setNumberOfLines(1);
        bgView_->addSubview(name);

        auto text = getLabelWithFrame(Rect(66, 56.5, D.width, D.height), event->eventDescription(), lightFont(12),
                                      kLightText);
        text->setNumberOfLines(0);
        bgView_->addSubview(text);

        if (!icon.points.empty()) {
            bgView_->addSubview(
                getLabelWithFrame(Rect(100 + T.width + 10, 22.5, 30, 24), icon.points, lightFont(12), kHighlightRed));
            // The scoring team's side is red and the other light. When the team id matches neither
            // side, or there is no game, both colours stay unset and the labels keep their
            // default.
            std::optional<Color> a, b;
            const std::string& team = event->playerATeamId();
            if (game && game->homeTeam() && team == game->homeTeam()->teamId()) {
                a = kHighlightRed;
                b = kLightText;
            } else if (game && game->guestTeam() && team == game->guestTeam()->teamId()) {
                a = kLightText;
                b = kHighlightRed;
            }
            bgView_->addSubview(createScoreViewWithAscore(event->teamAScore(), event->teamBScore(), a, b));
        }
        // The dot's centre, 32 + 2.5 = 34.5, matches the icon's, 22.5 + 12. The line fills the
        // whole height, so neighbouring rows join without a gap.
        piece = creatCircleViewWithCircleFrameY(32, H, 0);
    }
    bgView_->addSubview(piece);
}

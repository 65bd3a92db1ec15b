/*
 * Builds the views of one game row by absolute frames worked out from the screen width. A list
 * takes a row from dequeue, which empties it, and then calls creatViewWithCompetitionModel, which
 * adds views and removes none. That builder sets rowHeight_, scoreWidth, the colours and
 * bottomView first, because createStateWithString and creatLeftScoreAndRightScoreWithModel read
 * them. The game's status code then decides which state text or mark is drawn and whether scores
 * or a start time stand beside the names. The heights from rowHeight must agree with the label
 * positions in the builder.
 */
#include "rows/games/KQCompetitionViewCell.h"

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQModelSupport.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQGamesLook.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/render/TextReady.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"

using namespace platform;
using kqgames::grey;
using kqgames::makeLabel;

KQCompetitionViewCell::KQCompetitionViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {}

double KQCompetitionViewCell::leagueLineHeight() {
    // Measured on the first call and kept for the life of the program. The sample text only gives
    // a line height; its wording is never shown.
    static const double height = KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName("PingFangSC-Light", 12),
                                                                      platform::Device::screenSize().width - 48,
                                                                      "联赛的名字")
                                     .height;
    return height;
}

bool KQCompetitionViewCell::hasLeagueName(const KQCompetitionModel& model) {
    return model.league() && !model.league()->leagueName().empty();
}

double KQCompetitionViewCell::rowHeight(const KQCompetitionModel& model, unsigned long type) {
    // 43 is the margins around two 25 point lines: 15 above, 13 between, 15 below, so 93 in all. A
    // third line adds 14 + L, so with L = 17 the row is 124.
    const double withLine = 57 + 2 * 25 + leagueLineHeight();
    // Type 0 has a third line even without a league, since it names the sport there. Type 2 has
    // none even when the league has a name.
    switch (type) {
        case 0: return withLine;
        case 2: return 43 + 2 * 25;
        default: return hasLeagueName(model) ? withLine : 43 + 2 * 25;
    }
}

// "2020-12-20 19:30:00" gives "19:30". A start time that ends at its blank leaves nothing to cut
// and gives "00:00" too.
std::string KQCompetitionViewCell::timeOfDay(const std::string& startTime) {
    auto blank = startTime.find(' ');
    if (blank == std::string::npos) return "00:00";
    std::string rest = startTime.substr(blank + 1);
    auto next = rest.find(' ');
    if (next != std::string::npos) rest = rest.substr(0, next);
    // Five characters of "HH:mm:ss" are ASCII; cut by bytes, never inside a
    // UTF-8 sequence.
    size_t cut = 0, chars = 0;
    while (cut < rest.size() && chars < 5) {
        unsigned char c = static_cast<unsigned char>(rest[cut]);
        // The lead byte tells the length of a UTF-8 sequence: below 0x80 one byte, 110xxxxx two,
        // 1110xxxx three, anything else is taken as four.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        cut += len;
        ++chars;
    }
    // A sequence broken off at the end of the text can push cut past the size, hence the min.
    rest = rest.substr(0, std::min(cut, rest.size()));
    return rest.empty() ? "00:00" : rest;
}

bool KQCompetitionViewCell::isStartReached(const std::string& startTime) {
    // The service may add a fraction of a second after a "."; it is read
    // without it, as the day labels read it.
    auto start = KQUtility::convertDateFromString(kqmodel::cutAtPoint(startTime), "yyyy-MM-dd HH:mm:ss");
    if (!start) return true;
    // The exact second of the start already counts as reached.
    return platform::wallNow() - *start >= 0;
}

void KQCompetitionViewCell::removeView() {
    if (deleteButton) deleteButton->removeFromSuperview();
    // Iterates over its own copy of the list, because each removeFromSuperview changes the content
    // view's children.
    auto views = contentView()->subviews();
    for (auto& v : views) v->removeFromSuperview();
    // A build may leave these three unset, so they are cleared here, or they would still point at
    // the previous game's views. The other view fields are replaced in every build.
    stateView.reset();
    leagueLabel.reset();
    matchName.reset();
}

void KQCompetitionViewCell::registerIn(platform::TableView& table, const std::string& identifier) {
    // The identifier is captured by value, so the factory does not depend on the caller's string
    // when the table runs it later.
    table.registerCell(identifier, [identifier] {
        auto cell = std::make_shared<KQCompetitionViewCell>(platform::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
        return cell;
    });
}

std::shared_ptr<KQCompetitionViewCell> KQCompetitionViewCell::dequeue(platform::TableView& table,
                                                                      const std::string& identifier,
                                                                      const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<KQCompetitionViewCell>(table.dequeueReusableCell(identifier, indexPath));
    // The cast gives null both when the table has no row and when its row is of another class; a
    // new row is made in either case, with the same selection style as in registerIn.
    if (!cell) {
        cell = std::make_shared<KQCompetitionViewCell>(platform::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    }
    cell->removeView();
    return cell;
}

// A null model still gives a full row: empty names, 93 points high, without state or scores.
// Calling this twice without removeView in between would stack a second set of views over the
// first.
void KQCompetitionViewCell::creatViewWithCompetitionModel(const std::shared_ptr<KQCompetitionModel>& model,
                                                          unsigned long type, bool finishedTag) {
    competitionType = type;
    isNeedFinishedTag = finishedTag;
    const double W = platform::Device::screenSize().width;

    auto selected = std::make_shared<View>(contentView()->frame());
    selected->setBackgroundColor(Color::clear());
    setSelectedBackgroundView(selected);

    // Every build makes a new hidden button, so an action or visibility set on the previous one is
    // lost. Its height is that of the row's frame at the time of the build. It is added before
    // bottomView and so lies beneath it.
    deleteButton = std::make_shared<Button>(Rect(0, 0, 60, frame().height()));
    deleteButton->setImage(Image::named("我的收藏-删除.png"));
    deleteButton->setImageEdgeInsets(EdgeInsets(0, 8, 0, 0));
    deleteButton->setHidden(true);
    contentView()->addSubview(deleteButton);

    const double L = leagueLineHeight();
    // Guards the uses of model->league() further down; they are reached only when this is true.
    const bool hasLeague = model && hasLeagueName(*model);
    Color logoBorder = grey(229);
    if (type == 1) {
        nameColor = Color::white();
        scoreColor = Color::white();
        logoBorder = Color::white(1, 0.2);
    } else {
        nameColor = grey(85);
        scoreColor = grey(85);
    }
    if (type == 3) contentView()->setBackgroundColor(grey(235));
    // Must be set before the state column and the start time are made, as both take their height
    // from rowHeight_.
    rowHeight_ = model ? rowHeight(*model, type) : 93;
    const double H = rowHeight_;

    bottomView = std::make_shared<View>(Rect(0, 0, W, H));
    bottomView->setBackgroundColor(type == 1 ? Color(0, 0, 0, 0.1) : grey(235));
    contentView()->addSubview(bottomView);

    auto makeIcon = [&](double y, const std::string& logoUrl, bool host) {
        // A radius of 12 on a 25 point square makes the logo all but round; clipping is needed for
        // the image to follow it.
        auto icon = std::make_shared<ImageView>(Rect(25, y, 25, 25));
        icon->layer()->setCornerRadius(12);
        icon->layer()->setBorderWidth(1);
        icon->layer()->setBorderColor(logoBorder);
        icon->setClipsToBounds(true);
        KQUtility::setTeamIconImage(icon, logoUrl, false, host, false);
        bottomView->addSubview(icon);
        return icon;
    };
    // The conditional makes a temporary, and the const reference keeps it alive to the end of the
    // method. Either team may be null, which gives an empty name and logo address.
    const auto& home = model ? model->homeTeam() : nullptr;
    const auto& guest = model ? model->guestTeam() : nullptr;
    leftIcon = makeIcon(15, home ? home->logoUrl() : "", true);

    // Room for three digits. The names end at W - scoreWidth - 130 and the scores begin at W -
    // scoreWidth - 110, so 20 points stay between them on every screen width. Changing one offset
    // means changing the other.
    scoreWidth = KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName("Miso-Bold", 25), W, "999").width;

    const Font nameFont = KQUtility::fontWithName("PingFangSC-Light", 16);
    leftName = makeLabel(Rect(70, 15, W - scoreWidth - 200, 25), home ? home->teamName() : "", nameFont, nameColor,
                         TextAlignment::Left);
    leftName->setNumberOfLines(1);
    leftName->setLineBreakMode(LineBreakMode::TruncatingTail);
    bottomView->addSubview(leftName);

    rightIcon = makeIcon(53, guest ? guest->logoUrl() : "", false);
    rightName = makeLabel(Rect(70, 53, W - scoreWidth - 200, 25), guest ? guest->teamName() : "", nameFont, nameColor,
                          TextAlignment::Left);
    rightName->setNumberOfLines(1);
    rightName->setLineBreakMode(LineBreakMode::TruncatingTail);
    bottomView->addSubview(rightName);

    if (model) {
        const std::string& status = model->gameMixStatus();
        const Font stateFont = KQUtility::fontWithName("PingFangSC-Regular", 10);
        const Color stateColor = grey(136);
        // A status outside the three groups below draws neither state nor scores.
        if (status == "1" || status == "2") {
            const bool reached = isStartReached(model->startTime());
            // With tag 0 the column ignores the living flag; the mark of a coming game is drawn by
            // creatLeftScoreAndRightScoreWithModel instead.
            stateView = createStateWithString(reached ? "即将开始" : "未开始", stateFont, stateColor, status == "1", 0);
            bottomView->addSubview(stateView);
            creatLeftScoreAndRightScoreWithModel(model, true, status == "1");
        } else if (status == "11" || status == "12" || status == "13" || status == "14") {
            // Status 12 is the one running state shown as text; for the others the picture takes
            // the text's place.
            const bool living = status != "12";
            stateView = createStateWithString("正在比赛", stateFont, type == 1 ? Color::white() : stateColor, living,
                                              1);
            bottomView->addSubview(stateView);
            creatLeftScoreAndRightScoreWithModel(model, false, living);
        } else if (status == "21" || status == "22" || status == "23") {
            // Without the finished tag the text is empty, but the column is still made, and status
            // 21 keeps its mark.
            stateView = createStateWithString(isNeedFinishedTag ? "已结束" : "", stateFont, stateColor, status == "21",
                                              2);
            bottomView->addSubview(stateView);
            creatLeftScoreAndRightScoreWithModel(model, false, status == "21");
        }
    }

    const Font leagueFont = KQUtility::fontWithName("PingFangSC-Light", 12);
    // The label ends at 92 + L, which leaves 15 points below it in a row of 107 + L.
    if ((type == 1 || type == 3) && hasLeague) {
        leagueLabel = makeLabel(Rect(25, 92, W - 60, L), model->league()->leagueName(), leagueFont, grey(136),
                                TextAlignment::Left);
        bottomView->addSubview(leagueLabel);
    } else if (type == 0) {
        // The sport comes first and the league, if named, after it: "篮球 - " and the league name.
        // Any other sport, or no model, reads "其它".
        std::string sport = "其它";
        if (model && model->sportType() == "basketball") sport = "篮球";
        else if (model && model->sportType() == "football") sport = "足球";
        if (hasLeague) sport += " - " + model->league()->leagueName();
        matchName = makeLabel(Rect(25, 88, W - 60, L), sport, leagueFont, grey(153), TextAlignment::Left);
        bottomView->addSubview(matchName);
    }

    // Added after bottomView so that the hairline is drawn over its lower edge.
    lineView = std::make_shared<View>(Rect(0, H - 0.5, W, 0.5));
    lineView->setBackgroundColor(type == 1 ? Color::white(1, 0.05) : Color(0, 0, 0, 0.1));
    contentView()->addSubview(lineView);
}

void KQCompetitionViewCell::prepareTextDrawing() {
    // The platform:: prefix is needed, since the plain name would find this member itself. Fonts
    // and sizes repeat those used by the builders; a font changed there has to be changed here, or
    // its first drawing is no longer prepared.
    platform::prepareTextDrawing(
        {KQUtility::fontWithName("PingFangSC-Light", 16), KQUtility::fontWithName("PingFangSC-Light", 12),
         KQUtility::fontWithName("PingFangSC-Regular", 10), KQUtility::fontWithName("Miso", 20),
         KQUtility::fontWithName("Miso-Bold", 25)},
        "0123456789:- 即将开始未正在比赛已结束篮球足球其它今天明昨月日星期一二三四五六");
}

std::shared_ptr<View> KQCompetitionViewCell::createStateWithString(const std::string& text, const Font& font,
                                                                   Color textColor, bool isLiving, int tag) {
    const double W = platform::Device::screenSize().width;
    Size size = KQUtility::getStringSizeWithTextFont(font, W, text);
    auto column = std::make_shared<View>();
    column->setBackgroundColor(Color::clear());
    double width = size.width;
    if (isLiving && tag == 1) {
        auto image = std::make_shared<ImageView>(Rect(0, 36, 50, 20));
        image->setImage(Image::named("ico_living.png"));
        column->addSubview(image);
        width = 50;
    } else {
        double y = 39;
        if (isLiving && tag == 2) {
            // Centred over the text: a text 30 wide puts the mark at x = 1. With a text narrower
            // than 28, x is negative and the mark sticks out equally on both sides.
            auto image = std::make_shared<ImageView>(Rect((size.width - 28) / 2, 19, 28, 28));
            image->setImage(Image::named("competitionFinished_living.png"));
            column->addSubview(image);
            y = 60;
        }
        column->addSubview(
            makeLabel(Rect(0, y, size.width, size.height), text, font, textColor, TextAlignment::Center));
    }
    // Set last because the width depends on what was drawn: 50 for the live picture, otherwise the
    // text's width. The right edge stays at W - 35 either way.
    column->setFrame(Rect(W - 35 - width, 0, width, rowHeight_));
    return column;
}

void KQCompetitionViewCell::creatLeftScoreAndRightScoreWithModel(const std::shared_ptr<KQCompetitionModel>& model,
                                                                 bool isNoScore, bool isLiving) {
    const double W = platform::Device::screenSize().width;
    if (isNoScore) {
        const std::string time = timeOfDay(model->startTime());
        const Font font = KQUtility::fontWithName("Miso", 20);
        Size size = KQUtility::getStringSizeWithTextFont(font, W, time);
        auto holder = std::make_shared<View>(
            Rect(W - 110 - scoreWidth / 2 - size.width / 2, 0, size.width, rowHeight_));
        holder->setBackgroundColor(Color::clear());
        bottomView->addSubview(holder);
        auto mark = [&](double y) {
            auto image = std::make_shared<ImageView>(Rect((size.width - 12) / 2, y, 12, 7));
            image->setImage(Image::named("ico_willlive.png"));
            holder->addSubview(image);
        };
        // Once the start is reached the time is dropped and only the mark, if any, remains, near
        // the middle of the row. Before that the mark sits at 27 to 34 with the time below it at
        // 44, or the time stands alone at 35.
        if (isStartReached(model->startTime())) {
            if (isLiving) mark(43);
        } else {
            if (isLiving) mark(27);
            holder->addSubview(makeLabel(Rect(0, isLiving ? 44 : 35, size.width, size.height), time, font, grey(136),
                                         TextAlignment::Center));
        }
        return;
    }
    // An empty score is shown as "0". Team A is the upper line, level with the home name at 15,
    // and team B the lower one at 53.
    const std::string home = model->teamAScore().empty() ? "0" : model->teamAScore();
    const std::string guest = model->teamBScore().empty() ? "0" : model->teamBScore();
    const Font font = KQUtility::fontWithName("Miso-Bold", 25);
    bottomView->addSubview(
        makeLabel(Rect(W - 110 - scoreWidth, 15, scoreWidth, 25), home, font, scoreColor, TextAlignment::Center));
    bottomView->addSubview(
        makeLabel(Rect(W - 110 - scoreWidth, 53, scoreWidth, 25), guest, font, scoreColor, TextAlignment::Center));
}

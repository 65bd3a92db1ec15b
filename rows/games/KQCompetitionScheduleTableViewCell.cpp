/*
 * Lays out one row of a match schedule: the date, two team lines with logo and name, scores or a
 * start time, a state column at the right and an optional league line.
 * creatViewWithCompetitionModel picks the colours from the style and then branches on
 * gameMixStatus, using createStateWithString for the state and
 * creatLeftScoreAndRightScoreWithModel for the scores or time. Both helpers read members that it
 * sets earlier in the same call, so its order of steps matters. createNoDataView is a separate
 * layout for an empty schedule, whose contact buttons lead through contactus to KQFailView.
 */
#include "rows/games/KQCompetitionScheduleTableViewCell.h"

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "rows/games/KQGamesLook.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Text.h"
#include "widgets/KQFailView.h"

using namespace platform;
using kqgames::grey;
using kqgames::makeLabel;

KQCompetitionScheduleTableViewCell::KQCompetitionScheduleTableViewCell(TableViewCellStyle style,
                                                                       const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {}

// The panel inside the cell takes its height from here too, so a table that sizes its rows with
// this function gets a panel that fills the row.
double KQCompetitionScheduleTableViewCell::rowHeight(const KQCompetitionModel& model) {
    return KQCompetitionViewCell::hasLeagueName(model) ? 123 + KQCompetitionViewCell::leagueLineHeight() : kPlainHeight;
}

// Adds its views without removing earlier ones, so it expects a cell whose content view is still
// empty. A null model gives the panel, an empty date and the names returned for empty input, with
// no state, score or league.
void KQCompetitionScheduleTableViewCell::creatViewWithCompetitionModel(const std::shared_ptr<KQCompetitionModel>& model,
                                                                       unsigned long type) {
    competitionType = type;
    const double W = platform::Device::screenSize().width;

    // A clear view in place of the standard selection background, so a selected row keeps its
    // colours.
    auto selected = std::make_shared<View>(contentView()->bounds());
    selected->setBackgroundColor(Color::clear());
    setSelectedBackgroundView(selected);

    // Style 0 sits on the dark home-team page; every other value is drawn
    // as the light style 1.
    const bool dark = type == 0;
    Color panelColor, logoBorder, liveColor;
    if (dark) {
        nameColor = Color::white();
        scoreColor = Color::white();
        panelColor = Color(0, 0, 0, 0.1);
        logoBorder = Color::white(1, 0.2);
        liveColor = Color::white();
    } else {
        nameColor = grey(85);
        scoreColor = grey(85);
        panelColor = grey(235);
        logoBorder = grey(229);
        liveColor = grey(136);
        contentView()->setBackgroundColor(grey(235));
    }

    // True only when there is a model, which is why the league block at the end reads `model`
    // without testing it again.
    const bool hasLeague = model && KQCompetitionViewCell::hasLeagueName(*model);
    const double L = KQCompetitionViewCell::leagueLineHeight();
    // Set before any state or time view is made, because both take their height from it.
    panelHeight_ = model ? rowHeight(*model) : kPlainHeight;

    bottomView = std::make_shared<View>(Rect(0, 0, W, panelHeight_));
    bottomView->setBackgroundColor(panelColor);
    contentView()->addSubview(bottomView);

    const Font lightFont12 = KQUtility::fontWithName("PingFangSC-Light", 12);
    competitionDateLabel = makeLabel(
        Rect(15, 10, W - 30, 15),
        model ? KQUtility::getCompetitionDateStringWithString(model->startTime()) : std::string(), lightFont12,
        grey(136), TextAlignment::Left);
    bottomView->addSubview(competitionDateLabel);

    auto makeIcon = [&](double y, const std::string& logoUrl, bool host) {
        auto icon = std::make_shared<ImageView>(Rect(25, y, 25, 25));
        icon->layer()->setCornerRadius(12);
        icon->layer()->setBorderWidth(1);
        icon->layer()->setBorderColor(logoBorder);
        icon->layer()->setMasksToBounds(true);
        icon->setClipsToBounds(true);
        KQUtility::setTeamIconImage(icon, logoUrl, false, host, false);
        bottomView->addSubview(icon);
        return icon;
    };
    const auto home = model ? model->homeTeam() : nullptr;
    const auto guest = model ? model->guestTeam() : nullptr;
    // 35 and 73 are the tops of the home and guest lines. The names and scores below repeat these
    // values, so moving a line means changing all of them.
    leftIcon = makeIcon(35, home ? home->logoUrl() : "", true);
    rightIcon = makeIcon(73, guest ? guest->logoUrl() : "", false);

    // The width of three digits in the score font serves both scores, so the columns line up
    // whatever the result. The name width and the centre of the start time are worked out from it
    // as well.
    scoreWidth = KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName("Miso-Bold", 25), W, "999").width;

    // The shown name (short, full, or the placeholder of the side) is written
    // back into the record, so later users of it see the same name.
    std::string homeName = KQUtility::getHomeTeamName(home ? home->teamName() : std::string(),
                                                      home ? home->teamNameBrief() : std::string());
    std::string guestName = KQUtility::getGuestTeamName(guest ? guest->teamName() : std::string(),
                                                        guest ? guest->teamNameBrief() : std::string());
    if (home) home->setTeamName(homeName);
    if (guest) guest->setTeamName(guestName);

    const Font nameFont = KQUtility::fontWithName("PingFangSC-Light", 16);
    // Leaves a gap of 20 before the scores. With W at 375 and scoreWidth at 40 the width is 135:
    // names run from 70 to 205 and the scores start at 375 - 110 - 40 = 225.
    const double nameWidth = W - 110 - scoreWidth - 20 - 70;
    leftName = makeLabel(Rect(70, 35, nameWidth, 25), homeName, nameFont, nameColor, TextAlignment::Left);
    rightName = makeLabel(Rect(70, 73, nameWidth, 25), guestName, nameFont, nameColor, TextAlignment::Left);
    bottomView->addSubview(leftName);
    bottomView->addSubview(rightName);

    if (model) {
        const std::string& status = model->gameMixStatus();
        const Font stateFont = KQUtility::fontWithName("PingFangSC-Regular", 10);
        // Both statuses show the start time in place of scores. The icon flag of "1" has no effect
        // on the state column, since tag 0 draws text only; it adds the small mark by the time.
        if (status == "1" || status == "2") {
            const bool reached = KQCompetitionViewCell::isStartReached(model->startTime());
            const bool icon = status == "1";
            stateView = createStateWithString(reached ? "即将开始" : "未开始", stateFont, grey(136), icon, 0);
            bottomView->addSubview(stateView);
            creatLeftScoreAndRightScoreWithModel(model, true, icon);
        } else if (status == "11" || status == "12" || status == "13" || status == "14") {
            // "12" is the one running status without the live image, so it shows the text; "11",
            // "13" and "14" show the image instead of the text.
            const bool icon = status != "12";
            stateView = createStateWithString("正在比赛", stateFont, liveColor, icon, 1);
            bottomView->addSubview(stateView);
            creatLeftScoreAndRightScoreWithModel(model, false, icon);
        } else if (status == "21" || status == "22" || status == "23") {
            // "21" puts an image above the text, while "22" and "23" show the text alone. A status
            // outside the three groups gets neither a state column nor scores.
            const bool icon = status == "21";
            stateView = createStateWithString("已结束", stateFont, grey(136), icon, 2);
            bottomView->addSubview(stateView);
            creatLeftScoreAndRightScoreWithModel(model, false, icon);
        }
    }

    if (hasLeague) {
        // The line starts at 112 in a panel of 123 + L, which leaves 11 below it. With L at 17 it
        // ends at 129 in a panel of 140.
        leagueLabel = makeLabel(Rect(25, 112, W - 60, L), model->league()->leagueName(), lightFont12, grey(136),
                                TextAlignment::Left);
        bottomView->addSubview(leagueLabel);
    }
}

// Returns a column as tall as the panel, which the caller adds. `tag` is the phase (0 before, 1
// during, 2 after the match), and `isLiving` asks for the image that tags 1 and 2 have.
std::shared_ptr<View> KQCompetitionScheduleTableViewCell::createStateWithString(const std::string& text,
                                                                                const Font& font, Color textColor,
                                                                                bool isLiving, int tag) {
    const double W = platform::Device::screenSize().width;
    const Size size = KQUtility::getStringSizeWithTextFont(font, W, text);
    const bool liveImage = isLiving && tag == 1;
    const double width = liveImage ? 50 : size.width;
    // The right edge stays 35 from the screen edge whatever the width: with W at 375 the live
    // image, 50 wide, starts at 290.
    auto column = std::make_shared<View>(Rect(W - 35 - width, 0, width, panelHeight_));
    column->setBackgroundColor(Color::clear());
    if (liveImage) {
        auto image = std::make_shared<ImageView>(Rect(0, 56, 50, 20));
        image->setImage(Image::named("ico_living.png"));
        column->addSubview(image);
        return column;
    }
    double y = 59;
    if (isLiving && tag == 2) {
        // Centred over the text: a text 30 wide puts the image at x 1. A text narrower than 28
        // gives a negative x, so the image reaches past the column equally on both sides.
        auto image = std::make_shared<ImageView>(Rect((size.width - 28) / 2, 39, 28, 28));
        image->setImage(Image::named("competitionFinished_living.png"));
        column->addSubview(image);
        // The image ends at 39 + 28 = 67, below the usual text top of 59, so the text moves down
        // to clear it.
        y = 80;
    }
    column->addSubview(makeLabel(Rect(0, y, size.width, size.height), text, font, textColor, TextAlignment::Center));
    return column;
}

// With `isNoScore` the start time takes the place of the two scores. bottomView, panelHeight_ and
// scoreWidth must be set before the call.
void KQCompetitionScheduleTableViewCell::creatLeftScoreAndRightScoreWithModel(
    const std::shared_ptr<KQCompetitionModel>& model, bool isNoScore, bool isLiving) {
    if (!model || !bottomView) return;
    const double W = platform::Device::screenSize().width;
    if (isNoScore) {
        const std::string time = KQCompetitionViewCell::timeOfDay(model->startTime());
        const Font font = KQUtility::fontWithName("Miso", 20);
        const Size size = KQUtility::getStringSizeWithTextFont(font, W, time);
        // Centres the time on the score column. With W at 375, scoreWidth at 40 and a time 30
        // wide, the column's centre is 245 and the view starts at 230.
        timeView = std::make_shared<View>(Rect(W - 110 - scoreWidth / 2 - size.width / 2, 0, size.width, panelHeight_));
        timeView->setBackgroundColor(Color::clear());
        bottomView->addSubview(timeView);
        auto mark = [&](double y) {
            auto image = std::make_shared<ImageView>(Rect((size.width - 12) / 2, y, 12, 7));
            image->setImage(Image::named("ico_willlive.png"));
            timeView->addSubview(image);
        };
        // Once the start time is reached the time itself is no longer shown, only the mark if
        // there is one. Before that, a mark at 47 ends at 54 and pushes the time down from 55 to
        // 64.
        if (KQCompetitionViewCell::isStartReached(model->startTime())) {
            if (isLiving) mark(63);
        } else {
            if (isLiving) mark(47);
            timeView->addSubview(makeLabel(Rect(0, isLiving ? 64 : 55, size.width, size.height), time, font, grey(136),
                                           TextAlignment::Center));
        }
        return;
    }
    // A missing score is shown as "0", so a running or finished match has a number on both lines.
    const std::string home = model->teamAScore().empty() ? "0" : model->teamAScore();
    const std::string guest = model->teamBScore().empty() ? "0" : model->teamBScore();
    const Font font = KQUtility::fontWithName("Miso-Bold", 25);
    leftScore = makeLabel(Rect(W - 110 - scoreWidth, 35, scoreWidth, 25), home, font, scoreColor,
                          TextAlignment::Center);
    rightScore = makeLabel(Rect(W - 110 - scoreWidth, 73, scoreWidth, 25), guest, font, scoreColor,
                           TextAlignment::Center);
    bottomView->addSubview(leftScore);
    bottomView->addSubview(rightScore);
}

// Type 0 offers two contact buttons under the text. Other types show the text alone over the plain
// row height and turn touches off, as there is nothing to tap.
void KQCompetitionScheduleTableViewCell::createNoDataView(unsigned long type) {
    const double W = platform::Device::screenSize().width;
    const Font font = KQUtility::fontWithName("PingFangSC-Light", 12);
    if (type != 0) {
        contentView()->setBackgroundColor(Color(0, 0, 0, 0.01));
        noDataLabel = makeLabel(Rect(0, 0, W, kPlainHeight), "暂无比赛日程", font, grey(136), TextAlignment::Center);
        contentView()->addSubview(noDataLabel);
        setUserInteractionEnabled(false);
        return;
    }
    contentView()->setBackgroundColor(Color(0, 0, 0, 0.1));
    noDataLabel = makeLabel(Rect(0, 20, W, 17), "暂无比赛日程，联系我们开始一场比赛吧。", font, grey(136),
                            TextAlignment::Center);
    contentView()->addSubview(noDataLabel);

    // The cell holds the buttons and they hold the action, so a strong pointer would keep the cell
    // alive. shared_from_this also requires that a shared_ptr already owns the cell.
    std::weak_ptr<KQCompetitionScheduleTableViewCell> weak =
        std::static_pointer_cast<KQCompetitionScheduleTableViewCell>(shared_from_this());
    auto action = [weak](Control* sender, unsigned) {
        if (auto self = weak.lock(); self && sender) self->contactus(*sender);
    };
    auto makeButton = [&](int i, const std::string& title, const std::string& image, int tag) {
        auto button = Button::withType(ButtonType::Custom);
        // Two buttons of 140 with 20 between them take up 300, centred on the screen. With W at
        // 375 they start at 37.5 and 197.5.
        button->setFrame(Rect((W - 300) / 2 + 160 * i, 57, 140, 35));
        button->setClipsToBounds(true);
        button->layer()->setMasksToBounds(true);
        button->layer()->setCornerRadius(8);
        button->layer()->setBorderWidth(1);
        button->layer()->setBorderColor(Color::white(1, 0.2));
        button->setBackgroundColor(Color(0, 0, 0, 0.2));
        button->titleLabel()->setFont(Font::systemFont(13));
        button->setTitle(title, ControlStateNormal);
        button->setTitleColor(grey(221), ControlStateNormal);
        button->setImage(Image::named(image), ControlStateNormal);
        button->setImageEdgeInsets(EdgeInsets(0, -10, 0, 0));
        button->setTag(tag);
        button->addTarget(this, action, ControlEventTouchUpInside);
        contentView()->addSubview(button);
        return button;
    };
    // The number itself is the button's title. The tag is what contactus uses to tell the two
    // apart, so it must stay different for each.
    qqButton = makeButton(0, KQFailView::qqGroupNumber(), "icon_QQ.png", kQQButtonTag);
    phoneButton = makeButton(1, KQFailView::servicePhoneNumber(), "icon_phone.png", kPhoneButtonTag);
}

void KQCompetitionScheduleTableViewCell::contactus(const View& sender) {
    auto self = std::static_pointer_cast<KQCompetitionScheduleTableViewCell>(shared_from_this());
    // A sender with neither tag is ignored. The phone offer is given the cell's superview, or the
    // cell itself while it is in no view.
    if (sender.tag() == kQQButtonTag) KQFailView::offerQQ(self);
    else if (sender.tag() == kPhoneButtonTag) KQFailView::offerServicePhone(self, superview() ? superview() : self);
}

void KQCompetitionScheduleTableViewCell::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) {
    // Index 0 is "打开QQ" (the alert has no cancel button); "取消" does nothing.
    if (alert && buttonIndex == 0) KQFailView::openQQ();
}

void KQCompetitionScheduleTableViewCell::actionSheetClickedButtonAtIndex(ActionSheet* sheet, int buttonIndex) {
    // Compared with the sheet's own index, not a fixed number, so the call starts from that one
    // button; the others and a null sheet do nothing.
    if (sheet && buttonIndex == sheet->firstOtherButtonIndex()) KQFailView::callServicePhone();
}

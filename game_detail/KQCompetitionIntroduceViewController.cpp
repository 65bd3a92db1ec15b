/*
 * Builds the introduction page once, when its view loads, and later only unfolds or folds the
 * description. The sections sit in one container view inside the scroll view, and each is placed
 * by adding up the heights of those above it, so they must be built in their order on screen. A
 * section the record has no data for counts as zero height, and the next one moves up. After a
 * change of height the container and the scrollable height are computed again from the same sum.
 * Taps go through button handlers to the push methods, which get the next screen from
 * KQShellScreens.
 */
#include "game_detail/KQCompetitionIntroduceViewController.h"

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQModelSupport.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQDetailLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"

using namespace platform;
using kqdetail::makeLabel;
using kqdetail::makeView;
using kqdetail::rgb;

namespace {

// Every text of the page, and every measure of one, is in the light face.
Font font(double size) { return KQUtility::fontWithName("PingFangSC-Light", size); }

// A row's tap area lights up grey while pressed; the show-all button under
// the description does not.
std::shared_ptr<Button> tapButton(const Rect& frame, KQCompetitionIntroduceViewController* page,
                                  void (KQCompetitionIntroduceViewController::*action)(), bool highlight = true) {
    auto button = std::make_shared<Button>(frame);
    if (highlight)
        button->setBackgroundImage(KQUtility::createImageWithColor(rgb(240, 240, 240)), ControlStateHighlighted);
    // The button ends up inside the page's own views, so a handler holding the page strongly would
    // keep both alive for good. The page must already be owned by a shared_ptr here; otherwise the
    // weak pointer is empty and the tap does nothing.
    std::weak_ptr<ViewController> weak = page->weak_from_this();
    button->addTarget(
        page,
        [weak, action](Control*, unsigned) {
            if (auto self = std::static_pointer_cast<KQCompetitionIntroduceViewController>(weak.lock()))
                ((*self).*action)();
        },
        ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<ImageView> arrow(const Rect& frame) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImage(Image::named("icon_arrow.png"));
    return view;
}

}  // namespace

// Creates the page as a shared object, which the weak and shared pointers to itself used later
// depend on. A null game is replaced by an empty record, so the other methods can read dataModel
// without checking it. The menu height has to be stored before the view loads, because
// createIntroduce uses it for the scroll inset.
std::shared_ptr<KQCompetitionIntroduceViewController> KQCompetitionIntroduceViewController::initWithCompetitionModel(
    const std::shared_ptr<KQCompetitionModel>& game, double menuHeight) {
    auto page = std::make_shared<KQCompetitionIntroduceViewController>();
    page->dataModel = game ? game : std::make_shared<KQCompetitionModel>();
    page->menuHeight_ = menuHeight;
    return page;
}

void KQCompetitionIntroduceViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(rgb(238, 238, 238));
    createIntroduce();
}

// A section that was not built counts as 0, which lets the position and content sums add all the
// sections without conditions.
double KQCompetitionIntroduceViewController::heightOf(const std::shared_ptr<View>& view) const {
    return view ? view->frame().height() : 0;
}

// Lays out the page from top to bottom: scroll view, container, time, description, then the
// optional sections. The later create methods read the frame of IntroduceView_, so this part has
// to exist before they run.
void KQCompetitionIntroduceViewController::createIntroduce() {
    const double w = view()->frame().width();
    const double h = view()->frame().height();
    const double T = KQUtility::bgTopWHRatio();
    // The sample is short enough to stay on one line, so its height is that of a single line.
    // Three times this height is the folding limit, here and in showAllContent.
    standardSize_ = KQUtility::getStringSizeWithTextFont(font(15), w - 20, "我是一个标准尺寸");
    const double L = standardSize_.height;

    myScrollView = std::make_shared<ScrollView>(Rect(0, 0, w, h));
    // The page runs under the header and the menu, and the inset pushes its content below them.
    // The resting offset is therefore negative: with a header of 200 and a menu of 44 it is -244.
    myScrollView->setContentInset(EdgeInsets(T + menuHeight_, 0, 0, 0));
    myScrollView->setScrollIndicatorInsets(EdgeInsets(T + menuHeight_, 0, 0, 0));
    myScrollView->setContentOffset(Point(0, -(T + menuHeight_)));
    myScrollView->showsHorizontalScrollIndicator = false;
    myScrollView->showsVerticalScrollIndicator = false;
    // Set after the first offset, so that placing the page at its top can't reach the listener as
    // a scroll. The cast goes from one base class of the page to another, which needs the dynamic
    // form.
    myScrollView->setDelegate(std::dynamic_pointer_cast<ScrollViewDelegate>(shared_from_this()));
    myScrollView->setBackgroundColor(Color::clear());
    view()->addSubview(myScrollView);

    // The height stays 0 until setScrollViewContentSizeHeight knows the sum of the sections.
    bgView_ = makeView(Rect(0, 0, w, 0), Color::clear());
    myScrollView->addSubview(bgView_);

    // The time.
    competitionTimeView = makeView(Rect(0, 0, w, 60), rgb(230, 230, 230));
    // The top 10 points repeat the page's colour and look like a gap, which leaves 50 of the 60
    // points for the time itself.
    competitionTimeView->addSubview(makeView(Rect(0, 0, w, 10), rgb(238, 238, 238)));
    competitionTimeView->addSubview(getLineViewWithFrame(Rect(0, 10, w, 0.5)));
    competitionTimeView->addSubview(getLineViewWithFrame(Rect(0, 59.5, w, 0.5)));
    competitionTimeView->addSubview(
        createIntroduceTipTitleLabelWithString("比赛时间：", Rect(15, 27, 60, 16.5), font(12)));
    // A fraction of a second after a point is not part of the time.
    const std::string start = kqmodel::cutAtPoint(dataModel->startTime());
    auto time = KQUtility::getDateStringWithOldDate(start, "yyyy-MM-dd HH:mm:ss", "yyyy年M月d日 HH:mm");
    // A start time that can't be converted leaves the label blank, and the band keeps its height.
    auto timeLabel = makeLabel(Rect(75, 10, w - 75, 50), time.value_or(""), font(15), rgb(85, 85, 85));
    timeLabel->setNumberOfLines(1);
    competitionTimeView->addSubview(timeLabel);
    bgView_->addSubview(competitionTimeView);

    // The description.
    double D0 = 0;
    // Stays in place with height 0 when there is no description. Its lower edge is then 60, the
    // end of the time band, and the next section follows directly.
    IntroduceView_ = makeView(Rect(0, 60, w, 0), rgb(235, 235, 235));
    IntroduceView_->setClipsToBounds(true);
    const std::string& remark = dataModel->remark();
    if (!remark.empty()) {
        IntroduceView_->addSubview(
            createIntroduceTipTitleLabelWithString("比赛简介", Rect(15, 15, 80, 16.5), font(12)));
        // Measured with the label's own font and width, or the line count would not match what is
        // drawn. With lines of 21 points, five lines give 105, more than 63, so the label is cut
        // to 63 and the section is 63 + 39 + 16 + 15 = 133 high. Two lines give 42 and a section
        // of 97, without a button.
        Size F = KQUtility::getStringSizeWithTextFont(font(15), w - 30, remark);
        const bool folded = F.height > 3 * L;
        const double c = folded ? 3 * L : F.height;
        contentLabel_ = makeLabel(Rect(15, 39, w - 30, c), remark, font(15), rgb(85, 85, 85));
        // No line limit: the label holds the whole text and its frame alone decides how much
        // shows, so unfolding needs only a new height.
        contentLabel_->setNumberOfLines(0);
        IntroduceView_->addSubview(contentLabel_);
        D0 = c + 39 + 16;
        if (folded) {
            // Starts where the folded text ends. In the example above it covers 102 to 132, inside
            // the section's 133 points.
            showAllButton_ = tapButton(Rect(0, 39 + c, w, 30), this,
                                       &KQCompetitionIntroduceViewController::showAllContent, false);
            showAllButton_->setImage(Image::named("向下箭头.png"));
            showAllButton_->setImageEdgeInsets(EdgeInsets(5, 0, 0, 0));
            IntroduceView_->addSubview(showAllButton_);
            D0 += 15;
        }
        IntroduceView_->setFrame(Rect(0, 60, w, D0));
        IntroduceLineView = getLineViewWithFrame(Rect(0, D0 - 0.5, w, 0.5));
        IntroduceView_->addSubview(IntroduceLineView);
    }
    bgView_->addSubview(IntroduceView_);

    // The order matters: the teams are placed by the venue's height, and the league by both.
    if (dataModel->stadiumInfo()) createStadiumViewWithStadium(dataModel->stadiumInfo());
    const auto& host = dataModel->homeTeam();
    const auto& guest = dataModel->guestTeam();
    // The section shows two teams or none; one missing team or empty id drops it whole.
    if (host && guest && !host->teamId().empty() && !guest->teamId().empty()) createTeamWithHostTeam(host, guest);
    if (dataModel->league() && !dataModel->league()->leagueId().empty()) createLeagueWith(dataModel->league());
    // Needed for a record without venue, teams and league, where none of the create methods has
    // set the content height.
    setScrollViewContentSizeHeight();
}

// Builds the venue section: a 10 point gap in the page's colour, then a cell of 138 points with
// the picture on the left and the texts from x 180.
void KQCompetitionIntroduceViewController::createStadiumViewWithStadium(const std::shared_ptr<Model>& V) {
    const double w = view()->frame().width();
    stadiumView_ = makeView(Rect(0, 0, w, 148), rgb(238, 238, 238));
    stadiumCellView_ = makeView(Rect(0, 10, w, 138), rgb(235, 235, 235));
    stadiumView_->addSubview(stadiumCellView_);
    // Without an id there is no screen to open, so the button and the arrow are left out and the
    // texts get the arrow's 30 points: on a width of 375 they are 180 wide instead of 150.
    const bool tappable = !V->stadiumId().empty();
    if (tappable) {
        // Added before the rest of the cell, so that its grey pressed background is drawn behind
        // the picture and the texts.
        stadiumCellView_->addSubview(
            tapButton(Rect(0, 0, w, 138), this, &KQCompetitionIntroduceViewController::pushToStadiumDetail));
    }
    stadiumCellView_->addSubview(getLineViewWithFrame(Rect(0, 0, w, 0.5)));
    stadiumCellView_->addSubview(getLineViewWithFrame(Rect(0, 137.5, w, 0.5)));
    stadiumCellView_->addSubview(getTipLabelWithFrame(Rect(15, 15, 100, 16.5), "场馆信息"));

    auto picture = std::make_shared<ImageView>(Rect(15, 39, 150, 84));
    picture->setContentMode(ContentMode::ScaleAspectFill);
    // Aspect fill scales the picture until it covers the frame, and what sticks out has to be cut
    // off.
    picture->setClipsToBounds(true);
    if (V->images().empty()) {
        picture->setImage(Image::named("pic_场馆默认图片"));
    } else {
        KQUtility::setImageForImageView(picture, V->images(), "pic_场馆默认图片", "pic_场馆默认图片");
    }
    stadiumCellView_->addSubview(picture);

    const double tw = tappable ? w - 225 : w - 195;
    // The name's box is as high as its text, up to two lines. With lines of 21 points a name of
    // three lines gets 42, and ends at 81, above the address at 85.
    double hn = KQUtility::getStringSizeWithTextFont(font(15), tw, V->stadiumName()).height;
    double two = 2 * KQUtility::getStringSizeWithTextFont(font(15), tw, "标准球场").height;
    auto name = makeLabel(Rect(180, 39, tw, std::min(hn, two)), V->stadiumName(), font(15), rgb(85, 85, 85));
    name->setNumberOfLines(2);
    stadiumCellView_->addSubview(name);
    stadiumCellView_->addSubview(makeLabel(Rect(180, 85, tw, 16.5), V->address(), font(12), rgb(136, 136, 136)));
    if (!V->receiverPhone().empty()) {
        stadiumCellView_->addSubview(
            makeLabel(Rect(180, 106.5, tw, 16.5), V->receiverPhone(), font(12), rgb(136, 136, 136)));
    }
    for (const auto& entry : V->businessList()) {
        if (entry && entry->isReadyLive()) {
            auto badge = std::make_shared<ImageView>(Rect(5, 0, 23, 22));
            badge->setImage(Image::named("场馆logo.png"));
            picture->addSubview(badge);
        }
    }
    if (tappable) stadiumCellView_->addSubview(arrow(Rect(w - 27, 43, 12, 12)));
    // The 60 is the height of the time band, so this is the lower edge of the description: a
    // description of 97 puts the venue at 157.
    stadiumView_->setFrame(Rect(0, heightOf(IntroduceView_) + 60, w, 148));
    bgView_->addSubview(stadiumView_);
    setScrollViewContentSizeHeight();
}

std::shared_ptr<Label> KQCompetitionIntroduceViewController::getTipLabelWithFrame(const Rect& frame,
                                                                                  const std::string& text) {
    return makeLabel(frame, text, font(12), rgb(136, 136, 136));
}

std::shared_ptr<View> KQCompetitionIntroduceViewController::getLineViewWithFrame(const Rect& frame) {
    return KQUtility::getLineWithFrame(frame);
}

std::shared_ptr<Label> KQCompetitionIntroduceViewController::createIntroduceTipTitleLabelWithString(
    const std::string& text, const Rect& frame, const Font& titleFont) {
    return makeLabel(frame, text, titleFont, rgb(136, 136, 136));
}

// The bar starts at 10, leaving a gap above it, and ends at 40, where the first row of the section
// begins.
std::shared_ptr<View> KQCompetitionIntroduceViewController::createHeaderViewWithTitle(const std::string& title) {
    const double w = view()->frame().width();
    auto header = makeView(Rect(0, 10, w, 30), rgb(230, 230, 230));
    header->addSubview(getLineViewWithFrame(Rect(0, 0, w, 0.5)));
    header->addSubview(getLineViewWithFrame(Rect(0, 29.5, w, 0.5)));
    header->addSubview(createIntroduceTipTitleLabelWithString(title, Rect(15, 7, w, 16.5), font(12)));
    return header;
}

// The 180 points are the gap of 10, the title bar of 30 and two rows of 70, which start at 40 and
// 110. Both teams must be non-null, since the rows read them directly.
void KQCompetitionIntroduceViewController::createTeamWithHostTeam(const std::shared_ptr<KQTeamProfileModel>& host,
                                                                  const std::shared_ptr<KQTeamProfileModel>& guest) {
    const double w = view()->frame().width();
    teamsView_ = makeView(Rect(0, 0, w, 180), rgb(238, 238, 238));
    teamsView_->addSubview(createHeaderViewWithTitle("球队介绍"));
    hostTeamView_ = getTeamCellWith(host, true, 40);
    guestTeamView = getTeamCellWith(guest, false, 110);
    teamsView_->addSubview(hostTeamView_);
    teamsView_->addSubview(guestTeamView);
    // Below the description and, if there is one, the venue, whose height is 0 otherwise.
    teamsView_->setFrame(Rect(0, IntroduceView_->frame().maxY() + heightOf(stadiumView_), w, 180));
    bgView_->addSubview(teamsView_);
    setScrollViewContentSizeHeight();
}

// Builds one team's row at height y of the section. isHost chooses the tap action and is passed on
// with the logo; the action reads the team from the record when the tap comes, not from this
// argument.
std::shared_ptr<View> KQCompetitionIntroduceViewController::getTeamCellWith(
    const std::shared_ptr<KQTeamProfileModel>& P, bool isHost, double y) {
    const double w = view()->frame().width();
    auto row = makeView(Rect(0, y, w, 70), rgb(235, 235, 235));
    // A game model of "1" makes the row plain: no button, no player count and no arrow.
    const bool tappable = dataModel->gameModel() != "1";
    if (tappable) {
        row->addSubview(tapButton(Rect(0, 0, w, 70), this,
                                  isHost ? &KQCompetitionIntroduceViewController::pushToHomeTeamDetail
                                         : &KQCompetitionIntroduceViewController::pushToGuestTeamDetail));
    }
    auto logo = std::make_shared<ImageView>(Rect(16, 16, 38, 38));
    // Half of the logo's 38 points, which makes it a circle once the picture is clipped.
    logo->layer()->setCornerRadius(19);
    logo->layer()->setBorderWidth(1);
    logo->layer()->setBorderColor(rgb(211, 211, 211, 0.2));
    logo->setClipsToBounds(true);
    KQUtility::setTeamIconImage(logo, P->logoUrl(), false, isHost, false);
    row->addSubview(logo);
    // Ends at w - 60, exactly where the player count begins. The text is fitted to the same width
    // and font as the label.
    const Rect nameFrame(70, 24.5, w - 130, 21);
    row->addSubview(makeLabel(nameFrame, KQUtility::getStringWithWidth(nameFrame.width(), P->teamName(), font(15)),
                              font(15), rgb(85, 85, 85)));
    if (tappable && !P->playerCount().empty()) {
        row->addSubview(makeLabel(Rect(w - 60, 27, 27, 16.5), P->playerCount() + "人", font(12), rgb(136, 136, 136)));
    }
    row->addSubview(getLineViewWithFrame(Rect(0, 69.5, w, 0.5)));
    if (tappable) row->addSubview(arrow(Rect(w - 27, 29, 12, 12)));
    return row;
}

// Builds the league section, a gap of 10 and a cell of 135. The cell can be tapped without a
// further check, because createIntroduce calls this only for a league with an id.
void KQCompetitionIntroduceViewController::createLeagueWith(const std::shared_ptr<KQLeagueModel>& G) {
    const double w = view()->frame().width();
    LeagueView_ = makeView(Rect(0, 0, w, 145), rgb(238, 238, 238));
    LeagueCellView_ = makeView(Rect(0, 10, w, 135), rgb(235, 235, 235));
    LeagueView_->addSubview(LeagueCellView_);
    LeagueCellView_->addSubview(
        tapButton(Rect(0, 0, w, 135), this, &KQCompetitionIntroduceViewController::pushToLeagueDetail));
    LeagueCellView_->addSubview(getLineViewWithFrame(Rect(0, 0, w, 0.5)));
    LeagueCellView_->addSubview(getLineViewWithFrame(Rect(0, 134.5, w, 0.5)));
    LeagueCellView_->addSubview(getTipLabelWithFrame(Rect(15, 12, 100, 16.5), "联赛信息"));

    auto picture = std::make_shared<ImageView>(Rect(15, 36, 150, 84));
    picture->setContentMode(ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    // The picture takes its touches itself: a tap on it opens nothing.
    picture->setUserInteractionEnabled(true);
    if (G->logoUrl().empty()) {
        picture->setImage(Image::named("加载失败小图"));
    } else {
        KQUtility::setImageForImageView(picture, G->logoUrl(), "加载中小图", "加载失败小图");
    }
    LeagueCellView_->addSubview(picture);

    const std::string type = G->gameType().empty() ? std::string() : "(" + G->gameType() + ")";
    // The type is measured first and the name gets what is left. The 207 is the left edge of 180
    // plus the arrow's 27 points: on a width of 375 with a type 45 wide, the name has at most 123.
    const double wt = KQUtility::getStringSizeWithTextFont(font(15), w, type).width;
    const double wn = KQUtility::getStringSizeWithTextFont(font(15), w - (207 + wt), G->leagueName()).width;
    auto start = KQUtility::getDateStringWithOldDate(G->startDate(), "yyyy-MM-dd HH:mm:ss", "yyyy年M月d日");
    auto end = KQUtility::getDateStringWithOldDate(G->endDate(), "yyyy-MM-dd HH:mm:ss", "yyyy年M月d日");
    LeagueCellView_->addSubview(makeLabel(Rect(180, 36, wn, 21), G->leagueName(), font(15), rgb(85, 85, 85)));
    // Without a game type there is no text, and no label is added.
    if (wt > 0) LeagueCellView_->addSubview(makeLabel(Rect(180 + wn + 3, 36, wt, 21), type, font(15), rgb(85, 85, 85)));
    // Text that doesn't start with a number parses as 0 and hides the line. The label shows the
    // string as it came, not the parsed number.
    long long going = std::atoll(G->gamesGoingCount().c_str());
    if (going > 0) {
        LeagueCellView_->addSubview(makeLabel(
            Rect(180, 106, w - 210, 14), "有" + G->gamesGoingCount() + "场正在进行的比赛", font(10), rgb(255, 60, 60)));
    }
    // Both dates must convert; a range with one end would make no sense, so the line is then left
    // out.
    if (start && end) {
        auto dates = makeLabel(Rect(180, 62, w - 210, 38), *start + " 至 " + *end, font(12), rgb(136, 136, 136));
        dates->setNumberOfLines(0);
        LeagueCellView_->addSubview(dates);
    }
    LeagueCellView_->addSubview(arrow(Rect(w - 27, 40, 12, 12)));
    LeagueView_->setFrame(
        Rect(0, IntroduceView_->frame().maxY() + heightOf(teamsView_) + heightOf(stadiumView_), w, 145));
    bgView_->addSubview(LeagueView_);
    setScrollViewContentSizeHeight();
}

// Sets the container and the scrollable height to the sum of the sections plus 35 points of space
// at the bottom. It has to run again whenever a section is added or changes height.
void KQCompetitionIntroduceViewController::setScrollViewContentSizeHeight() {
    if (!myScrollView) return;
    const double w = view()->frame().width();
    const double h = view()->frame().height();
    const double T = KQUtility::bgTopWHRatio();
    double S = heightOf(competitionTimeView) + heightOf(IntroduceView_) + heightOf(stadiumView_) +
               heightOf(LeagueView_) + 35 + heightOf(teamsView_);
    // Content taller than the threshold is given at least the view's height, so the page can
    // scroll up to offset 0. With a view of 667 and a header of 200 the threshold is 423: a sum of
    // 300 stays 300, 500 becomes 667 and 800 stays 800.
    if (S > h - T - 44) S = std::max(S, h);
    bgView_->setFrame(Rect(0, 0, w, S));
    myScrollView->setContentSize(Size(w, S));
}

// Passes the raw offset on, which is negative at the top because of the inset. The listener is
// held weakly, and once it is gone scrolls go unreported.
void KQCompetitionIntroduceViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (auto listener = i_delegate.lock())
        listener->competitionIntroduceScrollWithContentOffSet(scrollView->contentOffset());
}

// Switches the description between three lines and its full height. The button exists only for a
// text that was folded while building, so a short description returns at once.
void KQCompetitionIntroduceViewController::showAllContent() {
    if (!contentLabel_ || !showAllButton_) return;
    const double w = view()->frame().width();
    const double L = standardSize_.height;
    const double F = KQUtility::getStringSizeWithTextFont(font(15), w - 30, dataModel->remark()).height;
    const bool opening = !isContentShow_;
    // The change in height, negative when folding. With a full text of 105 and lines of 21 it is
    // 42 or -42.
    const double D = (F - 3 * L) * (opening ? 1 : -1);
    // The label takes its new height at once, outside the animation. When opening, the section
    // still clips the added lines and reveals them as it grows.
    Rect label = contentLabel_->frame();
    label.size.height = opening ? F : 3 * L;
    contentLabel_->setFrame(label);
    std::weak_ptr<ViewController> weak = weak_from_this();
    View::animate(
        0.25,
        [this, D] {
            auto move = [](const std::shared_ptr<View>& v, double dy) {
                if (!v) return;
                Rect f = v->frame();
                f.origin.y += dy;
                v->setFrame(f);
            };
            Rect section = IntroduceView_->frame();
            section.size.height += D;
            IntroduceView_->setFrame(section);
            // The button and the line sit at the section's lower edge and move by the same amount
            // as that edge.
            move(showAllButton_, D);
            move(IntroduceLineView, D);
            // The sections below are stacked anew from the grown description rather than shifted.
            // If it goes from 133 to 175, the venue lands at 235, the teams at 383 and the league
            // at 563.
            double y = IntroduceView_->frame().maxY();
            for (const auto& v : {stadiumView_, teamsView_, LeagueView_}) {
                if (!v) continue;
                Rect f = v->frame();
                f.origin.y = y;
                v->setFrame(f);
                y += f.height();
            }
        },
        [weak, opening](bool) {
            // Runs after the animation, when the page may be gone, hence the weak pointer. The
            // content height can be computed only now that the section has its final frame.
            auto self = std::static_pointer_cast<KQCompetitionIntroduceViewController>(weak.lock());
            if (!self) return;
            self->isContentShow_ = opening;
            self->setScrollViewContentSizeHeight();
            self->showAllButton_->setImage(Image::named(opening ? "向上箭头.png" : "向下箭头.png"));
        });
}

// The page may sit inside another screen, whose navigation stack is then used; without such a host
// it uses its own. With no stack or no screen, nothing happens.
void KQCompetitionIntroduceViewController::push(const std::shared_ptr<ViewController>& screen) {
    auto host = KQUtility::getSuperViewControllerFrom(shared_from_this());
    auto* nav = host ? host->navigationController() : navigationController();
    if (nav && screen) nav->pushViewController(screen, true);
}

// The maker is a replaceable function; while none is set, the stand-by screen from missingScreen
// is pushed. The other push methods do the same.
void KQCompetitionIntroduceViewController::pushToStadiumDetail() {
    const auto& venue = dataModel->stadiumInfo();
    if (!venue) return;
    auto& maker = KQShellScreens::stadiumDetail();
    push(maker ? maker(venue, venue->stadiumId(), venue->stadiumName()) : KQShellScreens::missingScreen());
}

void KQCompetitionIntroduceViewController::pushToLeagueDetail() {
    auto& maker = KQShellScreens::leagueDetail();
    push(maker ? maker(dataModel->league()) : KQShellScreens::missingScreen());
}

void KQCompetitionIntroduceViewController::pushToHomeTeamDetail() {
    if (dataModel->homeTeam()) pushToTeamDetailWithTeamId(dataModel->homeTeam()->teamId());
}

void KQCompetitionIntroduceViewController::pushToGuestTeamDetail() {
    if (dataModel->guestTeam()) pushToTeamDetailWithTeamId(dataModel->guestTeam()->teamId());
}

// Used for both teams. Of the detail screens opened here, only this one is also announced to the
// listener, after the push.
void KQCompetitionIntroduceViewController::pushToTeamDetailWithTeamId(const std::string& teamId) {
    auto& maker = KQShellScreens::teamDetail();
    push(maker ? maker(teamId, false) : KQShellScreens::missingScreen());
    if (auto listener = i_delegate.lock()) listener->navigateToSubPage();
}

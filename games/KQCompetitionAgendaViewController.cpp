/*
 * Shows one league's schedule in a grouped table, with an introduction header built from the
 * league model, games split into titled sections, and a notice in the table footer when no games
 * can be shown. A page request goes from startRequest to getCompetition, and its outcome comes
 * back through pageShown or pageFailed. Both regroup dataArray_ into keysArray_ and
 * rowsDictionary_, from which the table callbacks answer. The table must exist before the first
 * request, because the notices are set on it directly. Scroll offsets are passed on to a weakly
 * held listener, and a tapped game is pushed by the hosting screen's navigation controller.
 */
#include "games/KQCompetitionAgendaViewController.h"

#include <algorithm>

#include "api/KQApiError.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQLeagueModel.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "rows/games/KQGameSections.h"
#include "rows/games/KQGamesLook.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Text.h"
#include "shell/KQShellScreens.h"

using namespace platform;
using kqgames::grey;

namespace {

// Registration and dequeuing must use this same id.
const char* kAgendaCellId = "KQCompetitionAgendaCell";
const char* const kScheduleFailedTip = "联赛赛程加载失败了\n请点击重试";

Font lightFont(double size) { return KQUtility::fontWithName("PingFangSC-Light", size); }

// Measures at the width of the header's labels, the screen less 15 points on each side. The result
// is the height of one line only while the sample fits on one line, so samples must stay short.
double lineHeight(double fontSize, const std::string& sample) {
    return KQUtility::getStringSizeWithTextFont(lightFont(fontSize), platform::Device::screenSize().width - 30, sample)
        .height;
}

}  // namespace

KQCompetitionAgendaViewController::KQCompetitionAgendaViewController() = default;
KQCompetitionAgendaViewController::~KQCompetitionAgendaViewController() = default;

// The screen has to be owned by a shared_ptr, since createTableView and the header's button call
// shared_from_this. A null league is accepted: the header is then laid out from an empty model and
// an empty leagueId is sent.
std::shared_ptr<KQCompetitionAgendaViewController> KQCompetitionAgendaViewController::initWithLeagueModel(
    const std::shared_ptr<KQLeagueModel>& leagueModel) {
    auto screen = std::make_shared<KQCompetitionAgendaViewController>();
    screen->leagueModel_ = leagueModel;
    return screen;
}

// Held weakly, so the listener is not kept alive by this screen and may go away first.
void KQCompetitionAgendaViewController::setA_delegate(std::weak_ptr<AgendaTableViewDelegate> delegate) {
    a_delegate_ = std::move(delegate);
}

std::shared_ptr<platform::TableView> KQCompetitionAgendaViewController::scheduleTableView() const { return tableView_; }

std::shared_ptr<KQLeagueModel> KQCompetitionAgendaViewController::scheduleLeagueModel() const { return leagueModel_; }

// The frames are computed once from the screen size and are not laid out again on rotation, so
// they rely on the orientation staying portrait.
unsigned KQCompetitionAgendaViewController::supportedInterfaceOrientations() const {
    return InterfaceOrientationMaskPortrait;
}

// The space kept free above the introduction header. For a screen 360 wide it is 360 * 4 / 9 + 44
// = 204. The table's inset, its resting offset and the loading view's frame all use it and have to
// agree.
double KQCompetitionAgendaViewController::headerTop() { return platform::Device::screenSize().width * 4 / 9 + 44; }

// Covers the part of the view below headerTop. On a 360 by 640 screen it starts at 204 and is 640
// - 204 - 64 = 372 high, ending at 576, the bottom edge of the view.
Rect KQCompetitionAgendaViewController::loadingFrame() const {
    const double T = headerTop();
    return Rect(0, T, platform::Device::screenSize().width, platform::Device::screenSize().height - T - 64);
}

void KQCompetitionAgendaViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    isCellCanTouch = true;
    view()->setBackgroundColor(grey(238));
    view()->setFrame(Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height - 64));
    // Read before the first request, which sends it as a parameter.
    clientId_ = KQUtility::clientId();
    isContentAllShow_ = false;
    // Comes before initialStartRequest because pageShown and pageFailed set footers on tableView_
    // without a null check.
    createTableView();
    addActivityOnSuperView(view(), loadingFrame());
    initialStartRequest();
}

void KQCompetitionAgendaViewController::createTableView() {
    const double T = headerTop();
    tableView_ = std::make_shared<TableView>(
        Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height - 64),
        TableViewStyle::Grouped);
    auto self = std::static_pointer_cast<KQCompetitionAgendaViewController>(shared_from_this());
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    KQCompetitionViewCell::registerIn(*tableView_, kAgendaCellId);
    // The inset lets the content rest T points down while still scrolling up under that area. The
    // indicator gets the same inset so that it starts level with the content.
    tableView_->setContentInset(EdgeInsets(T, 0, 0, 0));
    tableView_->setScrollIndicatorInsets(EdgeInsets(T, 0, 0, 0));
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(grey(238));
    view()->addSubview(tableView_);
    setListTable(tableView_);

    auto shape = ListShape::paged(kPageSize, "上拉可以加载更多比赛", "没有更多比赛了");
    // An empty page leaves the end of the list open and is committed.
    shape.emptyPageEnds = false;
    shape.emptyPageCounts = true;
    setShape(shape);
    addFooter();

    headerView_ = getTableHeaderView();
    tableView_->setTableHeaderView(headerView_);
    // At rest the header lies just under the league page's picture and menu.
    tableView_->setContentOffset(Point(0, -T));
}

// ---- Introduction header ------------------------------------------------------------

std::shared_ptr<Label> KQCompetitionAgendaViewController::getTimeOrAddressLabelWithFrame(const Rect& frame,
                                                                                         const std::string& text) {
    // Used for the single-line rows of the header. A zero-height frame with empty text stands for
    // a row that is absent.
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(lightFont(15));
    label->setTextColor(grey(85));
    label->setNumberOfLines(1);
    label->setBackgroundColor(Color::clear());
    return label;
}

// The start date decides: without one the result is empty even if an end date is set. With only a
// start date no dash is added; with both they are joined as start-end. An empty result makes
// getTableHeaderView collapse the row.
std::string KQCompetitionAgendaViewController::timeText(const KQLeagueModel& league) {
    if (league.startDate().empty()) return "";
    if (league.endDate().empty()) return "时间：" + league.startDate();
    return "时间：" + league.startDate() + "-" + league.endDate();
}

// Lays the header out from top to bottom, placing each part from the bottom edge of the one before
// it. A missing row gets height 0 and no 5-point gap, so the rows below close up. The measured
// sizes, the description label, the arrow button and the bottom line are kept in fields because
// showAllContents resizes and moves them later.
std::shared_ptr<View> KQCompetitionAgendaViewController::getTableHeaderView() {
    const double w = platform::Device::screenSize().width;
    contentPerRowSize_ = KQUtility::getStringSizeWithTextFont(lightFont(15), w - 30, "内容介绍");
    const double L15 = contentPerRowSize_.height;
    const double L12 = lineHeight(12, "联赛简介");
    // Stands in for a null league. It must live as long as the `league` reference that may be
    // bound to it.
    const KQLeagueModel empty;
    const KQLeagueModel& league = leagueModel_ ? *leagueModel_ : empty;

    auto header = std::make_shared<View>(Rect(0, 0, w, 0));
    header->setBackgroundColor(grey(235));

    const std::string time = timeText(league);
    auto timeLabel = getTimeOrAddressLabelWithFrame(Rect(15, 15, w - 30, time.empty() ? 0 : L15), time);
    header->addSubview(timeLabel);

    // Type and rules share one row, so either of them is enough to give it its full height.
    const bool hasTypeOrRules = !league.gameType().empty() || !league.leagueCompetitionRules().empty();
    const double typeHeight = hasTypeOrRules ? L15 : 0;
    const double typeY = timeLabel->frame().maxY() + (hasTypeOrRules ? 5 : 0);
    const std::string typeText = league.gameType().empty() ? "" : "类型：" + league.gameType();
    const std::string rulesText = league.leagueCompetitionRules().empty() ? ""
                                                                          : "赛制：" + league.leagueCompetitionRules();
    auto typeLabel = getTimeOrAddressLabelWithFrame(Rect(15, typeY, w / 2 - 15, typeHeight), typeText);
    header->addSubview(typeLabel);
    // The rules take the left edge when there is no type, otherwise the right half. With a width
    // of 360 the type label spans 15 to 180 and the rules 180 to 345, which leaves the same
    // 15-point margin on the right.
    const double rulesX = typeText.empty() ? 15 : typeLabel->frame().maxX();
    header->addSubview(getTimeOrAddressLabelWithFrame(Rect(rulesX, typeY, w / 2 - 15, typeHeight), rulesText));

    std::string cities;
    for (const auto& city : league.citys()) {
        // Skipped before the separator is added, so a nameless city leaves no doubled mark: "A",
        // "" and "B" give "A、B".
        if (city->cityName().empty()) continue;
        if (!cities.empty()) cities += "、";
        cities += city->cityName();
    }
    const bool hasCities = !cities.empty();
    auto citiesLabel = getTimeOrAddressLabelWithFrame(
        Rect(15, typeLabel->frame().maxY() + (hasCities ? 5 : 0), w - 30, hasCities ? L15 : 0),
        hasCities ? "比赛区域：" + cities : "");
    header->addSubview(citiesLabel);

    auto rule = KQUtility::getLineWithFrame(Rect(0, citiesLabel->frame().maxY() + 15, w, 0.5));
    header->addSubview(rule);
    double height = rule->frame().maxY() + 10;

    // Cleared first so that they stay null when the league has no description or a short one;
    // showAllContents tests them before it touches any frame.
    detailLabel_.reset();
    arrowButton_.reset();
    line_.reset();
    const std::string& desc = league.leagueDesc();
    if (!desc.empty()) {
        contentSize_ = KQUtility::getStringSizeWithTextFont(lightFont(15), w - 30, desc);
        // Only a text taller than three lines folds. With a line height of 21 the limit is 63: a
        // text 84 high is cut to 63 and gets the arrow, while one exactly 63 high is shown whole
        // without it.
        const bool folds = contentSize_.height > 3 * L15;
        const double folded = folds ? 3 * L15 : std::max(0.0, contentSize_.height);

        auto title = std::make_shared<Label>(Rect(15, rule->frame().maxY() + 15, w - 30, L12));
        title->setText("联赛简介");
        title->setFont(lightFont(12));
        title->setTextColor(grey(136));
        title->setBackgroundColor(Color::clear());
        header->addSubview(title);

        detailLabel_ = std::make_shared<Label>(Rect(15, title->frame().maxY() + 7.5, w - 30, folded));
        detailLabel_->setText(desc);
        detailLabel_->setNumberOfLines(0);
        detailLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
        detailLabel_->setFont(lightFont(15));
        detailLabel_->setTextColor(grey(85));
        detailLabel_->setBackgroundColor(Color::clear());
        header->addSubview(detailLabel_);

        double gap = 10;
        if (folds) {
            arrowButton_ = Button::withType(ButtonType::Custom);
            arrowButton_->setFrame(Rect(10, detailLabel_->frame().maxY(), w - 20, 30));
            arrowButton_->setImage(Image::named("向下箭头.png"), ControlStateNormal);
            arrowButton_->setImageEdgeInsets(EdgeInsets(1, 0, 0, 0));
            // This screen holds the button and the button holds the handler, so a strong pointer
            // here would keep the screen alive for good.
            std::weak_ptr<KQCompetitionAgendaViewController> weak =
                std::static_pointer_cast<KQCompetitionAgendaViewController>(shared_from_this());
            arrowButton_->addTarget(
                this,
                [weak](Control* sender, unsigned) {
                    if (auto self = weak.lock()) self->showAllContents(dynamic_cast<Button*>(sender));
                },
                ControlEventTouchUpInside);
            header->addSubview(arrowButton_);
            // Equal to the button's height, so the line starts at the button's bottom edge, the
            // same place showAllContents gives it after a tap.
            gap = 30;
        }
        line_ = KQUtility::getLineWithFrame(Rect(0, detailLabel_->frame().maxY() + gap, w, 0.5));
        header->addSubview(line_);
        height = line_->frame().maxY() + 10;
    }
    // The view was created with height 0; the real height is known only once the last line is
    // placed.
    header->setFrame(Rect(0, 0, w, height));
    return header;
}

// Switches the description between three lines and its full height, using the sizes
// getTableHeaderView stored. With a line height of 21 and a text 105 high, opening grows the label
// from 63 to 105 and moves the button, the line and the header's bottom edge down by 42. Nothing
// happens without a description, or when no button is passed and none was created.
void KQCompetitionAgendaViewController::showAllContents(Button* sender) {
    if (!detailLabel_ || !headerView_ || !line_) return;
    Button* button = sender ? sender : arrowButton_.get();
    if (!button) return;
    const double L15 = contentPerRowSize_.height;
    Rect frame = detailLabel_->frame();
    if (isContentAllShow_) {
        frame.size.height = 3 * L15;
        button->setImage(Image::named("向下箭头.png"), ControlStateNormal);
    } else {
        frame.size.height = contentSize_.height;
        button->setImage(Image::named("向上箭头.png"), ControlStateNormal);
    }
    // The order matters from here on: the button is placed from the label's new bottom, the line
    // from the button's, and the header's height from the line's.
    detailLabel_->setFrame(frame);
    Rect b = button->frame();
    b.origin.y = detailLabel_->frame().maxY();
    button->setFrame(b);
    Rect l = line_->frame();
    l.origin.y = button->frame().maxY();
    line_->setFrame(l);
    Rect h = headerView_->frame();
    h.size.height = line_->frame().maxY() + 10;
    headerView_->setFrame(h);
    // Set again so that the rows move with the header's new height.
    if (tableView_) tableView_->setTableHeaderView(headerView_);
    // Flipped last, because the branch above reads it as the state before the tap.
    isContentAllShow_ = !isContentAllShow_;
}

// ---- Notice footer ------------------------------------------------------------------

std::shared_ptr<View> KQCompetitionAgendaViewController::noticeBand() {
    // The band is 260 high and noticeFrame takes the upper 200, leaving 60 points free below the
    // notice.
    auto footer = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 260));
    footer->setBackgroundColor(Color::clear());
    footer->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, platform::Device::screenSize().width, 0.5)));
    return footer;
}

Rect KQCompetitionAgendaViewController::noticeFrame() { return Rect(0, 0, platform::Device::screenSize().width, 200); }

std::shared_ptr<View> KQCompetitionAgendaViewController::getTableFooterView(ErrorType type, const std::string& tip) {
    auto footer = noticeBand();
    addErrorViewWithType(type, footer, noticeFrame(), 40, false, tip);
    return footer;
}

// The footer is remembered as well as shown, since getCompetition uses noticeFooter_ to tell that
// a notice has to be taken down.
void KQCompetitionAgendaViewController::setNoticeFooter(ErrorType type, const std::string& tip) {
    noticeFooter_ = getTableFooterView(type, tip);
    tableView_->setTableFooterView(noticeFooter_);
}

// ---- Requests -------------------------------------------------------------------------

void KQCompetitionAgendaViewController::initialStartRequest() {
    // The list empties at once; nothing is committed until page 1 arrives.
    dataArray_.clear();
    forgetRows();
    refreshData();
}

// The request of a page: its parameters, then getCompetition.
void KQCompetitionAgendaViewController::startRequest(const PageReply& reply) {
    // The page index and size are sent as strings, showInApp as a number. userId is present only
    // for a logged-in user, and is left out rather than sent empty.
    Json params = Json::object();
    params["pageIndex"] = std::to_string(reply.page());
    params["pageSize"] = std::to_string(kPageSize);
    params["clientId"] = clientId_;
    params["leagueId"] = leagueModel_ ? leagueModel_->leagueId() : std::string();
    params["showInApp"] = 1;
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    getCompetition(params, reply);
}

// Sends the league's games request (the catalogue's getLeagueGames) with
// `params`, replacing the one on its way.
void KQCompetitionAgendaViewController::getCompetition(const Json& params, const PageReply& reply) {
    // Done before sending, so an earlier failure does not stay on screen while the new request is
    // on its way.
    removeErrorView();
    // The empty notice goes with its error view; the answer puts it back
    // when the list stays empty.
    if (noticeFooter_ && tableView_) {
        tableView_->setTableFooterView(nullptr);
        noticeFooter_.reset();
    }
    // The helper is created on first use and then reused, which is what lets a later call cancel
    // the earlier request. The failure that a cancellation reports is ignored in pageFailed.
    if (!helper_) helper_ = KQHttpHelper::create();
    else helper_->cancelHttp(kqop::getLeagueGames);
    helper_->send(kqop::getLeagueGames, params,
                  reply.records(&KQCompetitionAgendaViewController::dataArray_,
                                [](const KQCompetitionModel& game) { return game.gameId(); }),
                  reply.failure());
}

void KQCompetitionAgendaViewController::pageShown(const PageIn& page) {
    // The teams' names as the lists show them; an entry that is not a game
    // is no row.
    kqgames::takePageOfGames(dataArray_, page.added);
    // Tested after takePageOfGames, so that a page holding nothing but entries that are no rows
    // still counts as empty and brings up the notice.
    if (dataArray_.empty()) setNoticeFooter(ErrorType::NoData, "联赛尚在筹备中，请耐心等待");
    // The whole array is grouped again, not just the new page, because games of the new page may
    // belong to a section that is already shown.
    distributeDataArrayIntoNewDictionary(dataArray_);
}

void KQCompetitionAgendaViewController::pageFailed(const KQApiError& error, bool) {
    // Superseded by a newer request, whose answer will speak for the list.
    if (error.cancelled()) return;
    // Brings the sections back in line with dataArray_. After a failed reload the array is empty,
    // since initialStartRequest cleared it, and the sections of the earlier games must go too.
    distributeDataArrayIntoNewDictionary(dataArray_);
    // With games still in the list the failure puts no notice in the footer.
    if (!dataArray_.empty()) return;
    // An error that carries an answer gets the fixed text. For the others showFailure is given the
    // error itself and fills the band, which is then set as the footer.
    if (error.answered()) {
        setNoticeFooter(ErrorType::LoadFailed, kScheduleFailedTip);
        return;
    }
    noticeFooter_ = noticeBand();
    showFailure(error, noticeFooter_, noticeFrame(), 40, false, kScheduleFailedTip);
    tableView_->setTableFooterView(noticeFooter_);
}

// Repeats the loading steps of viewDidLoad without building the table again, so the header keeps
// its folded or opened state.
void KQCompetitionAgendaViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    addActivityOnSuperView(view(), loadingFrame());
    initialStartRequest();
}

// ---- Sections ---------------------------------------------------------------------------

std::string KQCompetitionAgendaViewController::sectionTitle(const KQCompetitionModel& game) {
    if (game.startTime().empty()) return "";
    std::string title;
    if (const auto& league = game.league()) {
        title = league->leagueScheduleGroupName();
        if (!league->leagueScheduleSectionName().empty()) title += " " + league->leagueScheduleSectionName();
    }
    return title + "(" + KQUtility::getCompetitionDateStringWithString(game.startTime()) + ")";
}

void KQCompetitionAgendaViewController::distributeDataArrayIntoNewDictionary(const Games& games) {
    kqgames::groupGames(
        games, [](const KQCompetitionModel& game) { return sectionTitle(game); }, keysArray_, rowsDictionary_);
}

// Can be null, so callers check the result before using it.
std::shared_ptr<KQCompetitionModel> KQCompetitionAgendaViewController::gameAt(const IndexPath& indexPath) const {
    return kqgames::gameAt(keysArray_, rowsDictionary_, indexPath);
}

// ---- Table ----------------------------------------------------------------------------------

int KQCompetitionAgendaViewController::numberOfSectionsInTableView(TableView*) {
    return static_cast<int>(keysArray_.size());
}

int KQCompetitionAgendaViewController::numberOfRowsInSection(TableView*, int section) {
    return kqgames::rowCount(keysArray_, rowsDictionary_, section);
}

std::shared_ptr<TableViewCell> KQCompetitionAgendaViewController::cellForRowAtIndexPath(TableView* table,
                                                                                        const IndexPath& indexPath) {
    auto cell = KQCompetitionViewCell::dequeue(*table, kAgendaCellId, indexPath);
    // Without a game the cell is returned as it was dequeued, since the table still needs one.
    if (auto game = gameAt(indexPath)) cell->creatViewWithCompetitionModel(game, 2, true);
    return cell;
}

std::optional<double> KQCompetitionAgendaViewController::heightForRowAtIndexPath(TableView*, const IndexPath&) {
    return kRowHeight;
}

std::optional<double> KQCompetitionAgendaViewController::heightForHeaderInSection(TableView*, int) {
    return kSectionHeaderHeight;
}

// A tiny height instead of 0, because a UIKit-style grouped table can take 0 as a request for its
// default gap. viewForFooterInSection uses the same height.
std::optional<double> KQCompetitionAgendaViewController::heightForFooterInSection(TableView*, int) { return 0.001; }

std::shared_ptr<View> KQCompetitionAgendaViewController::viewForHeaderInSection(TableView*, int section) {
    // Passing a null table is fine, as numberOfRowsInSection does not use it. This check comes
    // before keysArray_ is indexed below.
    if (numberOfRowsInSection(nullptr, section) == 0) return nullptr;
    const double w = platform::Device::screenSize().width;
    auto band = std::make_shared<View>(Rect(0, 0, w, kSectionHeaderHeight));
    band->setBackgroundColor(grey(230));
    // Only the first section has a line on top; the later ones have just the bottom line.
    if (section == 0) band->addSubview(KQUtility::getLineWithFrame(Rect(0, 0, w, 0.5)));
    // Runs from 29.5 to 30. The position is a literal and does not follow kSectionHeaderHeight, so
    // the two have to be changed together.
    band->addSubview(KQUtility::getLineWithFrame(Rect(0, 29.5, w, 0.5)));
    auto label = std::make_shared<Label>(Rect(15, 0, w - 30, kSectionHeaderHeight));
    label->setText(keysArray_[section]);
    label->setFont(lightFont(12));
    label->setTextColor(grey(85));
    label->setBackgroundColor(Color::clear());
    band->addSubview(label);
    return band;
}

std::shared_ptr<View> KQCompetitionAgendaViewController::viewForFooterInSection(TableView*, int) {
    auto footer = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 0.001));
    footer->setBackgroundColor(Color::clear());
    return footer;
}

void KQCompetitionAgendaViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    // While a tap is being handled further taps are ignored, not even deselected.
    if (!isCellCanTouch) return;
    // Must be lowered before pushCompetitionToDetail, which returns at once while it is true and
    // raises it again when done.
    isCellCanTouch = false;
    chooseCompetitionModel_ = gameAt(indexPath);
    pushCompetitionToDetail();
    if (table) table->deselectRowAtIndexPath(indexPath, false);
}

// Pushes the game stored by didSelectRowAtIndexPath. The navigation controller is taken from the
// hosting screen, not from this one. With no game for the row nothing is pushed, but the flag is
// still raised so that later taps work.
void KQCompetitionAgendaViewController::pushCompetitionToDetail() {
    if (isCellCanTouch) return;
    auto host = KQUtility::getSuperViewControllerFrom(shared_from_this());
    if (host && chooseCompetitionModel_) {
        auto& maker = KQShellScreens::competitionDetail();
        // If no maker has been set for the detail screen, the placeholder from missingScreen is
        // pushed instead.
        auto detail = maker ? maker(chooseCompetitionModel_, false, 0) : KQShellScreens::missingScreen();
        if (auto nav = host->navigationController()) nav->pushViewController(detail, true);
    }
    // Without a hosting screen nothing is pushed, and the list stays touchable.
    isCellCanTouch = true;
}

void KQCompetitionAgendaViewController::scrollViewDidScroll(ScrollView* scrollView) {
    // Offsets of other scroll views are not passed on.
    if (!scrollView || scrollView != tableView_.get()) return;
    if (auto listener = a_delegate_.lock())
        listener->agendaTableViewScrollWithContentOffSet(scrollView->contentOffset());
}

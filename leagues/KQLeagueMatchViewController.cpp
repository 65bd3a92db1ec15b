/*
 * Runs a paged table of leagues for one sport type at a time. Setting up the view fixes the
 * frames, builds the table and asks for the first page; the pull-down header, the footer, a retry
 * and a change of sport all go through the same request path. That path picks a cursor from the
 * rows held, sends the request and ends in pageShown or pageFailed. dataArray is the shared state:
 * it backs the rows, supplies the next cursor and decides whether an error view may appear.
 */
#include "leagues/KQLeagueMatchViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQLeagueModel.h"
#include "foundation/KQUtility.h"
#include "leagues/KQLeagueMatchDetailViewController.h"
#include "leagues/KQLeagueTableViewCell.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellTexts.h"
#include "shell/KQTabListInset.h"

using namespace platform;

namespace {

constexpr const char* kLeaguesEmptyTip = "暂无任何联赛，请耐心等待";
constexpr const char* kLeaguesFailedTip = "联赛内容加载失败了\n请点击重试";

}  // namespace

KQLeagueMatchViewController::KQLeagueMatchViewController() = default;
KQLeagueMatchViewController::~KQLeagueMatchViewController() = default;

// Needs the controller to be owned by a shared_ptr already, so it cannot be used from the
// constructor.
std::shared_ptr<KQLeagueMatchViewController> KQLeagueMatchViewController::self() {
    return std::static_pointer_cast<KQLeagueMatchViewController>(shared_from_this());
}

void KQLeagueMatchViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    leagueId = "0";
    view()->setBackgroundColor(Color::clear());
    // The frames are set before createTableView, which reads view()->frame(), and before the
    // activity view, which uses tipViewFrame. On a 375 × 667 screen the first branch keeps the
    // view full height and puts the tip at y 64 with height 553, leaving 50 points below; the
    // second shrinks the view itself to 553.
    const double W = Device::screenSize().width, H = Device::screenSize().height;
    if (KQUtility::isSystemBiggerThenEight()) {
        view()->setFrame(Rect(0, 0, W, H));
        tipViewFrame = Rect(0, 64, W, H - 114);
        errorViewFrame = Rect(0, 0, W, H - 114);
    } else {
        view()->setFrame(Rect(0, 0, W, H - 44 - 20 - 50));
        tipViewFrame = view()->frame();
        errorViewFrame = view()->frame();
    }
    createTableView();
    addActivityOnSuperView(view(), tipViewFrame);
    loadLeagueDate();
}

void KQLeagueMatchViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    // The page name must match the one in viewDidDisappear, so that the begin and end calls refer
    // to the same page.
    KQUtility::pageStatisticsBeginLogPageView("league_list");
}

void KQLeagueMatchViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("league_list");
}

void KQLeagueMatchViewController::createTableView() {
    leagueTableView = std::make_shared<TableView>(view()->frame(), TableViewStyle::Plain);
    setListTable(leagueTableView);
    leagueTableView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    leagueTableView->setBackgroundColor(Color::clear());
    leagueTableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto me = self();
    leagueTableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(me));
    leagueTableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(me));
    if (KQUtility::isSystemBiggerThenEight()) {
        // Under the navigation bar and above the tab bar, with the load-more
        // footer's room over the bar.
        leagueTableView->setContentInset(EdgeInsets(64, 0, kqshell::kTabListBottomInset, 0));
        leagueTableView->setScrollIndicatorInsets(EdgeInsets(64, 0, kqshell::kTabBarHeight, 0));
        // With a top inset of 64, the resting offset is -64; at 0 the first row would start 64
        // points higher, beneath the bar.
        leagueTableView->setContentOffset(Point(0, -64));
    }
    view()->addSubview(leagueTableView);
    addULMRefreshView();
    auto shape = ListShape::paged(kPageSize, KQShellTexts::localized("KQ_LeagueMatch_FooterPullToRefreshText"),
                                  "没有更多联赛了");
    shape.footerHiddenUntilRows = true;
    shape.footerEndedOnlyWhileLoading = true;
    setShape(shape);
    addFooterWithCallback(&KQLeagueMatchViewController::loadMoreLeagueDate);
}

void KQLeagueMatchViewController::addULMRefreshView() {
    addPullDownHeader(&KQLeagueMatchViewController::loadLeagueDate);
}

// ---- Loading ----------------------------------------------------------------

void KQLeagueMatchViewController::askPage(const PageReply& reply) {
    // The cursor is worked out afresh for each request from the rows held, so a failed page leaves
    // nothing to undo. A first page sends "0"; if the last league held has id "57", the next page
    // sends "57". An empty list or a null last entry also falls back to "0".
    leagueId = reply.first() || dataArray.empty() || !dataArray.back() ? "0" : dataArray.back()->leagueId();
    const Json params = {{"sportType", KQUtility::getCurrentSportType()},
                         {"pageSize", "20"},
                         {"pageIndex", std::to_string(reply.page())},
                         {"leagueId", leagueId}};
    loadData(reply, params);
}

void KQLeagueMatchViewController::loadData(const PageReply& reply, const Json& params) {
    // One helper serves every page, so the pending list request is cancelled before the next is
    // sent and two pages are not in flight together.
    if (helper) helper->cancelHttp(kqop::getLeagueList);
    else helper = KQHttpHelper::create();
    removeErrorView();
    helper->send(kqop::getLeagueList, params,
                 reply.records(&KQLeagueMatchViewController::dataArray,
                               [](const KQLeagueModel& league) { return league.leagueId(); }),
                 reply.failure());
}

std::string KQLeagueMatchViewController::getChineseDateStringWithOldDate(const std::string& date) {
    return KQUtility::getDateStringWithOldDate(date, "yyyy-MM-dd HH:mm:ss", "yyyy年M月d日").value_or("");
}

// Converts the dates of the newly added tail alone: with 40 rows and 20 added, indexes 20 to 39.
// The converted text overwrites the original, for example "2024-03-05 08:00:00" becomes
// "2024年3月5日", and a second pass would fail to parse it and leave "". page.added must not exceed
// the row count, as the unsigned subtraction would wrap.
void KQLeagueMatchViewController::pageShown(const PageIn& page) {
    for (size_t k = dataArray.size() - page.added; k < dataArray.size(); ++k) {
        auto& league = dataArray[k];
        if (!league) continue;
        league->setStartDate(getChineseDateStringWithOldDate(league->startDate()));
        league->setEndDate(getChineseDateStringWithOldDate(league->endDate()));
    }
    if (dataArray.empty())
        addErrorViewWithType(ErrorType::NoData, leagueTableView, errorViewFrame, 55, true, kLeaguesEmptyTip);
}

void KQLeagueMatchViewController::pageFailed(const KQApiError& error, bool) {
    // A refused or malformed page: the failed view over an empty list.
    if (!dataArray.empty()) return;
    // An answer from the server gets the fixed failure text, other errors go to addFailureView,
    // and a cancelled request shows nothing because it was dropped on purpose.
    if (error.answered())
        addErrorViewWithType(ErrorType::LoadFailed, leagueTableView, errorViewFrame, 55, true, kLeaguesFailedTip);
    else if (!error.cancelled()) addFailureView(error, leagueTableView, errorViewFrame, 55, true, kLeaguesFailedTip);
}

void KQLeagueMatchViewController::reloadAllData() {
    // Before the view is loaded there is nothing to reset; viewDidLoad makes the first request
    // itself.
    if (!isViewLoaded() || !leagueTableView) return;
    addULMRefreshView();
    // Emptying the rows before the request takes the old sport's leagues off the screen at once.
    // It also lets pageFailed show its error view, which it skips while rows are held.
    dataArray.clear();
    leagueTableView->reloadData();
    // The other sport's leagues start at the top, not where these were left.
    backToTop();
    startOver();
    leagueId = "0";
    removeErrorView();
    addActivityOnSuperView(view(), tipViewFrame);
    refreshData();
}

void KQLeagueMatchViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    addActivityOnSuperView(view(), tipViewFrame);
    loadLeagueDate();
}

// ---- Table ------------------------------------------------------------------

int KQLeagueMatchViewController::numberOfRowsInSection(TableView*, int) { return static_cast<int>(dataArray.size()); }

std::shared_ptr<TableViewCell> KQLeagueMatchViewController::cellForRowAtIndexPath(TableView* tableView,
                                                                                  const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<KQLeagueTableViewCell>(tableView->dequeueReusableCell(kCellIdentifier));
    if (!cell) cell = std::make_shared<KQLeagueTableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
    // createViewWithModel adds a new set of views each time, so a reused cell must be emptied
    // first or the old league would remain underneath.
    cell->clearContentView();
    const auto row = static_cast<size_t>(indexPath.row);
    if (row < dataArray.size()) cell->createViewWithModel(dataArray[row]);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> KQLeagueMatchViewController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    // The fallback for a missing league equals the height of a row with no games in progress,
    // about 221.7 points on a 375-point screen. Keep it in step with
    // KQLeagueTableViewCell::heightForLeague.
    if (row >= dataArray.size() || !dataArray[row]) return Device::screenSize().width * 4 / 9 + 55;
    return KQLeagueTableViewCell::heightForLeague(*dataArray[row]);
}

void KQLeagueMatchViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    if (row >= dataArray.size()) return;
    auto page = KQLeagueMatchDetailViewController::initWithLeagueModel(dataArray[row]);
    auto host = KQUtility::getSuperViewControllerFrom(self());
    // The hosting screen's navigation controller is used whenever a host is found; this
    // controller's own is the fallback for having no host. With neither, the tap does nothing
    // visible.
    auto* nav = host ? host->navigationController() : navigationController();
    if (nav) nav->pushViewController(page, true);
}

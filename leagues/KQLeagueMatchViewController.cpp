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
#include "widgets/QPRefresh.h"

using namespace platform;

namespace {

constexpr const char* kLeaguesEmptyTip = "暂无任何联赛，请耐心等待";
constexpr const char* kLeaguesFailedTip = "联赛内容加载失败了\n请点击重试";

}  // namespace

KQLeagueMatchViewController::KQLeagueMatchViewController() = default;
KQLeagueMatchViewController::~KQLeagueMatchViewController() = default;

std::shared_ptr<KQLeagueMatchViewController> KQLeagueMatchViewController::self() {
    return std::static_pointer_cast<KQLeagueMatchViewController>(shared_from_this());
}

void KQLeagueMatchViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    leagueId = "0";
    currentPage = 1;
    view()->setBackgroundColor(Color::clear());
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
    KQUtility::pageStatisticsBeginLogPageView("league_list");
}

void KQLeagueMatchViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("league_list");
}

void KQLeagueMatchViewController::createTableView() {
    leagueTableView = std::make_shared<TableView>(view()->frame(), TableViewStyle::Plain);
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
        leagueTableView->setContentOffset(Point(0, -64));
    }
    view()->addSubview(leagueTableView);
    addULMRefreshView();
    std::weak_ptr<KQLeagueMatchViewController> weak = me;
    QPRefresh::addFooterWithCallback(leagueTableView, [weak] {
        if (auto list = weak.lock()) list->loadMoreLeagueDate();
    });
    QPRefresh::setFooterPullToRefreshText(leagueTableView,
                                          KQShellTexts::localized("KQ_LeagueMatch_FooterPullToRefreshText"));
    QPRefresh::setFooterReleaseToRefreshText(leagueTableView, std::string());
    QPRefresh::setFooterHidden(leagueTableView, true);
}

void KQLeagueMatchViewController::addULMRefreshView() {
    if (refreshHeaderView) refreshHeaderView->removeFromSuperview();
    refreshHeaderView = ULMRefreshTableHeaderView::initWithFrame(Rect(0, 0, leagueTableView->frame().width(), 0));
    refreshHeaderView->setBackgroundColor(Color::clear());
    refreshHeaderView->delegate = std::static_pointer_cast<ULMRefreshTableHeaderDelegate>(self());
    refreshHeaderView->scrollView = leagueTableView;
    if (KQUtility::isSystemBiggerThenEight())
        refreshHeaderView->defaultEdgInsets = EdgeInsets(64, 0, kqshell::kTabListBottomInset, 0);
    leagueTableView->addSubview(refreshHeaderView);
}

// ---- Loading ----------------------------------------------------------------

void KQLeagueMatchViewController::loadLeagueDate() {
    isRefresh = true;
    isNoMoreData = false;
    QPRefresh::setFooterRefreshingText(leagueTableView, "正在加载数据...");
    loadData("0", 1);
}

void KQLeagueMatchViewController::loadMoreLeagueDate() {
    if (isNoMoreData) {
        QPRefresh::setFooterRefreshingText(leagueTableView, "没有更多联赛了");
        std::weak_ptr<KQLeagueMatchViewController> weak = self();
        dispatchMainAfter(1.0, [weak] {
            if (auto me = weak.lock()) QPRefresh::footerEndRefreshing(me->leagueTableView);
        });
        return;
    }
    isRefresh = false;
    const std::string cursor = dataArray.empty() || !dataArray.back() ? leagueId : dataArray.back()->leagueId();
    loadData(cursor, currentPage + 1);
}

void KQLeagueMatchViewController::loadData(const std::string& cursor, long long page) {
    const Json params = {{"sportType", KQUtility::getCurrentSportType()},
                         {"pageSize", "20"},
                         {"pageIndex", std::to_string(page)},
                         {"leagueId", cursor}};
    if (helper) helper->cancelHttp(kqop::getLeagueList);
    else helper = KQHttpHelper::create();
    removeErrorView();
    const bool refresh = isRefresh;
    auto me = self();
    helper->send(
        kqop::getLeagueList, params,
        [me, cursor, page, refresh](std::vector<std::shared_ptr<KQLeagueModel>>& leagues) {
            me->handleLeagues(leagues, cursor, page, refresh);
        },
        [me](const KQApiError& error) { me->handleFailure(error); });
}

std::string KQLeagueMatchViewController::getChineseDateStringWithOldDate(const std::string& date) {
    return KQUtility::getDateStringWithOldDate(date, "yyyy-MM-dd HH:mm:ss", "yyyy年M月d日").value_or("");
}

void KQLeagueMatchViewController::handleLeagues(std::vector<std::shared_ptr<KQLeagueModel>>& leagues,
                                                const std::string& cursor, long long page, bool refresh) {
    leagueId = cursor;
    currentPage = page;
    if (refresh) dataArray.clear();
    if (leagues.size() < kPageSize) isNoMoreData = true;
    for (auto& league : leagues) {
        league->setStartDate(getChineseDateStringWithOldDate(league->startDate()));
        league->setEndDate(getChineseDateStringWithOldDate(league->endDate()));
        dataArray.push_back(std::move(league));
    }
    if (dataArray.empty()) {
        addErrorViewWithType(ErrorType::NoData, leagueTableView, errorViewFrame, 55, true, kLeaguesEmptyTip);
    } else {
        QPRefresh::setFooterHidden(leagueTableView, false);
    }
    endAnswer();
}

void KQLeagueMatchViewController::handleRefusal() {
    if (dataArray.empty())
        addErrorViewWithType(ErrorType::LoadFailed, leagueTableView, errorViewFrame, 55, true, kLeaguesFailedTip);
    endAnswer();
}

void KQLeagueMatchViewController::endAnswer() {
    removeActivityView();
    if (refreshHeaderView)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*leagueTableView, "加载成功");
    leagueTableView->reloadData();
    endFooterRefreshing();
}

void KQLeagueMatchViewController::handleFailure(const KQApiError& error) {
    if (error.answered()) {
        handleRefusal();
        return;
    }
    removeActivityView();
    if (dataArray.empty()) {
        if (!error.cancelled()) addFailureView(error, leagueTableView, errorViewFrame, 55, true, kLeaguesFailedTip);
    }
    isNoMoreData = false;
    if (refreshHeaderView)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*leagueTableView, "加载失败");
    endFooterRefreshing();
}

void KQLeagueMatchViewController::endFooterRefreshing() {
    if (QPRefresh::isFooterRefreshing(leagueTableView)) QPRefresh::footerEndRefreshing(leagueTableView);
}

void KQLeagueMatchViewController::reloadAllData() {
    if (!isViewLoaded() || !leagueTableView) return;
    addULMRefreshView();
    dataArray.clear();
    leagueTableView->reloadData();
    QPRefresh::setFooterHidden(leagueTableView, true);
    leagueId = "0";
    currentPage = 1;
    removeErrorView();
    addActivityOnSuperView(view(), tipViewFrame);
    isRefresh = true;
    isNoMoreData = false;
    QPRefresh::setFooterRefreshingText(leagueTableView, "正在加载数据...");
    loadData("0", 1);
}

void KQLeagueMatchViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    addActivityOnSuperView(view(), tipViewFrame);
    loadLeagueDate();
}

void KQLeagueMatchViewController::ulmRefreshTableHeaderDidTriggerRefresh(ULMRefreshTableHeaderView&) {
    loadLeagueDate();
}

// ---- Table ------------------------------------------------------------------

int KQLeagueMatchViewController::numberOfRowsInSection(TableView*, int) { return static_cast<int>(dataArray.size()); }

std::shared_ptr<TableViewCell> KQLeagueMatchViewController::cellForRowAtIndexPath(TableView* tableView,
                                                                                  const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<KQLeagueTableViewCell>(tableView->dequeueReusableCell(kCellIdentifier));
    if (!cell) cell = std::make_shared<KQLeagueTableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
    cell->clearContentView();
    const auto row = static_cast<size_t>(indexPath.row);
    if (row < dataArray.size()) cell->createViewWithModel(dataArray[row]);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> KQLeagueMatchViewController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    if (row >= dataArray.size() || !dataArray[row]) return Device::screenSize().width * 4 / 9 + 55;
    return KQLeagueTableViewCell::heightForLeague(*dataArray[row]);
}

void KQLeagueMatchViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    if (row >= dataArray.size()) return;
    auto page = KQLeagueMatchDetailViewController::initWithLeagueModel(dataArray[row]);
    auto host = KQUtility::getSuperViewControllerFrom(self());
    auto* nav = host ? host->navigationController() : navigationController();
    if (nav) nav->pushViewController(page, true);
}

void KQLeagueMatchViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (refreshHeaderView && scrollView) refreshHeaderView->ulmRefreshScrollViewDidScroll(*scrollView);
}

void KQLeagueMatchViewController::scrollViewDidEndDragging(ScrollView* scrollView, bool) {
    if (refreshHeaderView && scrollView) refreshHeaderView->ulmRefreshScrollViewDidEndDragging(*scrollView);
}

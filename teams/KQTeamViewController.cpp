#include "teams/KQTeamViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQTabListInset.h"
#include "teams/KQMyTeamDetailViewController.h"
#include "rows/teams/KQTeamTableViewCell.h"
#include "widgets/QPRefresh.h"

using namespace platform;

namespace {
const char* kTeamCellId = "teamCell";
double teamScreenW() { return Device::screenSize().width; }
double teamScreenH() { return Device::screenSize().height; }
}  // namespace

std::shared_ptr<KQTeamViewController> KQTeamViewController::initWithSuperViewController(
    const std::shared_ptr<ViewController>& host) {
    auto page = std::make_shared<KQTeamViewController>();
    page->superViewController = host;
    page->sportType = KQUtility::getCurrentSportType();
    return page;
}

void KQTeamViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setBackgroundColor(Color::clear());
    if (KQUtility::isSystemBiggerThenEight()) {
        view()->setFrame(Rect(0, 0, teamScreenW(), teamScreenH()));
        tipOrErrorViewFrame = Rect(0, 108, teamScreenW(), teamScreenH() - 158);
    } else {
        view()->setFrame(Rect(0, 0, teamScreenW(), teamScreenH() - 158));
        tipOrErrorViewFrame = view()->frame();
    }
    isNoMoreData = isLoadMore = isRefresh = false;
    currentPage = requestedPage = 1;
    footerEndText = "没有更多球队了";
    pageSize = kPageSize;
    teamsDataArray.clear();
    initTableView();
    startRequestTeamsData();
}

void KQTeamViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("team_list");
}

void KQTeamViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("team_list");
}

void KQTeamViewController::initTableView() {
    if (tableView) tableView->removeFromSuperview();
    tableView = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Plain);
    listTable = tableView;
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(Color::clear());
    tableView->rowHeight = 80;
    auto self = std::static_pointer_cast<KQTeamViewController>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    if (KQUtility::isSystemBiggerThenEight()) {
        tableView->setContentInset(EdgeInsets(108, 0, kqshell::kTabListBottomInset, 0));
        tableView->setScrollIndicatorInsets(EdgeInsets(108, 0, kqshell::kTabBarHeight, 0));
        tableView->setContentOffset(Point(0, -108));
    }
    view()->addSubview(tableView);
    addULMRefreshView();
    addFooter("上拉可以加载更多球队", std::string());
    const double h = view()->frame().height();
    upToTopView = std::make_shared<View>(
        Rect(teamScreenW() - 67, KQUtility::isSystemBiggerThenEight() ? h - 117 : h - 67, 47, 47));
    upToTopView->setBackgroundColor(Color::clear());
    upToTopView->layer()->setCornerRadius(23);
    auto button = std::make_shared<Button>(Rect(0, 0, 47, 47));
    button->setImage(Image::named("top.png"));
    std::weak_ptr<KQTeamViewController> weak = self;
    button->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto page = weak.lock()) page->upToTopPressed();
        },
        ControlEventTouchUpInside);
    upToTopView->addSubview(button);
    upToTopView->setHidden(true);
    view()->addSubview(upToTopView);
}

void KQTeamViewController::addULMRefreshView() { addPullDownHeader(); }

void KQTeamViewController::startRequestTeamsData() {
    Json params = {{"pageSize", 20},
                   {"sportType", KQUtility::getCurrentSportType()},
                   {"pageIndex", std::to_string(requestedPage)}};
    getTeamsDataWithDictionary(params);
}

void KQTeamViewController::getTeamsDataWithDictionary(const Json& params) {
    if (!helper) helper = KQHttpHelper::create();
    else helper->cancelHttp(kqop::getTeams);
    removeErrorView();
    removeActivityView();
    if (teamsDataArray.empty() && !isLoadMore) {
        addActivityOnSuperView(view(), tipOrErrorViewFrame);
        QPRefresh::setFooterHidden(tableView, true);
    }
    const long long asked = requestedPage;
    const bool loadMore = isLoadMore;
    std::weak_ptr<KQTeamViewController> weak = std::static_pointer_cast<KQTeamViewController>(shared_from_this());
    helper->send(
        kqop::getTeams, params,
        [weak, asked, loadMore](Teams& teams) {
            if (auto page = weak.lock()) page->pageLoaded(teams, asked, loadMore);
        },
        [weak, loadMore](const KQApiError& error) {
            auto page = weak.lock();
            if (!page) return;
            if (error.answered()) page->pageRefused(loadMore);
            else page->handleFailure(error);
        });
}

void KQTeamViewController::pageLoaded(const Teams& teams, long long asked, bool loadMore) {
    if (!loadMore) teamsDataArray.clear();
    if (teams.size() < kPageSize) isNoMoreData = true;
    // The page number moves on only with a page that arrived.
    if (!teams.empty()) currentPage = asked;
    teamsDataArray.insert(teamsDataArray.end(), teams.begin(), teams.end());
    if (teamsDataArray.empty())
        addErrorViewWithType(ErrorType::NoData, view(), tipOrErrorViewFrame, 55, true, "暂未发现任何球队");
    else QPRefresh::setFooterHidden(tableView, false);
    removeActivityView();
    if (refreshHeaderView) refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*tableView, "加载成功");
    tableView->reloadData();
}

void KQTeamViewController::pageRefused(bool loadMore) {
    if (!loadMore) teamsDataArray.clear();
    if (teamsDataArray.empty())
        addErrorViewWithType(ErrorType::LoadFailed, view(), tipOrErrorViewFrame, 55, true,
                             "球队内容加载失败了\n请点击重试");
    removeActivityView();
    if (refreshHeaderView) refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*tableView, "加载成功");
    tableView->reloadData();
}

void KQTeamViewController::handleFailure(const KQApiError& error) {
    // A request replaced by a newer one: the newer one answers.
    if (error.cancelled()) return;
    removeActivityView();
    QPRefresh::footerEndRefreshing(tableView);
    if (refreshHeaderView) refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*tableView, "加载失败");
    if (!teamsDataArray.empty()) return;
    showFailure(error, view(), tipOrErrorViewFrame, 55, true, "球队内容加载失败了\n请点击重试");
}

void KQTeamViewController::firstPage() {
    requestedPage = 1;
    isLoadMore = false;
}

void KQTeamViewController::reloadTeamsData() {
    currentPage = requestedPage = 1;
    isNoMoreData = false;
    isLoadMore = false;
    if (!tableView) return;
    QPRefresh::setFooterRefreshingText(tableView, "正在加载数据...");
    teamsDataArray.clear();
    tableView->reloadData();
    startRequestTeamsData();
}

void KQTeamViewController::nextPage() {
    requestedPage = currentPage + 1;
    isLoadMore = true;
    std::weak_ptr<TableView> table = tableView;
    dispatchMainAfter(2.0, [table] {
        if (auto t = table.lock()) QPRefresh::footerEndRefreshing(t);
    });
}

void KQTeamViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    reloadTeamsData();
}

void KQTeamViewController::upToTopPressed() {
    tableView->setContentOffset(Point(0, KQUtility::isSystemBiggerThenEight() ? -108 : 0), false);
}

std::shared_ptr<TableViewCell> KQTeamViewController::cellForRowAtIndexPath(TableView* table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<KQTeamTableViewCell>(table->dequeueReusableCell(kTeamCellId));
    if (!cell) {
        cell = std::make_shared<KQTeamTableViewCell>(kTeamCellId);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    cell->removeView();
    if (ip.row >= 0 && ip.row < static_cast<int>(teamsDataArray.size()) && teamsDataArray[ip.row])
        cell->creatContentView(*teamsDataArray[ip.row], 0);
    return cell;
}

void KQTeamViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& ip) {
    if (ip.row < 0 || ip.row >= static_cast<int>(teamsDataArray.size()) || !teamsDataArray[ip.row]) return;
    auto detail = KQMyTeamDetailViewController::initWithTeamId(teamsDataArray[ip.row]->teamId());
    detail->setIsMy(false);
    auto host = superViewController.lock();
    auto* stack = host && host->navigationController() ? host->navigationController() : navigationController();
    if (stack) stack->pushViewController(detail, true);
    table->deselectRowAtIndexPath(ip, false);
}

void KQTeamViewController::scrollViewDidScroll(ScrollView* scrollView) {
    KQListViewController::scrollViewDidScroll(scrollView);
    if (upToTopView) upToTopView->setHidden(scrollView->contentOffset().y <= 1000);
}

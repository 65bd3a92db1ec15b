#include "teams/KQMyTeamsViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/NavigationController.h"
#include "teams/KQMyTeamDetailViewController.h"
#include "rows/teams/KQTeamTableViewCell.h"
#include "teams/KQTeamsLook.h"
#include "widgets/QPRefresh.h"

using namespace platform;

namespace {
const char* kMyTeamsCellId = "ID";
double myTeamsScreenW() { return Device::screenSize().width; }
double myTeamsScreenH() { return Device::screenSize().height; }
}  // namespace

std::shared_ptr<KQMyTeamsViewController> KQMyTeamsViewController::init() {
    auto list = std::make_shared<KQMyTeamsViewController>();
    list->canShowNoNetAlert = true;
    return list;
}

void KQMyTeamsViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    const double w = myTeamsScreenW();
    view()->setBackgroundColor(kqteams::grey(238));
    addTitleBar("我的球队", Rect(0, 20, w, 44), Rect(5, 10, 44, 64));
    teamsArray.clear();
    teamTableView = std::make_shared<TableView>(Rect(0, 64, w, myTeamsScreenH() - 64), TableViewStyle::Plain);
    listTable = teamTableView;
    teamTableView->setBackgroundColor(Color(0.94, 0.94, 0.95, 1));
    auto self = std::static_pointer_cast<KQMyTeamsViewController>(shared_from_this());
    teamTableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    teamTableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    auto footer = std::make_shared<View>(Rect(0, 0, w, 0));
    footer->setBackgroundColor(Color::clear());
    teamTableView->setTableFooterView(footer);
    addPullDownHeader();
    addFooter("上拉可以加载更多球队", std::string());
    footerEndText = "没有更多球队了";
    pageSize = kPageSize;
    view()->addSubview(teamTableView);
    initLoadDate();
}

void KQMyTeamsViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("my_team");
}

void KQMyTeamsViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("my_team");
}

void KQMyTeamsViewController::initLoadDate() { refreshData(); }

void KQMyTeamsViewController::getMyTeams() {
    if (teamsArray.empty()) addActivityOnSuperView(view(), view()->frame());
    auto helper = KQHttpHelper::create();
    Json params = {{"userId", KQUtility::userId()},
                   {"pageIndex", currentPage},
                   {"pageSize", "20"},
                   {"sportType", KQUtility::getCurrentSportType()}};
    const unsigned long long ticket = nextRequest();
    const bool refresh = isRefresh;
    std::weak_ptr<KQMyTeamsViewController> weak = std::static_pointer_cast<KQMyTeamsViewController>(shared_from_this());
    helper->send(
        kqop::getPlayerTeams, params,
        [weak, ticket, refresh](Teams& page) {
            auto list = weak.lock();
            if (list && list->isLatest(ticket)) list->pageLoaded(page, refresh);
        },
        [weak, ticket](const KQApiError& error) {
            auto list = weak.lock();
            if (!list || !list->isLatest(ticket)) return;
            if (error.answered()) list->pageRefused();
            else list->handleFailure(error);
        });
}

void KQMyTeamsViewController::pageLoaded(const Teams& page, bool refresh) {
    if (refresh) teamsArray.clear();
    pageArrived(page.size());
    teamsArray.insert(teamsArray.end(), page.begin(), page.end());
    if (teamsArray.empty()) addFailView("");
    // A full page: more may come, so the footer shows again.
    if (page.size() == kPageSize) QPRefresh::setFooterHidden(teamTableView, false);
    endLoading("加载成功");
    if (isNoMoreData && teamsArray.size() <= kPageSize) QPRefresh::setFooterHidden(teamTableView, true);
}

void KQMyTeamsViewController::pageRefused() {
    const double w = myTeamsScreenW(), h = myTeamsScreenH();
    addErrorViewWithType(ErrorType::LoadFailed, view(), Rect(0, 44, w, h - 140), h / 4, false,
                         "我的球队加载失败了请点击重试");
    endLoading("加载成功");
    if (isNoMoreData && teamsArray.size() <= kPageSize) QPRefresh::setFooterHidden(teamTableView, true);
}

void KQMyTeamsViewController::handleFailure(const KQApiError& error) {
    const double w = myTeamsScreenW(), h = myTeamsScreenH();
    removeActivityView();
    QPRefresh::footerEndRefreshing(teamTableView);
    if (refreshHeaderView)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*teamTableView, "加载失败");
    showFailure(error, view(), Rect(0, 44, w, h - 140), h / 4, false, "我的球队加载失败了请点击重试",
                kPoorNetworkShortText);
}

void KQMyTeamsViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    removeErrorView();
    removeFailView();
    refreshData();
}

void KQMyTeamsViewController::addFailView(const std::string&) {
    showEmpty(Rect(0, 64, myTeamsScreenW(), myTeamsScreenH() - 64), kNoTeamText, kFailViewTag);
}

void KQMyTeamsViewController::removeFailView() { removeEmpty(kFailViewTag); }

std::shared_ptr<TableViewCell> KQMyTeamsViewController::cellForRowAtIndexPath(TableView* table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<KQTeamTableViewCell>(table->dequeueReusableCell(kMyTeamsCellId));
    if (!cell) cell = std::make_shared<KQTeamTableViewCell>(kMyTeamsCellId, TableViewCellStyle::Subtitle);
    cell->removeView();
    if (ip.row >= 0 && ip.row < static_cast<int>(teamsArray.size()) && teamsArray[ip.row])
        cell->creatContentView(*teamsArray[ip.row], 2);
    return cell;
}

void KQMyTeamsViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& ip) {
    if (ip.row < 0 || ip.row >= static_cast<int>(teamsArray.size()) || !teamsArray[ip.row]) return;
    auto detail = KQMyTeamDetailViewController::initWithTeamId(teamsArray[ip.row]->teamId());
    detail->setTeamModel(teamsArray[ip.row]);
    detail->setIsMy(true);
    if (auto* stack = navigationController()) stack->pushViewController(detail, true);
    table->deselectRowAtIndexPath(ip, true);
}

#include "teams/KQMyTeamsViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "teams/KQMyTeamDetailViewController.h"
#include "rows/teams/KQTeamTableViewCell.h"
#include "teams/KQTeamsLook.h"
#include "widgets/KQFailView.h"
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
    titleBgView = std::make_shared<View>(Rect(0, 0, w, 64));
    titleBgView->setBackgroundColor(KQUtility::navigationBarColor());
    titleLabel = std::make_shared<Label>(Rect(0, 20, w, 44));
    titleLabel->setText("我的球队");
    titleLabel->setTextColor(Color::white());
    titleLabel->setTextAlignment(TextAlignment::Center);
    titleLabel->setFont(KQUtility::NavigationBarTitleFont());
    titleBgView->addSubview(titleLabel);
    leftItem = std::make_shared<Button>(Rect(5, 10, 44, 64));
    leftItem->setImage(Image::named("icon_back.png"));
    std::weak_ptr<KQMyTeamsViewController> weak = std::static_pointer_cast<KQMyTeamsViewController>(shared_from_this());
    leftItem->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto list = weak.lock()) list->leftButtonPressed();
        },
        ControlEventTouchUpInside);
    titleBgView->addSubview(leftItem);
    view()->addSubview(titleBgView);
    teamsArray.clear();
    teamTableView = std::make_shared<TableView>(Rect(0, 64, w, myTeamsScreenH() - 64), TableViewStyle::Plain);
    teamTableView->setBackgroundColor(Color(0.94, 0.94, 0.95, 1));
    auto self = std::static_pointer_cast<KQMyTeamsViewController>(shared_from_this());
    teamTableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    teamTableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    auto footer = std::make_shared<View>(Rect(0, 0, w, 0));
    footer->setBackgroundColor(Color::clear());
    teamTableView->setTableFooterView(footer);
    addULMRefreshView();
    QPRefresh::addFooterWithTarget(teamTableView, self, &KQMyTeamsViewController::onFooter);
    QPRefresh::setFooterPullToRefreshText(teamTableView, "上拉可以加载更多球队");
    QPRefresh::setFooterReleaseToRefreshText(teamTableView, std::string());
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

void KQMyTeamsViewController::addULMRefreshView() {
    ULMRefreshTableHeaderView::replaceOn(refreshHeaderView, teamTableView, teamTableView->frame().width(),
                                         std::static_pointer_cast<ULMRefreshTableHeaderDelegate>(
                                             std::static_pointer_cast<KQMyTeamsViewController>(shared_from_this())));
}

void KQMyTeamsViewController::initLoadDate() { refreshData(); }

void KQMyTeamsViewController::refreshData() {
    currentPage = 1;
    isRefresh = true;
    isNoMoreData = false;
    QPRefresh::setFooterRefreshingText(teamTableView, "正在加载数据...");
    getMyTeams();
}

void KQMyTeamsViewController::loadMoreData() {
    if (isNoMoreData) {
        QPRefresh::showFooterEnd(teamTableView, "没有更多球队了");
        return;
    }
    isRefresh = false;
    getMyTeams();
}

void KQMyTeamsViewController::onFooter(QPRefreshBaseView&) { loadMoreData(); }

void KQMyTeamsViewController::getMyTeams() {
    if (teamsArray.empty()) addActivityOnSuperView(view(), view()->frame());
    auto helper = KQHttpHelper::create();
    Json params = {{"userId", KQUtility::userId()},
                   {"pageIndex", currentPage},
                   {"pageSize", "20"},
                   {"sportType", KQUtility::getCurrentSportType()}};
    const unsigned long long number = ++requestNumber;
    const bool refresh = isRefresh;
    std::weak_ptr<KQMyTeamsViewController> weak = std::static_pointer_cast<KQMyTeamsViewController>(shared_from_this());
    helper->send(
        kqop::getPlayerTeams, params,
        [weak, number, refresh](int, Json& answer) {
            auto list = weak.lock();
            if (list && number == list->requestNumber) list->handleAnswer(answer, refresh);
        },
        [weak, number](int, const URLError& error) {
            auto list = weak.lock();
            if (list && number == list->requestNumber) list->handleFailure(error);
        });
}

void KQMyTeamsViewController::handleAnswer(Json& answer, bool refresh) {
    const double w = myTeamsScreenW(), h = myTeamsScreenH();
    if (jsonText(answer, "code") != "0") {
        addErrorViewWithType(LoadFailed, view(), Rect(0, 44, w, h - 140), h / 4, false, "我的球队加载失败了请点击重试");
    } else {
        const Json* data = jsonFind(answer, "data");
        const Json* list = data && data->is_object() ? jsonFind(*data, "teams") : nullptr;
        const size_t count = list && list->is_array() ? list->size() : 0;
        if (refresh) teamsArray.clear();
        if (count > 0) ++currentPage;
        if (count < kPageSize) isNoMoreData = true;
        for (size_t i = 0; i < count; ++i)
            if (auto team = KQTeamProfileModel::initWithDictionary((*list)[i])) teamsArray.push_back(team);
        if (teamsArray.empty()) addFailView("");
        // A full page: more may come, so the footer shows again.
        if (count == kPageSize) QPRefresh::setFooterHidden(teamTableView, false);
    }
    endLoading("加载成功");
    if (isNoMoreData && teamsArray.size() <= kPageSize) QPRefresh::setFooterHidden(teamTableView, true);
}

void KQMyTeamsViewController::handleFailure(const URLError& error) {
    const double w = myTeamsScreenW(), h = myTeamsScreenH();
    removeActivityView();
    QPRefresh::footerEndRefreshing(teamTableView);
    if (refreshHeaderView)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*teamTableView, "加载失败");
    addFailureView(error.code, view(), Rect(0, 44, w, h - 140), h / 4, false, "我的球队加载失败了请点击重试",
                   kPoorNetworkShortText);
}

void KQMyTeamsViewController::endLoading(const char* title) {
    teamTableView->reloadData();
    removeActivityView();
    QPRefresh::footerEndRefreshing(teamTableView);
    if (refreshHeaderView) refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*teamTableView, title);
}

void KQMyTeamsViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    removeErrorView();
    removeFailView();
    refreshData();
}

void KQMyTeamsViewController::addFailView(const std::string&) {
    removeFailView();
    KQFailView::addTo(*view(), Rect(0, 64, myTeamsScreenW(), myTeamsScreenH() - 64), kNoTeamText, kFailViewTag);
}

void KQMyTeamsViewController::removeFailView() {
    if (isViewLoaded()) KQFailView::removeFrom(*view(), kFailViewTag);
}

void KQMyTeamsViewController::leftButtonPressed() {
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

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

void KQMyTeamsViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (refreshHeaderView) refreshHeaderView->ulmRefreshScrollViewDidScroll(*scrollView);
}

void KQMyTeamsViewController::scrollViewDidEndDragging(ScrollView* scrollView, bool) {
    if (refreshHeaderView) refreshHeaderView->ulmRefreshScrollViewDidEndDragging(*scrollView);
}

void KQMyTeamsViewController::ulmRefreshTableHeaderDidTriggerRefresh(ULMRefreshTableHeaderView&) { refreshData(); }

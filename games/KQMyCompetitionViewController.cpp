#include "games/KQMyCompetitionViewController.h"

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "rows/games/KQGameSections.h"
#include "rows/games/KQGamesLook.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/net/URLLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "widgets/KQFailView.h"
#include "widgets/QPRefresh.h"

using namespace platform;
using kqgames::grey;

namespace {

const char* kMyGamesCellId = "KQMyCompetitionCell";
constexpr size_t kMyGamesPageSize = 20;
const char* kLoadFailedTip = "我的比赛加载失败了请点击重试";

}  // namespace

KQMyCompetitionViewController::KQMyCompetitionViewController() = default;
KQMyCompetitionViewController::~KQMyCompetitionViewController() = default;

std::shared_ptr<KQMyCompetitionViewController> KQMyCompetitionViewController::initWithBarIndex(long barIndex,
                                                                                               const Rect& frame) {
    auto page = std::make_shared<KQMyCompetitionViewController>();
    page->canShowNoNetAlert = true;
    page->barIndex = barIndex;
    page->selfFrame = frame;
    return page;
}

void KQMyCompetitionViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    view()->setFrame(selfFrame);
    view()->setBackgroundColor(Color(0.94, 0.94, 0.94, 1));
    LeagueNameHeight = kqgames::leagueNameHeight();
    unFinishedArray.clear();
    finishedArray.clear();
    gameStatus = barIndex == 1 ? 1 : 2;

    createTableView();
    addRefreshHeaderView();
    auto self = std::static_pointer_cast<KQMyCompetitionViewController>(shared_from_this());
    QPRefresh::addFooterWithTarget(matchTableView, self, &KQMyCompetitionViewController::onFooter);
    QPRefresh::setFooterPullToRefreshText(matchTableView, "上拉可以加载更多比赛");
    QPRefresh::setFooterReleaseToRefreshText(matchTableView, std::string());
    initLoadDate();
}

void KQMyCompetitionViewController::createTableView() {
    if (matchTableView) return;
    // The page's own coordinates: the host may move the view within its area.
    matchTableView = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Plain);
    auto self = std::static_pointer_cast<KQMyCompetitionViewController>(shared_from_this());
    matchTableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    matchTableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    matchTableView->setBackgroundColor(Color(0.94, 0.94, 0.95, 1));
    matchTableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    KQCompetitionViewCell::registerIn(*matchTableView, kMyGamesCellId);
    auto footer = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 0));
    footer->setBackgroundColor(Color::clear());
    matchTableView->setTableFooterView(footer);
    view()->addSubview(matchTableView);
}

void KQMyCompetitionViewController::addRefreshHeaderView() {
    auto self = std::static_pointer_cast<KQMyCompetitionViewController>(shared_from_this());
    ULMRefreshTableHeaderView::replaceOn(refreshHeaderView, matchTableView, matchTableView->frame().width(),
                                         std::static_pointer_cast<ULMRefreshTableHeaderDelegate>(self));
}

void KQMyCompetitionViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    Application::shared().setStatusBarHidden(false);
}

void KQMyCompetitionViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("my_match");
}

void KQMyCompetitionViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("my_match");
}

// ---- Requests -------------------------------------------------------------------

void KQMyCompetitionViewController::initLoadDate() {
    requestedPage = 1;
    isNeedActivityView = true;
    isRefresh = true;
    isNoMoreData = false;
    QPRefresh::setFooterRefreshingText(matchTableView, "正在加载数据...");
    getPlayerCompitition();
}

void KQMyCompetitionViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    initLoadDate();
}

void KQMyCompetitionViewController::refreshData() {
    // The rows and their page count stay until page 1 arrives.
    requestedPage = 1;
    isNeedActivityView = false;
    isRefresh = true;
    isNoMoreData = false;
    QPRefresh::setFooterRefreshingText(matchTableView, "正在加载数据...");
    getPlayerCompitition();
}

void KQMyCompetitionViewController::loadMoreData() {
    if (isNoMoreData) {
        QPRefresh::showFooterEnd(matchTableView, "没有更多比赛了");
        return;
    }
    requestedPage = currentPage + 1;
    isRefresh = false;
    isNeedActivityView = false;
    getPlayerCompitition();
}

void KQMyCompetitionViewController::onFooter(QPRefreshBaseView&) { loadMoreData(); }

void KQMyCompetitionViewController::getPlayerCompitition() {
    removeFailView();
    removeErrorView();
    if (isNeedActivityView) addActivityOnSuperView(view(), view()->bounds());

    const long page = requestedPage > 0 ? requestedPage : currentPage;
    const bool refresh = isRefresh;
    Json params = Json::object();
    params["userId"] = KQUtility::userId();
    params["pageIndex"] = std::to_string(page);
    params["pageSize"] = 20;
    params["gameStatus"] = gameStatus;
    params["sportType"] = KQUtility::getCurrentSportType();

    if (!helper) helper = KQHttpHelper::create();
    else helper->cancelHttp(kqop::getPlayerGames);

    std::weak_ptr<KQMyCompetitionViewController> weak = std::static_pointer_cast<KQMyCompetitionViewController>(
        shared_from_this());
    helper->send(
        kqop::getPlayerGames, params,
        [weak, page, refresh](int, Json& answer) {
            if (auto self = weak.lock()) self->handleAnswer(answer, page, refresh);
        },
        [weak](int, const URLError& error) {
            if (auto self = weak.lock()) self->handleFailure(error);
        });
}

void KQMyCompetitionViewController::handleAnswer(Json& answer, long page, bool refresh) {
    std::string text;
    if (jsonDump(answer, text)) logDebug("my games answer: " + text);
    requestedPage = 0;
    Games& games = gameList();
    if (jsonText(answer, "code") != "0") {
        addErrorViewWithType(
            KQRootViewController::LoadFailed, view(),
            Rect(0, 112, platform::Device::screenSize().width, platform::Device::screenSize().height - 112),
            platform::Device::screenSize().height / 4, false, kLoadFailedTip);
    } else {
        // The page arrived: it is committed now.
        if (refresh) {
            games.clear();
            isNoMoreData = false;
        }
        currentPage = page;
        const Json* data = jsonFind(answer, "data");
        const Json* list = data && data->is_object() ? jsonFind(*data, "games") : nullptr;
        const bool isList = list && list->is_array();
        const size_t count = isList ? list->size() : 0;
        if (count < kMyGamesPageSize) isNoMoreData = true;
        if (isList) {
            for (const auto& item : *list) {
                if (auto game = kqgames::gameFromAnswer(item)) games.push_back(game);
            }
        }
    }
    distributeDataArrayIntoNewDictionary(games);
    if (refreshHeaderView)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*matchTableView, "加载成功");
    QPRefresh::footerEndRefreshing(matchTableView);
    removeActivityView();
    matchTableView->reloadData();
    if (keysArray.empty()) addFailView(kNoGamesText);
}

void KQMyCompetitionViewController::handleFailure(const URLError& error) {
    // Superseded by a newer request, which ends the loading states itself.
    if (error.code == kURLErrorCancelled) return;
    logDebug("my games request failed: " + error.message);
    requestedPage = 0;
    removeActivityView();
    if (refreshHeaderView)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*matchTableView, "加载失败");
    QPRefresh::footerEndRefreshing(matchTableView);
    isNoMoreData = false;
    matchTableView->reloadData();
    const Rect frame(0, 0, platform::Device::screenSize().width, view()->frame().height());
    addFailureView(error.code, view(), frame, platform::Device::screenSize().height / 4, false, kLoadFailedTip,
                   kPoorNetworkShortText);
}

void KQMyCompetitionViewController::addFailView(const std::string& text) {
    removeFailView();
    KQFailView::addTo(*view(), Rect(0, 0, platform::Device::screenSize().width, view()->frame().height()), text,
                      kFailViewTag);
}

void KQMyCompetitionViewController::removeFailView() {
    if (isViewLoaded()) KQFailView::removeFrom(*view(), kFailViewTag);
}

// ---- Sections ---------------------------------------------------------------------

void KQMyCompetitionViewController::distributeDataArrayIntoNewDictionary(const Games& games) {
    // The same day key as the games tab's lists: unreadable start times give none.
    kqgames::groupGamesByDay(games, keysArray, rowsDictionary);
}

std::shared_ptr<KQCompetitionModel> KQMyCompetitionViewController::gameAt(const IndexPath& indexPath) const {
    return kqgames::gameAt(keysArray, rowsDictionary, indexPath);
}

int KQMyCompetitionViewController::numberOfSectionsInTableView(TableView*) {
    return static_cast<int>(keysArray.size());
}

int KQMyCompetitionViewController::numberOfRowsInSection(TableView*, int section) {
    return kqgames::rowCount(keysArray, rowsDictionary, section);
}

std::shared_ptr<TableViewCell> KQMyCompetitionViewController::cellForRowAtIndexPath(TableView* table,
                                                                                    const IndexPath& indexPath) {
    auto cell = KQCompetitionViewCell::dequeue(*table, kMyGamesCellId, indexPath);
    if (auto game = gameAt(indexPath)) cell->creatViewWithCompetitionModel(game, 3, false);
    return cell;
}

std::optional<double> KQMyCompetitionViewController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    auto game = gameAt(indexPath);
    return game ? kqgames::dayRowHeight(*game, LeagueNameHeight) : 0.0;
}

std::optional<double> KQMyCompetitionViewController::heightForHeaderInSection(TableView*, int) { return 30.0; }

std::shared_ptr<View> KQMyCompetitionViewController::viewForHeaderInSection(TableView*, int section) {
    return kqgames::dayHeaderView(gameAt(IndexPath{section, 0}), platform::Device::screenSize().width);
}

void KQMyCompetitionViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    chooseModel = gameAt(indexPath);
    if (chooseModel) pushCompetitionToDetail();
    table->deselectRowAtIndexPath(indexPath, false);
}

void KQMyCompetitionViewController::pushCompetitionToDetail() {
    auto host = KQUtility::getSuperViewControllerFrom(shared_from_this());
    if (!host || !host->navigationController() || !chooseModel) return;
    auto& maker = KQShellScreens::competitionDetail();
    auto detail = maker ? maker(chooseModel, false, 0) : KQShellScreens::missingScreen();
    host->navigationController()->pushViewController(detail, true);
}

void KQMyCompetitionViewController::scrollViewDidScroll(ScrollView* scrollView) {
    if (refreshHeaderView) refreshHeaderView->ulmRefreshScrollViewDidScroll(*scrollView);
}

void KQMyCompetitionViewController::scrollViewDidEndDragging(ScrollView* scrollView, bool) {
    if (refreshHeaderView) refreshHeaderView->ulmRefreshScrollViewDidEndDragging(*scrollView);
}

void KQMyCompetitionViewController::ulmRefreshTableHeaderDidTriggerRefresh(ULMRefreshTableHeaderView&) {
    refreshData();
}

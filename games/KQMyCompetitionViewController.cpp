#include "games/KQMyCompetitionViewController.h"

#include "api/KQApiError.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "rows/games/KQGameSections.h"
#include "rows/games/KQGamesLook.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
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
    addPullDownHeader();
    addFooter("上拉可以加载更多比赛", std::string());
    footerEndText = "没有更多比赛了";
    pageSize = kMyGamesPageSize;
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
    listTable = matchTableView;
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
    loadingAnew_ = true;
    refreshData();
}

void KQMyCompetitionViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    initLoadDate();
}

void KQMyCompetitionViewController::firstPage() {
    // The rows and their page count stay until page 1 arrives.
    requestedPage = 1;
    isNeedActivityView = loadingAnew_;
    loadingAnew_ = false;
}

void KQMyCompetitionViewController::nextPage() {
    requestedPage = currentPage + 1;
    isNeedActivityView = false;
}

void KQMyCompetitionViewController::getPlayerCompitition() {
    removeFailView();
    removeErrorView();
    if (isNeedActivityView) addActivityOnSuperView(view(), view()->bounds());

    const long long page = requestedPage > 0 ? requestedPage : currentPage;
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
        [weak, page, refresh](Games& games) {
            if (auto self = weak.lock()) self->pageLoaded(games, page, refresh);
        },
        [weak](const KQApiError& error) {
            auto self = weak.lock();
            if (!self) return;
            // A refusal, or an answer that is not the envelope, keeps the rows.
            if (error.answered()) self->pageRefused();
            else self->handleFailure(error);
        });
}

void KQMyCompetitionViewController::pageLoaded(const Games& page, long long asked, bool refresh) {
    logDebug("my games: " + std::to_string(page.size()) + " games of page " + std::to_string(asked));
    requestedPage = 0;
    Games& games = gameList();
    // The page arrived: it is committed now.
    if (refresh) {
        games.clear();
        isNoMoreData = false;
    }
    currentPage = asked;
    if (page.size() < kMyGamesPageSize) isNoMoreData = true;
    for (const auto& game : page) {
        if (!game) continue;
        kqgames::useListTeamNames(*game);
        games.push_back(game);
    }
    endPage();
}

void KQMyCompetitionViewController::pageRefused() {
    requestedPage = 0;
    addErrorViewWithType(
        ErrorType::LoadFailed, view(),
        Rect(0, 112, platform::Device::screenSize().width, platform::Device::screenSize().height - 112),
        platform::Device::screenSize().height / 4, false, kLoadFailedTip);
    endPage();
}

void KQMyCompetitionViewController::endPage() {
    distributeDataArrayIntoNewDictionary(gameList());
    if (refreshHeaderView)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*matchTableView, "加载成功");
    QPRefresh::footerEndRefreshing(matchTableView);
    removeActivityView();
    matchTableView->reloadData();
    if (keysArray.empty()) addFailView(kNoGamesText);
}

void KQMyCompetitionViewController::handleFailure(const KQApiError& error) {
    // Superseded by a newer request, which ends the loading states itself.
    if (error.cancelled()) return;
    logDebug("my games request failed: " + error.message);
    requestedPage = 0;
    removeActivityView();
    if (refreshHeaderView)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*matchTableView, "加载失败");
    QPRefresh::footerEndRefreshing(matchTableView);
    isNoMoreData = false;
    matchTableView->reloadData();
    const Rect frame(0, 0, platform::Device::screenSize().width, view()->frame().height());
    showFailure(error, view(), frame, platform::Device::screenSize().height / 4, false, kLoadFailedTip,
                kPoorNetworkShortText);
}

void KQMyCompetitionViewController::addFailView(const std::string& text) {
    showEmpty(Rect(0, 0, platform::Device::screenSize().width, view()->frame().height()), text, kFailViewTag);
}

void KQMyCompetitionViewController::removeFailView() { removeEmpty(kFailViewTag); }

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

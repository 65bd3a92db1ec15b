#include "teams/KQTeamCompetitionsViewController.h"

#include <algorithm>

#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "rows/games/KQGameSections.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "teams/KQTeamsLook.h"
#include "widgets/QPRefresh.h"

using namespace platform;
using kqteams::grey;

namespace {
const char* kCompetitionsCellId = "teamCompetitionCell";
constexpr size_t kCompetitionsPageSize = 20;
const char* kLoadFailed = "球队比赛加载失败了\n请点击重试";
const Color kListColor(0.94, 0.94, 0.95, 1);
double competitionsScreenW() { return Device::screenSize().width; }
double competitionsScreenH() { return Device::screenSize().height; }
}  // namespace

std::shared_ptr<KQTeamCompetitionsViewController> KQTeamCompetitionsViewController::init() {
    return initWithHasContactInfo(false);
}

std::shared_ptr<KQTeamCompetitionsViewController> KQTeamCompetitionsViewController::initWithHasContactInfo(
    bool contact) {
    auto list = std::make_shared<KQTeamCompetitionsViewController>();
    list->canShowNoNetAlert = true;
    list->hasContactInfo = contact;
    return list;
}

void KQTeamCompetitionsViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    isCellCanTouch = true;
    view()->setBackgroundColor(kListColor);
    addTitleBar("比赛日程", Rect(0, 20, competitionsScreenW(), 44), Rect(5, 10, 44, 64));
    LeagueNameHeight = kqgames::leagueNameHeight();
    unFinishedArray.clear();
    finishedArray.clear();
    createHeadView();
    createTableView();
}

void KQTeamCompetitionsViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView("team_competition");
}

void KQTeamCompetitionsViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView("team_competition");
}

void KQTeamCompetitionsViewController::createHeadView() {
    const double w = competitionsScreenW();
    menuBgView = std::make_shared<View>(Rect(0, 64, w, 48));
    view()->addSubview(menuBgView);
    auto strip = std::make_shared<View>(Rect(0, 0, w, 45));
    menuBgView->addSubview(strip);
    auto shadow = std::make_shared<ImageView>(Rect(0, 45, w, 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    shadow->setBackgroundColor(Color::clear());
    menuBgView->addSubview(shadow);
    auto holder = std::make_shared<View>(Rect(0, 0, w, 45));
    holder->setBackgroundColor(Color(0, 0, 0, 0.1));
    strip->addSubview(holder);
    std::weak_ptr<KQTeamCompetitionsViewController> weak = std::static_pointer_cast<KQTeamCompetitionsViewController>(
        shared_from_this());
    const char* titles[2] = {"未结束", "已结束"};
    tabButtons.clear();
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_shared<Button>(Rect(i * w / 2, 0, w / 2, 45));
        button->setTitle(titles[i]);
        button->setTag(100 + i);
        button->titleLabel()->setFont(Font::systemFont(15));
        button->setTitleColor(i == 0 ? grey(85) : grey(136));
        button->addTarget(
            this,
            [weak](Control* sender, unsigned) {
                if (auto self = weak.lock(); self && sender) self->changeState(sender->tag());
            },
            ControlEventTouchUpInside);
        holder->addSubview(button);
        tabButtons.push_back(button);
    }
    lineLabel = std::make_shared<View>(Rect(0, 43, w / 2, 2));
    lineLabel->setBackgroundColor(Color(1, 60 / 255.0, 60 / 255.0, 1));
    holder->addSubview(lineLabel);
    gameStatus = 1;
    if (barIndex == 2) {
        gameStatus = 2;
        tabButtons[1]->setTitleColor(grey(85));
        tabButtons[0]->setTitleColor(grey(136));
        lineLabel->setFrame(Rect(w / 2, 43, w / 2, 2));
    }
}

void KQTeamCompetitionsViewController::createTableView() {
    const double w = competitionsScreenW();
    matchTableView = std::make_shared<TableView>(Rect(0, 109, w, competitionsScreenH() - 109), TableViewStyle::Plain);
    listTable = matchTableView;
    auto self = std::static_pointer_cast<KQTeamCompetitionsViewController>(shared_from_this());
    matchTableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    matchTableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    matchTableView->setBackgroundColor(kListColor);
    matchTableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    KQCompetitionViewCell::registerIn(*matchTableView, kCompetitionsCellId);
    auto footer = std::make_shared<View>(Rect(0, 0, w, 0));
    footer->setBackgroundColor(Color::clear());
    matchTableView->setTableFooterView(footer);
    view()->addSubview(matchTableView);
    addPullDownHeader();
    addFooter("上拉可以加载更多比赛", std::string());
    footerEndText = "没有更多比赛了";
    pageSize = kCompetitionsPageSize;
    initLoadDate();
    view()->bringSubviewToFront(menuBgView.get());
}

void KQTeamCompetitionsViewController::changeState(int tag) {
    const double w = competitionsScreenW();
    auto line = lineLabel;
    View::animate(0.25, [line, tag, w] { line->setFrame(Rect((tag - 100) * w / 2, 43, w / 2, 2)); });
    gameStatus = tag == 100 ? 1 : 2;
    tabButtons[0]->setTitleColor(tag == 100 ? grey(85) : grey(136));
    tabButtons[1]->setTitleColor(tag == 100 ? grey(136) : grey(85));
    unFinishedArray.clear();
    finishedArray.clear();
    rowsDictionary.clear();
    keysArray.clear();
    matchTableView->reloadData();
    initLoadDate();
}

void KQTeamCompetitionsViewController::initLoadDate() {
    loadingAnew_ = true;
    refreshData();
}

void KQTeamCompetitionsViewController::firstPage() {
    requestedPage = 1;
    isNeedActivityView = loadingAnew_;
    loadingAnew_ = false;
}

void KQTeamCompetitionsViewController::nextPage() {
    // The page after the last one that arrived.
    requestedPage = currentPage + 1;
    isLoadMore = true;
    isNeedActivityView = false;
}

void KQTeamCompetitionsViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    removeErrorView();
    initLoadDate();
}

void KQTeamCompetitionsViewController::getTeamCompetitions() {
    removeActivityView();
    removeErrorView();
    removeFailView();
    if (isNeedActivityView) addActivityOnSuperView(view(), view()->frame());
    const long page = requestedPage;
    const bool refresh = isRefresh || !isLoadMore;
    Json params = {
        {"teamId", teamId}, {"pageIndex", std::to_string(page)}, {"pageSize", 20}, {"gameStatus", gameStatus}};
    if (helper) helper->cancelHttp(kqop::getTeamGames);
    else helper = KQHttpHelper::create();
    std::weak_ptr<KQTeamCompetitionsViewController> weak = std::static_pointer_cast<KQTeamCompetitionsViewController>(
        shared_from_this());
    helper->send(
        kqop::getTeamGames, params,
        [weak, page, refresh](Games& arrived) {
            if (auto self = weak.lock()) self->handleAnswer(arrived, page, refresh);
        },
        [weak](const KQApiError& error) {
            auto self = weak.lock();
            if (!self) return;
            if (error.answered()) self->pageRefused();
            else self->handleFailure(error);
        });
}

void KQTeamCompetitionsViewController::handleAnswer(Games& arrived, long page, bool refresh) {
    // The teams' names as the lists show them: the brief name, or the home
    // and guest defaults.
    arrived.erase(std::remove(arrived.begin(), arrived.end(), nullptr), arrived.end());
    for (const auto& game : arrived) {
        if (auto home = game->homeTeam())
            home->setTeamName(KQUtility::getHomeTeamName(home->teamName(), home->teamNameBrief()));
        if (auto guest = game->guestTeam())
            guest->setTeamName(KQUtility::getGuestTeamName(guest->teamName(), guest->teamNameBrief()));
    }
    // A page shorter than a full one is the last.
    if (arrived.size() < kCompetitionsPageSize) isNoMoreData = true;
    pageLoaded(arrived, page, refresh);
}

void KQTeamCompetitionsViewController::pageLoaded(const Games& page, long asked, bool refresh) {
    Games& games = gameList();
    if (refresh) games.clear();
    currentPage = asked;
    games.insert(games.end(), page.begin(), page.end());
    distributeDataArrayIntoNewDictionary(games);
    if (keysArray.empty()) showEmptyView();
    endTabLoading();
}

void KQTeamCompetitionsViewController::pageRefused() {
    distributeDataArrayIntoNewDictionary(gameList());
    if (keysArray.empty())
        addErrorViewWithType(ErrorType::LoadFailed, view(),
                             Rect(0, 126, competitionsScreenW(), competitionsScreenH() - 126), 55, false, kLoadFailed);
    endTabLoading();
}

void KQTeamCompetitionsViewController::endTabLoading() {
    removeActivityView();
    if (refreshHeaderView)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*matchTableView, "加载成功");
    QPRefresh::footerEndRefreshing(matchTableView);
    matchTableView->reloadData();
}

void KQTeamCompetitionsViewController::showEmptyView() {
    const double w = competitionsScreenW();
    if (hasContactInfo) {
        addFailView(gameStatus == 1
                        ? "您暂时没有未结束的比赛记录。如果需要了解青岚运动馆服务,请阅读《帮助》内容或联系"
                        : "您暂时没有已结束的比赛记录。如果需要了解青岚运动馆服务,请阅读《帮助》内容或联系");
    } else {
        addErrorViewWithType(ErrorType::NoData, view(), Rect(0, 126, w, competitionsScreenH() - 126), 55, false,
                             gameStatus == 1 ? "暂无未结束比赛" : "暂无已结束比赛");
    }
}

void KQTeamCompetitionsViewController::handleFailure(const KQApiError& error) {
    if (refreshHeaderView)
        refreshHeaderView->ulmRefreshScrollViewDataSourceDidFinishedLoading(*matchTableView, "加载失败");
    QPRefresh::footerEndRefreshing(matchTableView);
    isNoMoreData = false;
    matchTableView->reloadData();
    distributeDataArrayIntoNewDictionary(gameList());
    if (!keysArray.empty() || error.cancelled()) return;
    const Rect frame(0, 126, competitionsScreenW(), competitionsScreenH() - 126);
    addFailureView(error, view(), frame, 55, false, kLoadFailed);
}

void KQTeamCompetitionsViewController::addFailView(const std::string& text) {
    showEmpty(Rect(0, 112, competitionsScreenW(), competitionsScreenH() - 112), text, kFailViewTag);
}

void KQTeamCompetitionsViewController::removeFailView() { removeEmpty(kFailViewTag); }

void KQTeamCompetitionsViewController::distributeDataArrayIntoNewDictionary(const Games& games) {
    kqgames::groupGamesByDay(games, keysArray, rowsDictionary);
}

std::shared_ptr<KQCompetitionModel> KQTeamCompetitionsViewController::gameAt(const IndexPath& indexPath) const {
    return kqgames::gameAt(keysArray, rowsDictionary, indexPath);
}

int KQTeamCompetitionsViewController::numberOfSectionsInTableView(TableView*) {
    return static_cast<int>(keysArray.size());
}

int KQTeamCompetitionsViewController::numberOfRowsInSection(TableView*, int section) {
    return kqgames::rowCount(keysArray, rowsDictionary, section);
}

std::shared_ptr<TableViewCell> KQTeamCompetitionsViewController::cellForRowAtIndexPath(TableView* table,
                                                                                       const IndexPath& indexPath) {
    auto cell = KQCompetitionViewCell::dequeue(*table, kCompetitionsCellId, indexPath);
    if (auto game = gameAt(indexPath)) cell->creatViewWithCompetitionModel(game, 3, false);
    return cell;
}

std::optional<double> KQTeamCompetitionsViewController::heightForRowAtIndexPath(TableView*,
                                                                                const IndexPath& indexPath) {
    auto game = gameAt(indexPath);
    return game ? kqgames::dayRowHeight(*game, LeagueNameHeight) : 25.0 + 25 + 43;
}

std::optional<double> KQTeamCompetitionsViewController::heightForHeaderInSection(TableView*, int) { return 30.0; }

std::shared_ptr<View> KQTeamCompetitionsViewController::viewForHeaderInSection(TableView*, int section) {
    auto first = gameAt(IndexPath{section, 0});
    return first ? kqgames::dayHeaderView(first, competitionsScreenW()) : nullptr;
}

void KQTeamCompetitionsViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    if (!isCellCanTouch) return;
    isCellCanTouch = false;
    chooseModel = gameAt(indexPath);
    pushCompetitionDetail();
    isCellCanTouch = true;
    table->deselectRowAtIndexPath(indexPath, false);
}

void KQTeamCompetitionsViewController::pushCompetitionDetail() {
    if (!chooseModel) return;
    auto& maker = KQShellScreens::competitionDetail();
    auto detail = maker ? maker(chooseModel, false, 0) : KQShellScreens::missingScreen();
    if (auto* stack = navigationController()) stack->pushViewController(detail, true);
}

/*
 * Loads the user's games page by page and shows them in day sections. initLoadDate and
 * showGameStatus start a load at page 1, askGames sends the request of each page, and pageShown or
 * pageFailed takes the outcome. Both outcomes regroup the current state's list into the keys and
 * rows that the table methods read, so a changed game list has to be regrouped before the table
 * can match it. What an empty, refused or failed load looks like is left to the derived class.
 */
#include "games/KQGamesByDayViewController.h"

#include <utility>

#include "api/KQApiError.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/NavigationController.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "rows/games/KQGameSections.h"
#include "shell/KQShellScreens.h"

using namespace platform;

namespace {
const char* kGamesCellId = "KQMyCompetitionCell";
// The same number goes out as pageSize in askGames; change the two together.
constexpr size_t kGamesPageSize = 20;
}  // namespace

KQGamesByDayViewController::KQGamesByDayViewController() = default;
KQGamesByDayViewController::~KQGamesByDayViewController() = default;

void KQGamesByDayViewController::createTableView(const Rect& frame) {
    // A second call keeps the existing table, with its header and footer.
    if (matchTableView_) return;
    LeagueNameHeight_ = kqgames::leagueNameHeight();
    matchTableView_ = std::make_shared<TableView>(frame, TableViewStyle::Plain);
    serveListTable(matchTableView_);
    kqgames::styleDayTable(*matchTableView_, Color(0.94, 0.94, 0.95, 1), platform::Device::screenSize().width,
                           kGamesCellId);
    view()->addSubview(matchTableView_);
    addRefreshHeaderView();
    auto shape = ListShape::paged(kGamesPageSize, "上拉可以加载更多比赛", "没有更多比赛了");
    // A refresh asks for page 1 and keeps the page count of the rows on
    // screen until that page arrives.
    shape.pagesKeptUntilFirstPage = true;
    setShape(shape);
    addFooter();
}

// ---- Requests -------------------------------------------------------------------

void KQGamesByDayViewController::initLoadDate() {
    // Set before the refresh, because askGames reads the flag while it builds the request for page
    // 1.
    isNeedActivityView_ = true;
    refreshData();
}

void KQGamesByDayViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    initLoadDate();
}

void KQGamesByDayViewController::showGameStatus(long status) {
    // The state changes first, since both gameList() and the request started below depend on it.
    // Both lists are emptied along with the sections, so no row of the former state stays while
    // page 1 is on its way.
    gameStatus_ = status;
    unFinishedArray_.clear();
    finishedArray_.clear();
    rowsDictionary_.clear();
    keysArray_.clear();
    forgetRows();
    if (matchTableView_) matchTableView_->reloadData();
    initLoadDate();
}

// The sport's pull-down header, a new one in place of any before.
void KQGamesByDayViewController::addRefreshHeaderView() { addPullDownHeader(); }

void KQGamesByDayViewController::askPage(const PageReply& reply) { getPlayerCompitition(reply); }

void KQGamesByDayViewController::getPlayerCompitition(const PageReply& reply) { askGames(reply); }

void KQGamesByDayViewController::askGames(const PageReply& reply) {
    removeErrorView();
    removeFailView();
    // The exchange runs only for a first page, so a request for a later page leaves the flag set.
    // Taking it also clears it: a later pull to refresh brings up no loading view.
    const bool anew = reply.first() && std::exchange(isNeedActivityView_, false);
    if (anew) addActivityOnSuperView(view(), view()->bounds());

    Json params = Json::object();
    params["pageIndex"] = std::to_string(reply.page());
    params["pageSize"] = 20;
    params["gameStatus"] = gameStatus_;
    params["userId"] = KQUtility::userId();
    params["sportType"] = KQUtility::getCurrentSportType();
    if (!helper_) helper_ = KQHttpHelper::create();
    else helper_->cancelHttp(kqop::getPlayerGames);
    // The target list is fixed when the request is made, by the same test as gameList(): 1 is
    // unfinished, any other value finished. The two tests must agree, because pageShown groups
    // what gameList() returns.
    auto rows = gameStatus_ == 1 ? &KQGamesByDayViewController::unFinishedArray_
                                 : &KQGamesByDayViewController::finishedArray_;
    helper_->send(kqop::getPlayerGames, params,
                  reply.records(rows, [](const KQCompetitionModel& game) { return game.gameId(); }), reply.failure());
}

void KQGamesByDayViewController::pageShown(const PageIn& page) {
    kqgames::takePageOfGames(gameList(), page.added);
    // The whole list is regrouped, not just the added games, because a page can go on with a day
    // already on screen. If page 1 ends and page 2 begins with games of 20 December, they share
    // one section.
    distributeDataArrayIntoNewDictionary(gameList());
    // The keys are tested rather than the list, so games that all lack a readable start time also
    // count as no games.
    if (keysArray_.empty()) showNoGames();
}

void KQGamesByDayViewController::pageFailed(const KQApiError& error, bool) {
    // Grouping comes before the notices, so the derived class finds the sections up to date when
    // it decides what to show.
    distributeDataArrayIntoNewDictionary(gameList());
    if (error.answered()) showRefused();
    // A request the loader cancelled shows nothing.
    else if (!error.cancelled()) showFailed(error);
}

void KQGamesByDayViewController::addFailView(const Rect& frame, const std::string& text) {
    // The tag ties the panel to removeFailView, which askGames calls before every request, so an
    // old notice doesn't outlast a new load.
    showEmpty(frame, text, kFailViewTag);
}

void KQGamesByDayViewController::removeFailView() { removeEmpty(kFailViewTag); }

// ---- Sections ---------------------------------------------------------------------

void KQGamesByDayViewController::distributeDataArrayIntoNewDictionary(const Games& games) {
    // The same day key as the games tab's lists: unreadable start times give none.
    kqgames::groupGamesByDay(games, keysArray_, rowsDictionary_);
}

std::shared_ptr<KQCompetitionModel> KQGamesByDayViewController::gameAt(const IndexPath& indexPath) const {
    return kqgames::gameAt(keysArray_, rowsDictionary_, indexPath);
}

int KQGamesByDayViewController::numberOfSectionsInTableView(TableView*) { return static_cast<int>(keysArray_.size()); }

int KQGamesByDayViewController::numberOfRowsInSection(TableView*, int section) {
    return kqgames::rowCount(keysArray_, rowsDictionary_, section);
}

std::shared_ptr<TableViewCell> KQGamesByDayViewController::cellForRowAtIndexPath(TableView* table,
                                                                                 const IndexPath& indexPath) {
    auto cell = KQCompetitionViewCell::dequeue(*table, kGamesCellId, indexPath);
    // A row without a game still returns a cell, only not filled from a game.
    if (auto game = gameAt(indexPath)) cell->creatViewWithCompetitionModel(game, 3, false);
    return cell;
}

std::optional<double> KQGamesByDayViewController::heightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
    auto game = gameAt(indexPath);
    return game ? kqgames::dayRowHeight(*game, LeagueNameHeight_) : 0.0;
}

std::optional<double> KQGamesByDayViewController::heightForHeaderInSection(TableView*, int) { return 30.0; }

std::shared_ptr<View> KQGamesByDayViewController::viewForHeaderInSection(TableView*, int section) {
    // Any game of the section would give the same day, as they share one key; the first is there
    // whenever the section is.
    auto first = gameAt(IndexPath{section, 0});
    return first ? kqgames::dayHeaderView(first, platform::Device::screenSize().width) : nullptr;
}

void KQGamesByDayViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    // Stored before gameChosen(), because pushCompetitionToDetail reads the game from this field.
    // A row without a game resets it to null and opens nothing.
    chooseModel_ = gameAt(indexPath);
    if (chooseModel_) gameChosen();
    table->deselectRowAtIndexPath(indexPath, false);
}

void KQGamesByDayViewController::pushCompetitionToDetail() {
    // The enclosing screen's stack: the list is a page of it.
    auto host = KQUtility::getSuperViewControllerFrom(shared_from_this());
    // Without an enclosing screen, its navigation stack or a chosen game, the tap has no effect.
    if (!host || !host->navigationController() || !chooseModel_) return;
    auto& maker = KQShellScreens::competitionDetail();
    // With no maker registered for the detail screen, a placeholder screen is pushed instead.
    auto detail = maker ? maker(chooseModel_, false, 0) : KQShellScreens::missingScreen();
    host->navigationController()->pushViewController(detail, true);
}

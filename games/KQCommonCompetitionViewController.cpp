/*
 * Loads, groups and shows one paged list of games, either for the games tab or for a single venue.
 * isGamesTab() splits nearly every step: layout, request, error placement, row heights and section
 * look. Answers land in dataArray, the flat list that owns the order;
 * distributeDataArrayIntoNewDictionary then derives the day sections that the table methods read,
 * so it has to run after each change to dataArray. Paging itself is left to the base class, which
 * calls askPage, pageShown and pageFailed. A second, separate request refreshes today's games in
 * the rows already held.
 */
#include "games/KQCommonCompetitionViewController.h"

#include <algorithm>

#include "api/KQApiError.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "rows/games/KQGameSections.h"
#include "rows/games/KQGamesLook.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Text.h"
#include "shell/KQShellScreens.h"
#include "shell/KQTabListInset.h"

using namespace platform;
using kqgames::grey;

namespace {

const char* kCellId = "VNCompetitionViewCell";
// The requests below send the same number as the text "20", so a change here must be made there
// too.
constexpr size_t kPageSize = 20;
const char* const kGamesFailedTip = "比赛内容加载失败了\n请点击重试";
const char* const kVenueGamesFailedTip = "场馆比赛加载失败了\n请点击重试";

}  // namespace

KQCommonCompetitionViewController::KQCommonCompetitionViewController() = default;
KQCommonCompetitionViewController::~KQCommonCompetitionViewController() = default;

std::shared_ptr<KQCommonCompetitionViewController> KQCommonCompetitionViewController::initCompetitionWith(
    unsigned long type, const std::shared_ptr<ViewController>& superViewController, unsigned long status) {
    auto list = std::make_shared<KQCommonCompetitionViewController>();
    list->competitionType_ = type;
    list->competitionStatus_ = status;
    list->superViewController_ = superViewController;
    return list;
}

// Status is fixed at 0, so viewDidLoad picks game status "1" and today's games can be refreshed
// here as well. The venue's id goes into each page request.
std::shared_ptr<KQCommonCompetitionViewController> KQCommonCompetitionViewController::initStadiumCompetition(
    unsigned long type, const std::shared_ptr<ViewController>& superViewController, const std::string& stadiumID,
    const std::string&) {
    auto list = std::make_shared<KQCommonCompetitionViewController>();
    list->competitionType_ = type;
    list->competitionStatus_ = 0;
    list->stadiumID_ = stadiumID;
    list->superViewController_ = superViewController;
    return list;
}

void KQCommonCompetitionViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    // Status 1 becomes "2" for the server and anything else becomes "1". updateTodayGameStaues
    // also tests this value.
    gameStatus_ = competitionStatus_ == 1 ? "2" : "1";
    view()->setBackgroundColor(Color::clear());

    const bool eight = KQUtility::isSystemBiggerThenEight();
    if (!isGamesTab()) {
        view()->setFrame(Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
        // A 16:9 area across the screen plus 44 points stays free at the top: a 320-point width
        // gives 180 + 44 = 224. The tip and the activity view fill what is below.
        double top = platform::Device::screenSize().width * 9 / 16 + 44;
        tipOrErrorViewFrame_ = Rect(0, top, platform::Device::screenSize().width,
                                    platform::Device::screenSize().height - top);
    } else if (eight) {
        view()->setFrame(Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height));
        // 109 is the 64-point offset of the menu plus its 45-point band. On a 568-point screen the
        // area runs from 109 to 518, leaving 50 points free at the foot.
        tipOrErrorViewFrame_ = Rect(0, 109, platform::Device::screenSize().width,
                                    platform::Device::screenSize().height - 159);
    } else {
        view()->setFrame(Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height - 159));
        tipOrErrorViewFrame_ = view()->frame();
    }

    // Worked out once here, because heightForRowAtIndexPath needs it for row after row.
    LeagueNameHeight_ = kqgames::leagueNameHeight();
    dataArray.clear();
    // While the first page is on its way.
    KQCompetitionViewCell::prepareTextDrawing();

    if (!tableView_) {
        tableView_ = std::make_shared<TableView>(view()->frame(),
                                                 isGamesTab() ? TableViewStyle::Plain : TableViewStyle::Grouped);
        tableView_->setBackgroundColor(Color::clear());
        tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
        auto self = std::static_pointer_cast<KQCommonCompetitionViewController>(shared_from_this());
        tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
        tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
        KQCompetitionViewCell::registerIn(*tableView_, kCellId);
        view()->addSubview(tableView_);
    }
    setListTable(tableView_);

    // The insets first: the footer places itself by them (on a short list,
    // at the foot of the space they leave).
    if (isGamesTab()) {
        if (eight) {
            // The list runs under the tab bar: at its end the last row and
            // the load-more footer rest above the bar, not behind it.
            tableView_->setContentInset(EdgeInsets(109, 0, kqshell::kTabListBottomInset, 0));
            tableView_->setScrollIndicatorInsets(EdgeInsets(109, 0, kqshell::kTabBarHeight, 0));
            // With a top inset of 109, an offset of -109 is the resting top, where the first row
            // shows just below the menu. upToTopPressed returns to the same value.
            tableView_->setContentOffset(Point(0, -109));
        }
    } else {
        // The top inset leaves room for the venue's header, and the offset below starts the list
        // at its matching top.
        double top = KQUtility::bgTopWHRatio() + 44;
        tableView_->setContentInset(EdgeInsets(top, 0, 0, 0));
        tableView_->setScrollIndicatorInsets(EdgeInsets(top, 0, 0, 0));
        tableView_->setContentOffset(Point(0, -top));
    }
    auto shape = ListShape::paged(kPageSize, "上拉可以加载更多比赛", "没有更多比赛了");
    shape.pagesKeptUntilFirstPage = true;
    shape.endKeptUntilFirstPage = true;
    // Off the games tab the list is a venue's games page.
    shape.onVenuePage = !isGamesTab();
    setShape(shape);
    addFooter();
    if (isGamesTab()) createUpToTop();
    addRefreshHeaderView();

    addActivityOnSuperView(view(), tipOrErrorViewFrame_);
    // Must be set before loadFirstPage, because askPage reads and clears it with the first
    // request.
    firstLoad_ = true;
    loadFirstPage();
}

// Places the button 20 points in from the right and bottom edges. Where the view runs under the
// tab bar it is raised 50 more: on a 375 by 667 screen it sits at x 308, y 550. It starts hidden,
// and scrollViewDidScroll decides when it shows. Venue lists never call this, so upToTopView_ can
// be null.
void KQCommonCompetitionViewController::createUpToTop() {
    const bool eight = KQUtility::isSystemBiggerThenEight();
    const double viewHeight = view()->frame().height();
    upToTopView_ = std::make_shared<View>(
        Rect(platform::Device::screenSize().width - 20 - 47, viewHeight - 20 - 47 - (eight ? 50 : 0), 47, 47));
    upToTopView_->setBackgroundColor(Color::clear());
    upToTopView_->layer()->setCornerRadius(23);
    upToTopView_->setHidden(true);
    view()->addSubview(upToTopView_);

    upToTopButton_ = std::make_shared<Button>(Rect(0, 0, 47, 47));
    upToTopButton_->setTitle("");
    upToTopButton_->setImage(Image::named("top.png"));
    // The action holds the list weakly, since the list owns the button and a strong capture would
    // keep both alive.
    std::weak_ptr<KQCommonCompetitionViewController> weak = std::static_pointer_cast<KQCommonCompetitionViewController>(
        shared_from_this());
    upToTopButton_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->upToTopPressed();
        },
        ControlEventTouchUpInside);
    upToTopView_->addSubview(upToTopButton_);
}

void KQCommonCompetitionViewController::upToTopPressed() {
    tableView_->setContentOffset(Point(0, KQUtility::isSystemBiggerThenEight() ? -109 : 0), false);
}

// ---- Requests -------------------------------------------------------------------

// The sport's pull-down header, a new one in place of any before.
void KQCommonCompetitionViewController::addRefreshHeaderView() { addPullDownHeader(); }

// A pull goes through the same paging as any other load. The first-load flag is spent by then, so
// an empty answer to a pull does not turn the page to the finished games.
void KQCommonCompetitionViewController::headerPulled() { reloadTableViewDataSource(); }

void KQCommonCompetitionViewController::reloadTableViewDataSource() { refreshData(); }

void KQCommonCompetitionViewController::askPage(const PageReply& reply) {
    // The exchange hands over the flag and clears it in one step, so only the first request after
    // viewDidLoad counts as the first load.
    getGamesRequestWithIsFirstLoad(reply, std::exchange(firstLoad_, false));
}

// Sends one page request, by sport and game status on the games tab and by venue id elsewhere. The
// sport is read at the moment of asking, which is why reloadAllData can follow a change of sport
// without being told the new one.
void KQCommonCompetitionViewController::getGamesRequestWithIsFirstLoad(const PageReply& reply, bool isFirstLoad) {
    // Kept until the answer arrives, when pageShown needs to know which kind of request it belongs
    // to.
    askedFirstLoad_ = isFirstLoad;
    const std::string index = std::to_string(reply.page());
    Json params = Json::object();
    const auto* operation = &kqop::getGames;
    if (isGamesTab()) {
        params["pageSize"] = "20";
        params["pageIndex"] = index;
        params["sportType"] = KQUtility::getCurrentSportType();
        params["gameStatus"] = gameStatus_;
    } else {
        operation = &kqop::getStadiumGames;
        params["pageIndex"] = index;
        params["pageSize"] = "20";
        params["stadiumId"] = stadiumID_;
        params["showInApp"] = 1;
    }
    if (!helper_) helper_ = KQHttpHelper::create();
    else helper_->cancelHttp(kqop::getGames);
    // A refresh of today's games still under way is dropped, so its answer cannot regroup and
    // reload the table while this page is being fetched.
    if (todayHelper_) todayHelper_->cancelHttp(kqop::getGamesByIds);
    // Any earlier tip goes away while the new request runs; pageShown or pageFailed puts one back
    // if it is still needed.
    removeErrorView();
    helper_->send(*operation, params,
                  reply.records(&KQCommonCompetitionViewController::dataArray,
                                [](const KQCompetitionModel& game) { return game.gameId(); }),
                  reply.failure());
}

// Finishes the newly added games, drops empty entries, and then chooses between the tip and the
// switch to the finished list. The sections are rebuilt at the end, from the cleaned list.
void KQCommonCompetitionViewController::pageShown(const PageIn& page) {
    // The teams' names as the lists show them, the games tab's sport; an
    // entry that is not a game is no row.
    const std::string sport = KQUtility::getCurrentSportType();
    // New entries are at the end of dataArray: with 25 rows of which 5 were added, the loop starts
    // at 20. The min keeps the unsigned subtraction from wrapping if added is larger than the
    // array.
    for (size_t k = dataArray.size() - std::min(page.added, dataArray.size()); k < dataArray.size(); ++k) {
        if (!dataArray[k]) continue;
        kqgames::useListTeamNames(*dataArray[k]);
        if (isGamesTab()) dataArray[k]->setSportType(sport);
    }
    // Runs after the loop, because removing entries earlier would shift the positions that
    // page.added is counted from. Later code such as getTodayGames uses the games without a null
    // check.
    dataArray.erase(std::remove(dataArray.begin(), dataArray.end(), nullptr), dataArray.end());
    // All four conditions are needed: the games tab, no rows, the first request, and the
    // unfinished list. A later empty answer leaves the user on the page they chose.
    if (isGamesTab() && dataArray.empty() && askedFirstLoad_ && competitionStatus_ == 0) {
        if (auto listener = c_delegate_.lock()) listener->switchToFinishedTap();
    }
    // The tip is added even when the page has just turned, so someone going back to the unfinished
    // list finds an explanation and not a blank table.
    if (dataArray.empty()) addCompetitionErrorTipView(ErrorType::NoData);
    distributeDataArrayIntoNewDictionary(dataArray);
}

// Rows already loaded stay on screen and no tip covers them. With no rows, an answered error shows
// the load-failed tip, a cancelled request shows nothing because it was not a real failure, and
// the rest go to showCompetitionFailure.
void KQCommonCompetitionViewController::pageFailed(const KQApiError& error, bool) {
    distributeDataArrayIntoNewDictionary(dataArray);
    if (!dataArray.empty()) return;
    if (error.answered()) addCompetitionErrorTipView(ErrorType::LoadFailed);
    else if (!error.cancelled()) showCompetitionFailure(error);
}

// The tip or error view: over the table on the games tab, under the venue's
// header otherwise.
void KQCommonCompetitionViewController::addCompetitionErrorTipView(ErrorType type) {
    if (isGamesTab()) {
        // The tip is a child of the table, so its y of 0 is in content coordinates; on newer
        // systems the 109-point inset already moves it below the menu.
        addErrorViewWithType(
            type, tableView_,
            Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height - 159), 55, true,
            type == ErrorType::NoData ? "暂无任何比赛，请耐心等待" : kGamesFailedTip);
    } else {
        addErrorViewWithType(type, view(), tipOrErrorViewFrame_, 55, false,
                             type == ErrorType::NoData ? "暂时没有场馆比赛，请耐心等待" : kVenueGamesFailedTip);
    }
}

void KQCommonCompetitionViewController::showCompetitionFailure(const KQApiError& error) {
    // Uses the same parents and frames as addCompetitionErrorTipView, so both kinds of message
    // appear in the same place.
    if (isGamesTab()) {
        showFailure(error, tableView_,
                    Rect(0, 0, platform::Device::screenSize().width, platform::Device::screenSize().height - 159), 55,
                    true, kGamesFailedTip);
    } else {
        showFailure(error, view(), tipOrErrorViewFrame_, 55, false, kVenueGamesFailedTip);
    }
}

void KQCommonCompetitionViewController::ReStartRequest() {
    // The base class handles the retry first; the activity view and the new load follow.
    KQRootViewController::ReStartRequest();
    if (isGamesTab()) {
        addActivityOnSuperView(view(), tipOrErrorViewFrame_);
    } else {
        double top = KQUtility::bgTopWHRatio() + 44;
        addActivityOnSuperView(view(), Rect(0, top, view()->frame().width(), view()->frame().height() - top));
    }
    loadFromStart(false);
}

// Starts over for another sport: the old rows and messages are cleared before the new request goes
// out, so games of two sports never share the table.
void KQCommonCompetitionViewController::reloadAllData() {
    // A list whose view has not loaded has nothing to clear, and viewDidLoad will make the first
    // request itself.
    if (!isViewLoaded()) return;
    addRefreshHeaderView();
    removeActivityView();
    removeErrorView();
    dataArray.clear();
    // Emptying dataArray alone would leave the old day keys in place, so the sections are rebuilt
    // before the table reloads.
    distributeDataArrayIntoNewDictionary(dataArray);
    tableView_->reloadData();
    // The other sport's games start at the top, not where these were left.
    backToTop();
    addActivityOnSuperView(view(), tipOrErrorViewFrame_);
    loadFromStart(true);
}

// ---- Sections ---------------------------------------------------------------------

void KQCommonCompetitionViewController::distributeDataArrayIntoNewDictionary(const Games& games) {
    // Rebuilds the day keys and the rows under each day together. Section numbers index
    // keysArray_, and each key leads to its rows in rowsDictionary_, so the two must always change
    // as a pair.
    kqgames::groupGamesByDay(games, keysArray_, rowsDictionary_);
}

std::shared_ptr<KQCompetitionModel> KQCommonCompetitionViewController::gameAt(const IndexPath& indexPath) const {
    return kqgames::gameAt(keysArray_, rowsDictionary_, indexPath);
}

int KQCommonCompetitionViewController::numberOfSectionsInTableView(TableView*) {
    // An empty dataArray gives no sections whatever the keys still hold.
    return dataArray.empty() ? 0 : static_cast<int>(keysArray_.size());
}

int KQCommonCompetitionViewController::numberOfRowsInSection(TableView*, int section) {
    return kqgames::rowCount(keysArray_, rowsDictionary_, section);
}

std::shared_ptr<TableViewCell> KQCommonCompetitionViewController::cellForRowAtIndexPath(TableView* table,
                                                                                        const IndexPath& indexPath) {
    auto cell = KQCompetitionViewCell::dequeue(*table, kCellId, indexPath);
    cell->setBackgroundColor(Color::clear());
    // If the path leads to no game, the cell is returned without new content, and
    // heightForRowAtIndexPath gives that row a height of 0.
    if (auto game = gameAt(indexPath)) {
        cell->creatViewWithCompetitionModel(game, competitionType_, competitionType_ == 0 || competitionStatus_ == 0);
    }
    return cell;
}

std::optional<double> KQCommonCompetitionViewController::heightForRowAtIndexPath(TableView*,
                                                                                 const IndexPath& indexPath) {
    auto game = gameAt(indexPath);
    if (!game) return 0.0;
    const bool hasLeague = KQCompetitionViewCell::hasLeagueName(*game);
    // Venue rows always take the taller form; on the games tab only games with a league name do.
    // If the league line measures 20, for example, those rows are 127 high and the others 93.
    if (!isGamesTab() || hasLeague) return 107 + LeagueNameHeight_;
    return 93.0;
}

// Matches the 30-point views built in viewForHeaderInSection; change both together.
std::optional<double> KQCommonCompetitionViewController::heightForHeaderInSection(TableView*, int) { return 30.0; }

std::optional<double> KQCommonCompetitionViewController::heightForFooterInSection(TableView*, int) {
    // The venue's footer keeps a height of 0.001, the same as the view made for it in
    // viewForFooterInSection, so no visible gap appears between days.
    return isGamesTab() ? 0.0 : 0.001;
}

std::shared_ptr<View> KQCommonCompetitionViewController::viewForHeaderInSection(TableView*, int section) {
    auto header = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 30));
    // The section's first game supplies the day for the label, as all the games in a section share
    // one day.
    auto first = gameAt(IndexPath{section, 0});
    if (isGamesTab()) {
        if (KQUtility::isSystemBiggerThenEight()) {
            header->setBackgroundColor(Color::clear());
            // Rows scroll behind this header, so a blur with a dark cover keeps the label readable
            // over them.
            header->addSubview(
                KQUtility::creatBlurEffectWithFrame(Rect(0, 0, platform::Device::screenSize().width, 30), 1));
            auto cover = std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 30));
            cover->setBackgroundColor(Color(0, 0, 0, 0.7));
            header->addSubview(cover);
        } else {
            header->setBackgroundColor(Color(37 / 255.0, 37 / 255.0, 37 / 255.0, 1));
        }
    } else {
        header->setBackgroundColor(grey(230));
        // The line is half a point tall at y 29.5, so it ends exactly at the header's lower edge.
        header->addSubview(KQUtility::getLineWithFrame(Rect(0, 29.5, platform::Device::screenSize().width, 0.5)));
    }
    header->addSubview(kqgames::dayHeaderLabel(first, platform::Device::screenSize().width));
    return header;
}

std::shared_ptr<View> KQCommonCompetitionViewController::viewForFooterInSection(TableView*, int) {
    if (isGamesTab()) return nullptr;
    return std::make_shared<View>(Rect(0, 0, platform::Device::screenSize().width, 0.001));
}

void KQCommonCompetitionViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    chooseModel_ = gameAt(indexPath);
    if (chooseModel_) {
        std::shared_ptr<ViewController> host;
        // On the games tab only this list's view is placed in the page, so the push has to go
        // through the opener given at creation. It is held weakly and may be gone, in which case
        // nothing opens.
        if (isGamesTab()) host = superViewController_.lock();
        else host = KQUtility::getSuperViewControllerFrom(shared_from_this());
        if (host && host->navigationController()) {
            auto& maker = KQShellScreens::competitionDetail();
            // The detail screen comes from a slot that may be empty; the stand-by screen is pushed
            // then, so a tap still leads somewhere.
            auto detail = maker ? maker(chooseModel_, false, 0) : KQShellScreens::missingScreen();
            host->navigationController()->pushViewController(detail, true);
        }
    }
    // Outside the condition, so the row loses its highlight even when no screen was opened.
    table->deselectRowAtIndexPath(indexPath, false);
}

void KQCommonCompetitionViewController::scrollViewDidScroll(ScrollView* scrollView) {
    // The button shows only past kUpToTopOffset; at exactly that offset it is still hidden.
    if (upToTopView_) upToTopView_->setHidden(!(scrollView->contentOffset().y > kUpToTopOffset));
    if (auto listener = c_delegate_.lock())
        listener->stadiumCompetitionScrollWithContentOffSet(scrollView->contentOffset());
    // The override replaces the base class's handler, so it has to pass the event on for the base
    // class to see any scrolling.
    KQListViewController::scrollViewDidScroll(scrollView);
}

// ---- Today's games ------------------------------------------------------------------

void KQCommonCompetitionViewController::updateTodayGameStaues() {
    // Finished lists have "2" here and skip the refresh. With no matching games today, no request
    // is sent either.
    if (gameStatus_ != "1") return;
    const auto& ids = getTodayGames();
    if (ids.empty()) return;
    updateGamesByIds(ids);
}

// Collects the ids into a member and returns a reference to it, so the result holds only until the
// next call clears it.
const std::vector<std::string>& KQCommonCompetitionViewController::getTodayGames() {
    todayGamesIdsArray_.clear();
    // The lookup relies on the sections being keyed by the same date text that todayDate()
    // returns.
    auto it = rowsDictionary_.find(KQUtility::todayDate());
    if (it == rowsDictionary_.end()) return todayGamesIdsArray_;
    for (const auto& game : it->second) {
        const auto& s = game->gameMixStatus();
        // Games in these three states are left out. Of three games today with states "21", "23"
        // and something else, only the last one's id is sent.
        if (s == "21" || s == "22" || s == "23") continue;
        todayGamesIdsArray_.push_back(game->gameId());
    }
    return todayGamesIdsArray_;
}

// Asks for the given games and copies their new states into the rows already held. An empty answer
// or a failure changes nothing, so the rows keep their last known values.
void KQCommonCompetitionViewController::updateGamesByIds(const std::vector<std::string>& ids) {
    Json params = Json::object();
    // The user id is added only for a logged-in user; the client id is sent in either case.
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    params["gameIds"] = ids;
    params["clientId"] = KQUtility::clientId();
    if (!todayHelper_) todayHelper_ = KQHttpHelper::create();
    else todayHelper_->cancelHttp(kqop::getGamesByIds);
    // The list may be gone before the answer comes; the weak reference lets the reply end quietly
    // then.
    std::weak_ptr<KQCommonCompetitionViewController> weak = std::static_pointer_cast<KQCommonCompetitionViewController>(
        shared_from_this());
    todayHelper_->send(
        kqop::getGamesByIds, params,
        [weak](Games& games) {
            auto self = weak.lock();
            if (!self || games.empty()) return;
            for (const auto& game : games) {
                if (game) self->changeNewModelWithModel(game);
            }
            // A changed start time can move a game to another day, so the sections are rebuilt
            // before the table reloads.
            self->distributeDataArrayIntoNewDictionary(self->dataArray);
            if (self->tableView_) self->tableView_->reloadData();
        },
        [](const KQApiError&) {});
}

// Updates the first row with the same id in place and stops there. Only the state, the times and
// the scores are copied, so team names set by pageShown stay as they are. A game that is not in
// the list is ignored, never added.
void KQCommonCompetitionViewController::changeNewModelWithModel(const std::shared_ptr<KQCompetitionModel>& model) {
    for (auto& row : dataArray) {
        if (row && row->gameId() == model->gameId()) {
            row->setGameMixStatus(model->gameMixStatus());
            row->setEndTime(model->endTime());
            row->setStartTime(model->startTime());
            row->setTeamAScore(model->teamAScore());
            row->setTeamBScore(model->teamBScore());
            return;
        }
    }
}

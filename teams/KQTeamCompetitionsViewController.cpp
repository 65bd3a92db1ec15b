/*
 * Shows one team's games, a tab at a time, grouped into day sections. A tab change, a retry or the
 * first load goes through initLoadDate to getTeamCompetitions, which sends the request and names
 * the array its games go into. pageShown and pageFailed then regroup that array into keysArray_
 * and rowsDictionary_, and the table's methods read their sections and rows from those two.
 * gameStatus_ decides the request, the array and the texts of an empty tab. The opener sets
 * teamId, and barIndex_ if wanted, before the view loads, because loading the view already sends
 * the first request.
 */
#include "teams/KQTeamCompetitionsViewController.h"

#include <utility>

#include "api/KQApiError.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "rows/games/KQGameSections.h"
#include "shell/KQShellScreens.h"
#include "shell/KQTitleBar.h"
#include "teams/KQTeamsLook.h"

using namespace platform;
using kqteams::grey;

namespace {
const Color kListColor(0.94, 0.94, 0.95, 1);
const char* kGamesCellId = "KQMyCompetitionCell";
const char* kLoadFailed = "球队比赛加载失败了\n请点击重试";
constexpr size_t kGamesPageSize = 20;
double competitionsScreenW() { return Device::screenSize().width; }
// The views under the tabs.
Rect underTheTabs(double top) {
    const auto screen = Device::screenSize();
    return Rect(0, top, screen.width, screen.height - top);
}
}  // namespace

std::shared_ptr<KQTeamCompetitionsViewController> KQTeamCompetitionsViewController::init() {
    return initWithHasContactInfo(false);
}

std::shared_ptr<KQTeamCompetitionsViewController> KQTeamCompetitionsViewController::initWithHasContactInfo(
    bool contact) {
    auto list = std::make_shared<KQTeamCompetitionsViewController>();
    list->canShowNoNetAlert = true;
    list->hasContactInfo_ = contact;
    return list;
}

void KQTeamCompetitionsViewController::viewDidLoad() {
    KQRootViewController::viewDidLoad();
    isCellCanTouch_ = true;
    view()->setBackgroundColor(kListColor);
    constructTitleInterface();
    // Measured once and kept, since heightForRowAtIndexPath needs it for each game's row.
    LeagueNameHeight_ = kqgames::leagueNameHeight();
    unFinishedArray_.clear();
    finishedArray_.clear();
    // The tabs come before the table: createHeadView settles gameStatus_, which the first request
    // sent by createTableView reads, and makes menuBgView_, which createTableView brings to the
    // front.
    createHeadView();
    createTableView();
}

void KQTeamCompetitionsViewController::constructTitleInterface() {
    addTitleBar("比赛日程", Rect(0, 20, competitionsScreenW(), 44), Rect(5, 10, 44, 64));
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
    menuBgView_ = std::make_shared<View>(Rect(0, 64, w, 48));
    view()->addSubview(menuBgView_);
    auto strip = std::make_shared<View>(Rect(0, 0, w, 45));
    menuBgView_->addSubview(strip);
    auto shadow = std::make_shared<ImageView>(Rect(0, 45, w, 3));
    shadow->setImage(Image::named("bg_主导航阴影"));
    shadow->setBackgroundColor(Color::clear());
    menuBgView_->addSubview(shadow);
    auto holder = std::make_shared<View>(Rect(0, 0, w, 45));
    holder->setBackgroundColor(Color(0, 0, 0, 0.1));
    strip->addSubview(holder);
    // The screen holds the buttons and the buttons hold this action, so a shared pointer here
    // would keep the screen alive for good.
    std::weak_ptr<KQTeamCompetitionsViewController> weak = std::static_pointer_cast<KQTeamCompetitionsViewController>(
        shared_from_this());
    const char* titles[2] = {"未结束", "已结束"};
    tabButtons.clear();
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_shared<Button>(Rect(i * w / 2, 0, w / 2, 45));
        button->setTitle(titles[i]);
        // The tag carries the tab to changeState: 100 is the unfinished tab, 101 the finished one.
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
    lineLabel_ = std::make_shared<View>(Rect(0, 43, w / 2, 2));
    lineLabel_->setBackgroundColor(Color(1, 60 / 255.0, 60 / 255.0, 1));
    holder->addSubview(lineLabel_);
    gameStatus_ = 1;
    // A barIndex_ of 2 opens the screen on the finished tab; other values leave the unfinished
    // one. Nothing is loaded here, as createTableView does that next.
    if (barIndex_ == 2) {
        gameStatus_ = 2;
        tabButtons[1]->setTitleColor(grey(85));
        tabButtons[0]->setTitleColor(grey(136));
        lineLabel_->setFrame(Rect(w / 2, 43, w / 2, 2));
    }
}

void KQTeamCompetitionsViewController::createTableView() {
    // The tabs start at 64 and their strip is 45 high, so the list begins at 109 and the 3 points
    // of shadow, down to 112, fall over its top edge.
    matchTableView_ = std::make_shared<TableView>(underTheTabs(109), TableViewStyle::Plain);
    serveListTable(matchTableView_);
    kqgames::styleDayTable(*matchTableView_, kListColor, competitionsScreenW(), kGamesCellId);
    view()->addSubview(matchTableView_);
    addULMRefreshView();
    auto shape = ListShape::paged(kGamesPageSize, "上拉可以加载更多比赛", "没有更多比赛了");
    // A refresh asks for page 1 and keeps the page count of the rows on
    // screen until that page arrives.
    shape.pagesKeptUntilFirstPage = true;
    // The shape and the footer are in place before the first request goes out.
    setShape(shape);
    addFooter();
    initLoadDate();
    // The title bar and the tabs lie over the list and take their own touches.
    if (titleBar) view()->bringSubviewToFront(titleBar.get());
    // The table was added after the tabs and would otherwise cover their shadow.
    view()->bringSubviewToFront(menuBgView_.get());
}

void KQTeamCompetitionsViewController::addULMRefreshView() { addPullDownHeader(); }

// ---- Requests ---------------------------------------------------------------------

void KQTeamCompetitionsViewController::initLoadDate() {
    // Asks for the loading view once; getTeamCompetitions clears the flag when it sends page 1. A
    // pull-down does not come through here and so shows no loading view.
    isNeedActivityView_ = true;
    refreshData();
}

void KQTeamCompetitionsViewController::ReStartRequest() {
    KQRootViewController::ReStartRequest();
    initLoadDate();
}

// A tap on the tab already shown also runs through all of this and so reloads it.
void KQTeamCompetitionsViewController::changeState(int tag) {
    const double w = competitionsScreenW();
    auto line = lineLabel_;
    // The line is captured by value, so it outlives this call for the animation. With a width of
    // 320, tag 101 moves it to x 160 and tag 100 back to 0.
    View::animate(0.25, [line, tag, w] { line->setFrame(Rect((tag - 100) * w / 2, 43, w / 2, 2)); });
    gameStatus_ = tag == 100 ? 1 : 2;
    tabButtons[0]->setTitleColor(tag == 100 ? grey(85) : grey(136));
    tabButtons[1]->setTitleColor(tag == 100 ? grey(136) : grey(85));
    // Arrays and sections are emptied together before reloadData, so the table finds no rows of
    // the tab just left while the new request is under way.
    unFinishedArray_.clear();
    finishedArray_.clear();
    rowsDictionary_.clear();
    keysArray_.clear();
    forgetRows();
    if (matchTableView_) matchTableView_->reloadData();
    initLoadDate();
}

void KQTeamCompetitionsViewController::getTeamCompetitions(const PageReply& reply) {
    removeActivityView();
    removeErrorView();
    removeFailView();
    // The flag is read and cleared only for a first page, because the test of the page comes
    // first; a request for a later page leaves it as it is.
    if (reply.first() && std::exchange(isNeedActivityView_, false)) {
        addActivityOnSuperView(view(), view()->bounds());
        // Over the list, under the title bar and the tabs.
        if (titleBar) view()->bringSubviewToFront(titleBar.get());
        if (menuBgView_) view()->bringSubviewToFront(menuBgView_.get());
    }
    Json params = Json::object();
    params["teamId"] = teamId;
    params["pageIndex"] = std::to_string(reply.page());
    // The same number as kGamesPageSize, which the list's shape was given; change both together.
    params["pageSize"] = 20;
    params["gameStatus"] = gameStatus_;
    // One helper serves the screen, so the earlier request for games can be cancelled before the
    // next is sent.
    if (!helper_) helper_ = KQHttpHelper::create();
    else helper_->cancelHttp(kqop::getTeamGames);
    // The array is chosen when the request is made, so the games go to the tab they were asked
    // for.
    auto rows = gameStatus_ == 1 ? &KQTeamCompetitionsViewController::unFinishedArray_
                                 : &KQTeamCompetitionsViewController::finishedArray_;
    helper_->send(kqop::getTeamGames, params,
                  reply.records(rows, [](const KQCompetitionModel& game) { return game.gameId(); }), reply.failure());
}

void KQTeamCompetitionsViewController::pageShown(const PageIn& page) {
    kqgames::takePageOfGames(tabGames(), page.added);
    // The whole tab is grouped again, not just the new page, since a page can bring more games of
    // a day that already has a section.
    distributeDataArrayIntoNewDictionary(tabGames());
    // Emptiness is judged by the sections, not by the games: a tab whose games all lack a readable
    // start time has no rows and counts as empty too.
    if (!keysArray_.empty()) return;
    if (hasContactInfo_) {
        addFailView(gameStatus_ == 1
                        ? "您暂时没有未结束的比赛记录。如果需要了解青岚运动馆服务,请阅读《帮助》内容或联系"
                        : "您暂时没有已结束的比赛记录。如果需要了解青岚运动馆服务,请阅读《帮助》内容或联系");
    } else {
        addErrorViewWithType(ErrorType::NoData, view(), underTheTabs(126), 55, false,
                             gameStatus_ == 1 ? "暂无未结束比赛" : "暂无已结束比赛");
    }
}

void KQTeamCompetitionsViewController::pageFailed(const KQApiError& error, bool) {
    // Sections still there after a failure keep the list on screen without an error view; the
    // views below are for a tab with nothing to show.
    distributeDataArrayIntoNewDictionary(tabGames());
    if (!keysArray_.empty()) return;
    if (error.answered())
        addErrorViewWithType(ErrorType::LoadFailed, view(), underTheTabs(126), 55, false, kLoadFailed);
    // A request the loader cancelled shows nothing.
    else if (!error.cancelled()) addFailureView(error, view(), underTheTabs(126), 55, false, kLoadFailed);
}

void KQTeamCompetitionsViewController::addFailView(const std::string& text) {
    // The panel starts at 112, just below the shadow of the tabs, and carries the tag by which
    // removeFailView finds it again.
    showEmpty(underTheTabs(112), text, kFailViewTag);
}

void KQTeamCompetitionsViewController::removeFailView() { removeEmpty(kFailViewTag); }

// ---- Sections ---------------------------------------------------------------------

void KQTeamCompetitionsViewController::distributeDataArrayIntoNewDictionary(const Games& games) {
    kqgames::groupGamesByDay(games, keysArray_, rowsDictionary_);
}

std::shared_ptr<KQCompetitionModel> KQTeamCompetitionsViewController::gameAt(const IndexPath& indexPath) const {
    return kqgames::gameAt(keysArray_, rowsDictionary_, indexPath);
}

int KQTeamCompetitionsViewController::numberOfSectionsInTableView(TableView*) {
    return static_cast<int>(keysArray_.size());
}

int KQTeamCompetitionsViewController::numberOfRowsInSection(TableView*, int section) {
    return kqgames::rowCount(keysArray_, rowsDictionary_, section);
}

std::shared_ptr<TableViewCell> KQTeamCompetitionsViewController::cellForRowAtIndexPath(TableView* table,
                                                                                       const IndexPath& indexPath) {
    auto cell = KQCompetitionViewCell::dequeue(*table, kGamesCellId, indexPath);
    if (auto game = gameAt(indexPath)) cell->creatViewWithCompetitionModel(game, 3, false);
    return cell;
}

std::optional<double> KQTeamCompetitionsViewController::heightForRowAtIndexPath(TableView*,
                                                                                const IndexPath& indexPath) {
    auto game = gameAt(indexPath);
    // A path without a game gets no height, in step with cellForRowAtIndexPath, which leaves such
    // a cell unfilled.
    return game ? kqgames::dayRowHeight(*game, LeagueNameHeight_) : 0.0;
}

std::shared_ptr<View> KQTeamCompetitionsViewController::viewForHeaderInSection(TableView*, int section) {
    // The day's heading is made from the first game of the section, so a section without one has
    // no heading view.
    auto first = gameAt(IndexPath{section, 0});
    return first ? kqgames::dayHeaderView(first, competitionsScreenW()) : nullptr;
}

void KQTeamCompetitionsViewController::didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
    if (isCellCanTouch_) {
        if (auto game = gameAt(indexPath)) {
            // Down only while the push call runs, so a tap that arrives within it cannot open a
            // second detail. It must go up again afterwards, or no row would open once the user
            // comes back.
            isCellCanTouch_ = false;
            // Set before the push, because pushCompetitionDetail takes the game from here and not
            // as an argument.
            chooseModel_ = game;
            pushCompetitionDetail();
            isCellCanTouch_ = true;
        }
    }
    table->deselectRowAtIndexPath(indexPath, false);
}

void KQTeamCompetitionsViewController::pushCompetitionDetail() {
    auto* stack = navigationController();
    if (!stack || !chooseModel_) return;
    auto& maker = KQShellScreens::competitionDetail();
    stack->pushViewController(maker ? maker(chooseModel_, false, 0) : KQShellScreens::missingScreen(), true);
}

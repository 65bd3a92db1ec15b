// The games tab and its games page: the two layouts, the automatic turn to
// the finished games, sport changes and the refresh on re-appearance.

#include <memory>
#include <vector>

#include "foundation/KQUtility.h"
#include "games/KQAllCompetitonViewController.h"
#include "games/KQBothCompetitionViewController.h"
#include "games/KQCommonCompetitionViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQNoDataViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/games/GamesTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using namespace gamestest;

namespace {

// This path goes to answerGames as well as requestsTo, so the canned list and the recorded
// requests stay on the same endpoint.
const char* kGames = "QueryGameData/getGames";

// The league page, a slot the leagues work fills: a plain screen that counts
// the reloads the tab asks for.
struct LeaguePage : ViewController {
    // Raised by the leagueListReload slot set in SetUp, so a higher count on a page held since
    // earlier shows that the tab reloaded it and did not build a new one.
    int reloads = 0;
};

// Whether a games tab came into view in this process before: the first
// appearance of the process does nothing, so the cases that need it run in a
// process of their own (CTest runs each case alone).
bool gTabAppeared = false;

// Fixture for the games tab. SetUp fills the league slots, open() builds the tab for a sport and
// gives it its first appearance, reappear() sends a later one, and finishAnimations() lets page
// turns end. The tests then read the request bodies and the pages the tab holds.
class GamesTabTest : public GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        KQShellScreens::leagueList() = [] { return std::make_shared<LeaguePage>(); };
        KQShellScreens::leagueListReload() = [](const KQShellScreens::Screen& page) {
            // A page of another type, or none, leaves the count alone, because the cast gives
            // null.
            if (auto league = std::dynamic_pointer_cast<LeaguePage>(page)) ++league->reloads;
        };
        // The flag outlives the fixture and is never set back, so a second case in the same
        // process is skipped and its body does not run.
        if (gTabAppeared) GTEST_SKIP() << "needs a process of its own: the first appearance already happened";
    }
    // Sets the sport before the tab is made, because the sport decides the layout and goes out in
    // the list request. The view goes straight into the window without a hosting controller, so
    // the appearance is sent by hand.
    void open(const std::string& sport) {
        gTabAppeared = true;
        KQUtility::setCurrentSportType(sport);
        tab = KQAllCompetitonViewController::initCompetitionWithIndex(0);
        window->addSubview(tab->view());
        tab->viewWillAppear(false);
        settle();
    }
    void reappear() {
        tab->viewWillAppear(false);
        settle();
    }
    // Moves time on by 0.2 s, ends the animations still running, then settles so that what follows
    // them is done. The tab changes its current page only when the animation ends, so checks on
    // the new page come after this call.
    void finishAnimations() {
        advance(0.2);
        AnimationClock::finishAll();
        settle();
    }
    // The bodies keep the order of the requests, so back() is the latest one.
    std::vector<Json> gameBodies() {
        std::vector<Json> out;
        for (const auto& r : requestsTo(kGames)) out.push_back(body(r));
        return out;
    }
    std::shared_ptr<KQAllCompetitonViewController> tab;
    std::string today = KQUtility::todayDate();
};

TEST_F(GamesTabTest, BallSportLayoutLoadsTheUnfinishedGames) {
    // Three games keep the unfinished page from being empty; an empty one would turn to the
    // finished page and send a second request.
    answerGames(kGames, gamesOn("a", 3, today));
    open("basketball");
    ASSERT_NE(tab->headerMenu(), nullptr);
    EXPECT_EQ(tab->titleLabel(), nullptr);
    ASSERT_NE(tab->bothCompVC(), nullptr);
    EXPECT_EQ(tab->leagueVC(), nullptr) << "the league page is made when first shown";
    auto bodies = gameBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["gameStatus"], "1");
    EXPECT_EQ(bodies[0]["sportType"], "basketball");
    EXPECT_TRUE(containsText(tab->view(), "未结束"));
    EXPECT_EQ(tab->bothCompVC()->unFinishedCompetitionVC()->dataArray.size(), 3u);

    tab->JHeaderMenuSelectedAtIndex(1);
    EXPECT_EQ(tab->currentPage(), 0) << "the page changes when the animation ends";
    finishAnimations();
    EXPECT_EQ(tab->currentPage(), 1);
    EXPECT_NE(tab->leagueVC(), nullptr);
}

TEST_F(GamesTabTest, EmptyUnfinishedPageTurnsToTheFinishedPageOnce) {
    // Answers are used in the order they are queued: the first request (status 1) gets the empty
    // list, the second (status 2) gets the two finished games.
    answerGames(kGames, Json::array());
    answerGames(kGames, gamesOn("f", 2, KQUtility::yesterdayDate(), "22"));
    open("football");
    finishAnimations();
    auto page = tab->bothCompVC();
    EXPECT_EQ(page->currentPage(), 1);
    ASSERT_NE(page->finishedCompetitionVC(), nullptr);
    auto bodies = gameBodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["gameStatus"], "2");
    EXPECT_EQ(page->finishedCompetitionVC()->dataArray.size(), 2u);

    // Back to the unfinished page and a start over: the empty answer stays.
    page->JHeaderMenuSelectedAtIndex(0);
    finishAnimations();
    // Drops the answers set up so far, so the empty list queued next is the one the start over
    // receives.
    loader->clear();
    answerGames(kGames, Json::array());
    page->reloadAllCompetitionData();
    finishAnimations();
    EXPECT_EQ(page->currentPage(), 0);
}

TEST_F(GamesTabTest, SportChangesRebuildOrReload) {
    answerGames(kGames, gamesOn("a", 3, today));
    open("basketball");
    reappear();  // the first appearance after the load does nothing
    tab->JHeaderMenuSelectedAtIndex(1);
    finishAnimations();
    // The pointer is kept so that the reload count read later belongs to this same page.
    auto league = std::dynamic_pointer_cast<LeaguePage>(tab->leagueVC());
    ASSERT_NE(league, nullptr);
    tab->JHeaderMenuSelectedAtIndex(0);
    finishAnimations();

    // The number of list requests before the sport changes; a larger number afterwards shows that
    // the return to view asked again.
    size_t before = requestsTo(kGames).size();
    KQUtility::setCurrentSportType("football");
    reappear();
    auto bodies = gameBodies();
    ASSERT_GT(bodies.size(), before);
    EXPECT_EQ(bodies.back()["sportType"], "football");
    // The league page is out of view here, so the sport change only marks it; the reload comes
    // when the menu turns to it, which gives the count of 1 below.
    EXPECT_TRUE(tab->isLeagueNeedReloadData());
    tab->JHeaderMenuSelectedAtIndex(1);
    finishAnimations();
    EXPECT_EQ(league->reloads, 1);

    // This sport has the layout with a plain title, so the menu and both ball-sport pages must be
    // gone, and the list request carries the new sport.
    KQUtility::setCurrentSportType("other");
    reappear();
    EXPECT_EQ(tab->headerMenu(), nullptr);
    ASSERT_NE(tab->titleLabel(), nullptr);
    EXPECT_EQ(tab->titleLabel()->text(), "比赛");
    EXPECT_EQ(tab->bothCompVC(), nullptr);
    EXPECT_EQ(tab->leagueVC(), nullptr);
    ASSERT_NE(tab->bothOtherCompVC(), nullptr);
    EXPECT_EQ(gameBodies().back()["sportType"], "other");

    KQUtility::setCurrentSportType("basketball");
    reappear();
    EXPECT_NE(tab->headerMenu(), nullptr);
    EXPECT_NE(tab->bothCompVC(), nullptr);
    EXPECT_EQ(tab->bothOtherCompVC(), nullptr);
}

TEST_F(GamesTabTest, ReappearingRefreshesTodaysUnfinishedGames) {
    answerGames(kGames, gamesOn("a", 3, today));
    // An empty object is enough, since the test counts the refresh requests and does not look at
    // changed games.
    answer("QueryGameData/getGamesByIds", Json{{"code", "0"}, {"data", Json::object()}});
    open("basketball");
    EXPECT_TRUE(requestsTo("QueryGameData/getGamesByIds").empty()) << "not on the first appearance";
    reappear();
    EXPECT_EQ(requestsTo("QueryGameData/getGamesByIds").size(), 1u);
    reappear();
    EXPECT_EQ(requestsTo("QueryGameData/getGamesByIds").size(), 2u);

    tab->bothCompVC()->JHeaderMenuSelectedAtIndex(1);
    finishAnimations();
    reappear();
    EXPECT_EQ(requestsTo("QueryGameData/getGamesByIds").size(), 2u) << "nothing while the finished page shows";
}

// The search button opens the search slot: leagues first (type 1) while the
// league page is in view, games first (0) otherwise; the missing-content page
// while no search is built.
TEST_F(GamesTabTest, SearchOpensTheSearchSlotWithTheEntryType) {
    answerGames(kGames, gamesOn("a", 3, today));
    // Collects the type of each opening in order, so the last check sees both the games entry (0)
    // and the league entry (1).
    std::vector<int> types;
    KQShellScreens::allSearch() = [&types](int type) -> KQShellScreens::Screen {
        types.push_back(type);
        auto screen = std::make_shared<ViewController>();
        screen->setTitle("search");
        return screen;
    };
    // Set by hand because this case does not use open(): the tab has to be the root of a
    // navigation stack for the search screen to be pushed.
    gTabAppeared = true;
    KQUtility::setCurrentSportType("basketball");
    tab = KQAllCompetitonViewController::initCompetitionWithIndex(0);
    auto nav = NavigationController::withRoot(tab);
    window->setRootViewController(nav);
    settle();

    tab->searchButtonClicked();
    finishAnimations();
    ASSERT_EQ(types, std::vector<int>{0});
    EXPECT_EQ(nav->topViewController()->title(), "search");
    // Takes the search screen off again so that the tab is on top before the menu turns to the
    // leagues.
    nav->popViewControllerAnimated(false);
    tab->JHeaderMenuSelectedAtIndex(1);
    finishAnimations();
    tab->searchButtonClicked();
    finishAnimations();
    EXPECT_EQ(types, (std::vector<int>{0, 1}));
    nav->popViewControllerAnimated(false);

    // An empty slot stands for a search that is not built; the click must still push a page.
    KQShellScreens::allSearch() = nullptr;
    tab->searchButtonClicked();
    finishAnimations();
    EXPECT_NE(std::dynamic_pointer_cast<KQNoDataViewController>(nav->topViewController()), nullptr);
}

}  // namespace

#include <cstdlib>

#include "platform/core/Files.h"
#include "platform/render/Snapshot.h"

namespace {

// The games tab with sample games of every state, written as a test artefact.
TEST_F(GamesTabTest, SnapshotOfTheGamesTab) {
    // The games mix five statuses over two days, so one picture holds rows of the three states
    // whose texts are checked below.
    const std::string tomorrow = KQUtility::tomorrowDate();
    Json page = Json::array({game("1", today, "07:30:00", "21", "城市篮球联赛"), game("2", today, "09:00:00", "12"),
                             game("3", today, "10:00:00", "11", "城市篮球联赛"), game("4", today, "20:00:00", "1"),
                             game("5", tomorrow, "19:30:00", "2", "周末联赛"), game("6", tomorrow, "21:00:00", "1")});
    // The canned list is returned whatever gameStatus is asked for, so games of different states
    // share one page.
    answerGames(kGames, page);
    open("basketball");
    finishAnimations();
    std::string dir = kqtest::artifactsDir("games");
    ASSERT_TRUE(writeViewPNG(*window, dir + "/games_tab.png", 2));
    EXPECT_TRUE(containsText(tab->view(), "未开始"));
    EXPECT_TRUE(containsText(tab->view(), "正在比赛"));
    EXPECT_TRUE(containsText(tab->view(), "已结束"));
    // A part match, because the day word stands inside a longer text.
    EXPECT_TRUE(containsTextPart(tab->view(), "今天"));
}

}  // namespace

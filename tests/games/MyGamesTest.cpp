// "我的比赛" and its two pages against the in-process loader: pages made once
// and only when brought into view, the switcher, swipes and the red line,
// the request of the user's games, paging flags, grouping, the error and
// no-games views, the retry and the tap on a game.

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "games/KQBothMyCompetitionsViewController.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "games/KQMyCompetitionViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/net/URLLoader.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQRootViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/games/GamesTestSupport.h"
#include "tests/service/LocalService.h"
#include "tests/support/TestSupport.h"
#include "widgets/KQFailView.h"
#include "widgets/QPRefresh.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/Taps.h"

using namespace platform;
using namespace gamestest;

namespace {

// This path is relative to kApiBase. The fixture's answer(), fail() and requestsTo() take it as it
// is, while a TableURLLoader::Answer handed straight to the loader needs the base put in front.
const char* kMyGames = "my/getPlayerGames";
constexpr double kW = 375;
// The window is 667 high and the pages begin 112 below its top, which leaves 555. Page frames
// count from the scroll view, so they start at y 0, but a tap in window coordinates has to add the
// 112.
constexpr double kPageHeight = 667 - 112;

// Wraps a list in the envelope of an accepted answer. The code is the string "0"; the tests of
// refusals send other codes, and the tests of malformed answers build their own "data".
Json myGames(const Json& games) { return Json{{"code", "0"}, {"message", ""}, {"data", {{"games", games}}}}; }

class MyGamesTest : public GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        // The user and sport have to be set before a screen opens, because opening a page sends
        // its first request at once and these values go into the body.
        KQUtility::setUseId("u42");
        KQUtility::setCurrentSportType("basketball");
        root = std::make_shared<KQRootViewController>();
        nav = NavigationController::withRoot(root);
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        settle();
    }
    // Lets go of the fixture's own references, from the pushed screen down to the root, before the
    // base class takes its part down.
    void TearDown() override {
        screen.reset();
        nav.reset();
        root.reset();
        GamesTest::TearDown();
    }

    // Opens "我的比赛" on `barIndex` as the hub does: init, setBarIndex, push.
    void open(long barIndex) {
        // The index is set before the push because it decides which page is made first: open(2)
        // leaves the unfinished page null. Answers must be queued before this call, since the
        // settle at its end already runs the first request.
        screen = KQBothMyCompetitionsViewController::init();
        screen->setBarIndex(barIndex);
        nav->pushViewController(screen, false);
        settle();
    }
    // Runs half a second of animation, ends whatever is still going, then settles so that work
    // started by the endings is done too. Checks on a state during an animation, such as
    // isInTransition(), must come before this call.
    void finishAnimations() {
        advance(0.5);
        AnimationClock::finishAll();
        settle();
    }
    void answerMine(const Json& games) { answer(kMyGames, myGames(games)); }
    // Bodies come in the order of sending and reach back to the last clearRequests(), so back() is
    // the newest request.
    std::vector<Json> bodies() {
        std::vector<Json> out;
        for (const auto& r : requestsTo(kMyGames)) out.push_back(body(r));
        return out;
    }
    std::string lastPageIndex() {
        auto b = bodies();
        // With no request the result is "", so a comparison with "1" or "2" fails cleanly instead
        // of calling back() on an empty vector.
        return b.empty() ? "" : jsonText(b.back(), "pageIndex");
    }
    // The page in view after opening on bar index 1.
    std::shared_ptr<KQMyCompetitionViewController> page() { return screen->unFinishedCompetitionVC(); }
    // Counts through the sections, as the table does, and not through unFinishedArray(). The two
    // can differ: a game without a readable start time is in the array but in no section. at()
    // throws if a key has no rows, so a mismatch between keys and rows also shows up here.
    size_t shownRows(const std::shared_ptr<KQMyCompetitionViewController>& p) {
        size_t n = 0;
        for (const auto& key : p->keysArray()) n += p->rowsDictionary().at(key).size();
        return n;
    }
    // The page's list of games, as it lies in the page's view.
    std::shared_ptr<TableView> table(const std::shared_ptr<KQMyCompetitionViewController>& p) {
        return std::dynamic_pointer_cast<TableView>(kqtest::findView(p->view(), "TableView"));
    }
    // Looks only at the direct children of the page's view and tells the no-games view by its tag.
    // Null means that it isn't showing, which several tests rely on.
    std::shared_ptr<View> failView(const std::shared_ptr<KQMyCompetitionViewController>& p) {
        for (const auto& sub : p->view()->subviews())
            if (sub->tag() == KQMyCompetitionViewController::kFailViewTag) return sub;
        return nullptr;
    }
    // Tag 100 is the button of the unfinished page and 101 that of the finished one.
    Color titleColor(int tag) { return screen->switcherButton(tag)->titleColorForState(ControlStateNormal); }
    // A finger swipe across the paged area, then the paging settles.
    void swipe(double fromX, double toX) {
        // The finger moves at y 400, well below the switcher, so the drag lands on the pages.
        // Going from 340 to 40 brings in the finished page on the right, and 60 to 340 goes back.
        window->simulateDrag(Point(fromX, 400), Point(toX, 400), 0.2, 10, true);
        finishAnimations();
        advance(2);
        settle();
    }

    std::shared_ptr<KQRootViewController> root;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<KQBothMyCompetitionsViewController> screen;
    // These strings serve both as dates of sample games and as expected section keys, so they must
    // have the same form as the keys the page makes from a start time.
    std::string today = KQUtility::todayDate();
    std::string tomorrow = KQUtility::tomorrowDate();
    std::string later = KQUtility::dayAfterTomorrow();
    // The darker grey marks the title of the chosen page and the lighter one the other title.
    const Color darker = Color::rgb(85, 85, 85);
    const Color lighter = Color::rgb(136, 136, 136);
};

// ---- The screen -----------------------------------------------------------------

TEST_F(MyGamesTest, OpenedOnTheFinishedPageMakesOnlyThatPage) {
    answerMine(gamesOn("f", 3, KQUtility::yesterdayDate(), "21"));
    open(2);
    EXPECT_EQ(screen->barIndex(), 2);
    EXPECT_EQ(screen->unFinishedCompetitionVC(), nullptr);
    ASSERT_NE(screen->finishedCompetitionVC(), nullptr);
    EXPECT_EQ(screen->scrollView()->contentOffset().x, kW);
    // The line is half the width of the screen, so for the second page it starts at 187.5.
    EXPECT_EQ(screen->lineLabel()->frame(), Rect(kW / 2, 43, kW / 2, 2));
    EXPECT_EQ(titleColor(100), lighter);
    EXPECT_EQ(titleColor(101), darker);
    // The finished page keeps the second slot, from x 375, even when it is the first page made.
    // The empty first slot waits for the unfinished page.
    EXPECT_EQ(screen->finishedCompetitionVC()->view()->frame(), Rect(kW, 0, kW, kPageHeight));
    auto b = bodies();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]["gameStatus"], 2);
    // Both pages are of one class with an array for each state group. Only the array of the page's
    // own group may be filled.
    EXPECT_EQ(screen->finishedCompetitionVC()->finishedArray().size(), 3u);
    EXPECT_TRUE(screen->finishedCompetitionVC()->unFinishedArray().empty());

    // Swiping back to the first page makes the unfinished page.
    swipe(60, 340);
    EXPECT_DOUBLE_EQ(screen->scrollView()->contentOffset().x, 0);
    EXPECT_EQ(screen->barIndex(), 1);
    ASSERT_NE(screen->unFinishedCompetitionVC(), nullptr);
    EXPECT_EQ(screen->unFinishedCompetitionVC()->view()->frame(), Rect(0, 0, kW, kPageHeight));
    EXPECT_EQ(bodies().back()["gameStatus"], 1);
    EXPECT_EQ(screen->lineLabel()->frame(), Rect(0, 43, kW / 2, 2));
    EXPECT_EQ(titleColor(101), darker) << "a swipe keeps the colours of the load";
}

TEST_F(MyGamesTest, OpenedOnTheUnfinishedPageAndTapOnTheFinishedButton) {
    answerMine(gamesOn("u", 2, tomorrow));
    open(1);
    EXPECT_EQ(screen->finishedCompetitionVC(), nullptr);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(screen->lineLabel()->frame(), Rect(0, 43, kW / 2, 2));
    EXPECT_EQ(titleColor(100), darker);
    EXPECT_EQ(titleColor(101), lighter);
    ASSERT_TRUE(containsText(screen->view(), "我的比赛"));

    // The tap lands on "已结束" (tag 101).
    ASSERT_TRUE(
        kqtest::tapReaches(*window, Point(kW * 3 / 4, 64 + 22), *kqtest::buttonTitled(*screen->view(), "已结束")));
    EXPECT_EQ(screen->barIndex(), 2);
    ASSERT_NE(screen->finishedCompetitionVC(), nullptr);
    EXPECT_EQ(screen->scrollView()->contentOffset().x, kW) << "the offset changes at once";
    EXPECT_EQ(titleColor(100), lighter);
    EXPECT_EQ(titleColor(101), darker);
    // The offset and colours are checked before this call because the tap changes them at once.
    // The line slides to its place, so its frame is read afterwards.
    finishAnimations();
    EXPECT_EQ(screen->lineLabel()->frame(), Rect(kW / 2, 43, kW / 2, 2));
    EXPECT_EQ(bodies().back()["gameStatus"], 2);
}

TEST_F(MyGamesTest, SwipeMovesTheLineButNotTheTitleColours) {
    answerMine(gamesOn("u", 2, tomorrow));
    open(1);
    swipe(340, 40);
    EXPECT_DOUBLE_EQ(screen->scrollView()->contentOffset().x, kW);
    EXPECT_EQ(screen->barIndex(), 2) << "the swipe sets the index";
    EXPECT_NE(screen->finishedCompetitionVC(), nullptr) << "and makes the page";
    EXPECT_EQ(screen->lineLabel()->frame(), Rect(kW / 2, 43, kW / 2, 2));
    EXPECT_EQ(titleColor(100), darker) << "the darker title stays on the last tapped button";
    EXPECT_EQ(titleColor(101), lighter);

    // Part way through a scroll the line follows the offset and nothing changes.
    screen->scrollView()->setContentOffset(Point(100, 0));
    // Two pages of 375 share a bar of 375, so the line moves half as far as the content: an offset
    // of 100 puts it at 50.
    EXPECT_EQ(screen->lineLabel()->frame(), Rect(50, 43, kW / 2, 2));
    EXPECT_EQ(screen->barIndex(), 2);
}

TEST_F(MyGamesTest, BackAndForthNeverMakesOrReloadsAPageTwice) {
    answerMine(gamesOn("u", 2, tomorrow));
    open(1);
    // The pointers are kept to compare identity later. A page that was made anew would look the
    // same but have another address.
    auto unfinished = screen->unFinishedCompetitionVC();
    screen->changeState(*screen->switcherButton(101));
    finishAnimations();
    auto finished = screen->finishedCompetitionVC();
    ASSERT_NE(finished, nullptr);
    // Each round goes to the first page by tap, to the second by swipe, back by swipe and to the
    // second by tap. It ends where it began, so three rounds give 12 changes of page over both
    // ways of switching.
    for (int i = 0; i < 3; ++i) {
        screen->changeState(*screen->switcherButton(100));
        finishAnimations();
        EXPECT_EQ(screen->barIndex(), 1);
        swipe(340, 40);
        EXPECT_EQ(screen->barIndex(), 2);
        swipe(60, 340);
        screen->changeState(*screen->switcherButton(101));
        finishAnimations();
    }
    EXPECT_EQ(screen->unFinishedCompetitionVC(), unfinished);
    EXPECT_EQ(screen->finishedCompetitionVC(), finished);
    EXPECT_EQ(requestsTo(kMyGames).size(), 2u) << "one first load per page, no reloads";
    // Counts the children of the scroll view that belong to either page. Two means that both are
    // still in place and neither is listed again.
    int pages = 0;
    for (const auto& sub : screen->scrollView()->subviews())
        if (sub == unfinished->view() || sub == finished->view()) ++pages;
    EXPECT_EQ(pages, 2);
}

TEST_F(MyGamesTest, BackButtonPopsAnimated) {
    // An empty list is enough here, since only the navigation stack is looked at.
    answerMine(Json::array());
    open(1);
    ASSERT_EQ(nav->topViewController(), screen);
    ASSERT_TRUE(kqtest::tapReaches(*window, Point(27, 42), *kqtest::buttonWithImage(screen->view(), "icon_back.png")));
    EXPECT_TRUE(nav->isInTransition()) << "popped with an animation";
    finishAnimations();
    EXPECT_EQ(nav->topViewController(), root);
}

// ---- The pages --------------------------------------------------------------------

TEST_F(MyGamesTest, EachPageAsksForItsStateGroup) {
    for (long bar : {1L, 2L}) {
        SCOPED_TRACE(bar);
        loader->clear();
        // Requests are cleared for each pass, otherwise the second one would also count the
        // request of the first and the size of 1 would not hold.
        loader->clearRequests();
        loader->clearRequests();
        answerMine(gamesOn("g", 1, today));
        // Replaces the "basketball" of SetUp before the page opens, so the body shows that the
        // sport is the current one and not a fixed value.
        KQUtility::setCurrentSportType("football");
        open(bar);
        auto requests = requestsTo(kMyGames);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].url, std::string(kApiBase) + "my/getPlayerGames");
        Json b = body(requests[0]);
        // The exact size makes an added or lost field fail. The types matter as well: pageIndex
        // travels as a string, while pageSize and gameStatus are numbers.
        EXPECT_EQ(b.size(), 5u);
        EXPECT_EQ(b["userId"], "u42");
        EXPECT_EQ(b["pageIndex"], "1");
        EXPECT_TRUE(b["pageSize"].is_number());
        EXPECT_EQ(b["pageSize"], 20);
        EXPECT_TRUE(b["gameStatus"].is_number());
        EXPECT_EQ(b["gameStatus"], bar);
        EXPECT_EQ(b["sportType"], "football");
        // Returns to the root so that the next pass pushes a new screen onto the same stack as the
        // first.
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(MyGamesTest, PageOfTwentyAsksTheNextPageAndNineteenEndsIt) {
    // The first page is as long as the pageSize of 20, so more may follow. The second has 19, one
    // short, which marks the end with 20 + 19 = 39 games loaded. The page number still moves on to
    // 3, so it is atEnd() and not the number that stops further requests.
    answerMine(gamesOn("a", 20, today));
    answerMine(gamesOn("b", 19, tomorrow));
    open(1);
    EXPECT_FALSE(page()->atEnd());
    page()->loadMoreData();
    settle();
    EXPECT_EQ(lastPageIndex(), "2");
    EXPECT_EQ(page()->pageToAsk(), 3);
    EXPECT_EQ(page()->unFinishedArray().size(), 39u);
    EXPECT_TRUE(page()->atEnd());

    // Two rounds show that a pull stopped at the end leaves nothing behind that would let the next
    // one through. The footer shows its text, and after 1.1 seconds it is no longer refreshing.
    for (int i = 0; i < 2; ++i) {
        size_t before = loader->requests().size();
        page()->loadMoreData();
        settle();
        EXPECT_EQ(loader->requests().size(), before) << "nothing is asked at the end";
        EXPECT_EQ(QPRefresh::footerRefreshingText(table(page())).value_or(""), "没有更多比赛了");
        advance(1.1);
        EXPECT_FALSE(QPRefresh::isFooterRefreshing(table(page())));
    }
}

TEST_F(MyGamesTest, EmptyAnswersShowTheNoGamesViewOnEitherPage) {
    // An empty list, a missing "games", a null "games" and a null "data" all count as an answer
    // with zero games. None of them is a failure, so no error view may appear.
    struct Case {
        long bar;
        Json data;
    } cases[] = {
        {1, Json{{"games", Json::array()}}},
        {2, Json{{"games", Json::array()}}},
        {2, Json::object()},
        {1, Json{{"games", nullptr}}},
        {2, Json(nullptr)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.dump() + " bar " + std::to_string(c.bar));
        loader->clear();
        loader->clearRequests();
        loader->clearRequests();
        answer(kMyGames, Json{{"code", "0"}, {"data", c.data}});
        open(c.bar);
        auto p = c.bar == 1 ? screen->unFinishedCompetitionVC() : screen->finishedCompetitionVC();
        auto fail = std::dynamic_pointer_cast<KQFailView>(failView(p));
        ASSERT_NE(fail, nullptr);
        EXPECT_EQ(fail->textLabel()->text(), KQMyCompetitionViewController::kNoGamesText);
        EXPECT_EQ(fail->frame(), Rect(0, 0, kW, kPageHeight));
        EXPECT_TRUE(p->atEnd()) << "an empty page ends the list";
        EXPECT_EQ(p->activity, nullptr);
        EXPECT_EQ(p->errorView, nullptr);
        nav->popViewControllerAnimated(false);
        settle();
    }
}

// An answer whose list is of another kind is malformed: the page shows the
// failure view with its retry, not the no-games panel. (A null "data" is an
// empty last page, above.)
TEST_F(MyGamesTest, AnswersOfTheWrongKindShowTheFailureView) {
    // Here "games" is present but is an object or a string. Unlike null or a missing key, this
    // can't be read as an empty list, so the page must not report the end.
    const struct {
        long bar;
        Json data;
    } cases[] = {{1, Json{{"games", Json::object()}}}, {2, Json{{"games", "none"}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.dump() + " bar " + std::to_string(c.bar));
        loader->clear();
        loader->clearRequests();
        answer(kMyGames, Json{{"code", "0"}, {"data", c.data}});
        open(c.bar);
        auto p = c.bar == 1 ? screen->unFinishedCompetitionVC() : screen->finishedCompetitionVC();
        EXPECT_NE(p->errorView, nullptr);
        EXPECT_FALSE(p->atEnd()) << "a failure leaves the list to be asked again";
        EXPECT_EQ(p->activity, nullptr);
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(MyGamesTest, PagesGroupByDayInTheServiceOrder) {
    // The first page holds exactly 20 games so that the list isn't at its end and loadMoreData()
    // really asks for the second. The second page begins with games of today again, which have to
    // join the section made by the first page.
    Json page1 = concat(gamesOn("t", 10, today), gamesOn("m", 10, tomorrow));
    Json page2 = concat(gamesOn("u", 2, today), gamesOn("l", 1, later));
    // Three special games follow: one without a start time, one whose start time is no date, and
    // one with a fraction after the seconds. The first two get no section; the third must still be
    // filed under its day.
    page2.push_back(game("nostart", today));
    page2.back().erase("startTime");
    page2.push_back(game("badstart", today));
    page2.back()["startTime"] = "soon";
    Json fraction = game("frac", later, "08:00:00");
    fraction["startTime"] = later + " 08:00:00.0";
    page2.push_back(fraction);
    answerMine(page1);
    answerMine(page2);
    open(1);
    page()->loadMoreData();
    settle();
    auto p = page();
    // Sections stand in the order in which their days first appear in the answers, so the late
    // games of today open no second section.
    ASSERT_EQ(p->keysArray(), (std::vector<std::string>{today, tomorrow, later}));
    const auto& todays = p->rowsDictionary().at(today);
    // Ten games of today from the first page and two from the second make 12. The later ones are
    // appended, so t9 is followed by u0.
    ASSERT_EQ(todays.size(), 12u);
    EXPECT_EQ(todays[9]->gameId(), "t9");
    EXPECT_EQ(todays[10]->gameId(), "u0");
    EXPECT_EQ(todays[11]->gameId(), "u1");
    EXPECT_EQ(p->rowsDictionary().at(later).back()->gameId(), "frac");
    // The array keeps all 20 + 6 = 26 games, while the sections hold 12 + 10 + 2 = 24. The two
    // missing ones are "nostart" and "badstart".
    EXPECT_EQ(p->unFinishedArray().size(), 26u);
    EXPECT_EQ(shownRows(p), 24u) << "games without a readable start time are in no section";
    EXPECT_EQ(table(p)->numberOfSections(), 3);
    EXPECT_EQ(failView(p), nullptr);

    // Section headers: grey band with the day label.
    auto header = p->viewForHeaderInSection(table(p).get(), 0);
    EXPECT_EQ(header->frame(), Rect(0, 0, kW, 30));
    EXPECT_TRUE(containsTextPart(header, "今天"));
    EXPECT_DOUBLE_EQ(*p->heightForHeaderInSection(table(p).get(), 2), 30);
}

TEST_F(MyGamesTest, TeamNamesFallBackToTheShortOrAPlaceholder) {
    // The home team has both names and shows the brief one, so the brief name wins over the long
    // one. The guest has a null brief name and no long one, which leads to the placeholder.
    Json g = game("n", today);
    g["homeTeam"] = {{"teamName", "长名主队"}, {"teamNameBrief", "短名"}};
    g["guestTeam"] = {{"teamNameBrief", nullptr}};
    answerMine(Json::array({g}));
    open(1);
    ASSERT_EQ(page()->unFinishedArray().size(), 1u);
    EXPECT_EQ(page()->unFinishedArray()[0]->homeTeam()->teamName(), "短名");
    EXPECT_EQ(page()->unFinishedArray()[0]->guestTeam()->teamName(), "未知球队2");
}

TEST_F(MyGamesTest, PoorNetworkCoversThePageAndATapAsksPageOneAgain) {
    fail(kMyGames, kURLErrorNotConnectedToInternet);
    answerMine(gamesOn("a", 3, today));
    open(1);
    auto p = page();
    ASSERT_NE(p->errorView, nullptr);
    EXPECT_EQ(p->errorView->frame(), Rect(0, 0, kW, kPageHeight));
    EXPECT_TRUE(containsText(p->errorView, "您的手机网络不太顺畅\n请检查网络设置"));
    EXPECT_EQ(p->activity, nullptr);

    // A tap on the error view is the retry: loading view, page 1 again.
    loader->clear();
    loader->clearRequests();
    // The delay of 0.5 seconds leaves a gap between the tap and the answer. Without it the loading
    // view might be gone before it could be checked.
    TableURLLoader::Answer slow;
    slow.body = myGames(gamesOn("a", 3, today)).dump();
    slow.delay = 0.5;
    loader->answer(std::string(kApiBase) + kMyGames, slow);
    // Window y 412 is 300 below the top of the page, well inside the error view.
    ASSERT_TRUE(kqtest::tapReaches(*window, Point(kW / 2, 112 + 300), *p->errorView));
    EXPECT_NE(p->activity, nullptr) << "the loading view shows while asking";
    EXPECT_EQ(p->errorView, nullptr);
    // One second is past the delay, so the answer is in. The request count of 1 shows that one tap
    // sends one request.
    advance(1);
    EXPECT_EQ(requestsTo(kMyGames).size(), 1u);
    EXPECT_EQ(lastPageIndex(), "1");
    EXPECT_EQ(p->activity, nullptr);
    EXPECT_EQ(p->unFinishedArray().size(), 3u);
}

TEST_F(MyGamesTest, FailuresShowTheirViewOverRowsAndRefusalsKeepThem) {
    // Twenty rows are loaded first, so each case below meets a page that has something to lose.
    answerMine(gamesOn("a", 20, today));
    open(1);
    auto p = page();
    struct Case {
        const char* name;
        long code;  // failure code, or 0 for a refused answer
        Rect frame;
        const char* tip;
    } cases[] = {
        {"timed out", kURLErrorTimedOut, Rect(0, 0, kW, kPageHeight), "我的比赛加载失败了请点击重试"},
        {"not connected", kURLErrorNotConnectedToInternet, Rect(0, 0, kW, kPageHeight), "请检查网络设置"},
        {"refused", 0, Rect(0, 112, kW, 667 - 112), "我的比赛加载失败了请点击重试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loader->clear();
        loader->clearRequests();
        loader->clearRequests();
        // A nonzero code makes the request itself fail. Zero stands for an answer that does arrive
        // but carries a code other than "0", which the page treats as refused.
        if (c.code) fail(kMyGames, c.code);
        else answer(kMyGames, Json{{"code", "7"}, {"message", "busy"}});
        // The previous case's error view would take the finger.
        p->removeErrorView();
        pullDown();
        settle();
        EXPECT_EQ(lastPageIndex(), "1");
        EXPECT_EQ(p->activity, nullptr) << "a refresh shows no loading view";
        ASSERT_NE(p->errorView, nullptr);
        // The two failures cover the page from its top, while the view for a refusal starts 112
        // down within the page and keeps the height of 555.
        EXPECT_EQ(p->errorView->frame(), c.frame);
        EXPECT_TRUE(containsTextPart(p->errorView, c.tip));
        EXPECT_EQ(p->unFinishedArray().size(), 20u) << "the old rows stay";
        EXPECT_EQ(shownRows(p), 20u);
        EXPECT_EQ(failView(p), nullptr);
        // The header reports whether an answer came, not what it said: a refused answer still
        // reads as loaded, although the error view is up.
        EXPECT_EQ(p->pullDownHeader()->statusLabel()->text(), c.code ? "加载失败" : "加载成功");
        // The header has to finish closing before the next case pulls it down again.
        finishAnimations();
        advance(3);
    }

    loader->clear();
    loader->clearRequests();
    answerMine(gamesOn("r", 4, tomorrow));
    p->refreshData();
    settle();
    EXPECT_EQ(p->errorView, nullptr);
    ASSERT_EQ(p->unFinishedArray().size(), 4u) << "code 0 replaces the rows";
    EXPECT_EQ(p->unFinishedArray()[0]->gameId(), "r0");
}

TEST_F(MyGamesTest, RefusedFirstAnswerLeavesTheNoGamesViewOnTop) {
    // No rows were loaded before, unlike in the previous test, so the refusal brings up the
    // no-games view as well as the error view.
    answer(kMyGames, Json{{"code", "500"}});
    open(1);
    auto p = page();
    ASSERT_NE(p->errorView, nullptr);
    auto fail = failView(p);
    ASSERT_NE(fail, nullptr);
    const auto& subs = p->view()->subviews();
    // Subviews are ordered from back to front, so a higher index lies on top. A view that isn't
    // among them gets the index past the last one, so a missing error view would fail the
    // comparison too.
    auto at = [&](const std::shared_ptr<View>& v) { return std::find(subs.begin(), subs.end(), v) - subs.begin(); };
    EXPECT_GT(at(fail), at(p->errorView)) << "the no-games view lies above the error view";
}

TEST_F(MyGamesTest, BrokenAnswersGiveTheFallbacks) {
    TableURLLoader::Answer broken;
    // The text breaks off inside the list. It arrives as a normal answer but can't be parsed, so
    // the page shows the text for a refusal and not the one about the network.
    broken.body = "{\"code\":\"0\",\"data\":{\"games\":[";
    loader->answer(std::string(kApiBase) + kMyGames, broken);
    open(1);
    auto p = page();
    ASSERT_NE(p->errorView, nullptr) << "a body that is not JSON counts as refused";
    EXPECT_TRUE(containsText(p->errorView, "我的比赛加载失败了请点击重试"));
    EXPECT_NE(failView(p), nullptr);

    loader->clear();
    // Of the five entries only the last is an object with a game in it. The others must neither
    // appear as rows nor make the whole answer count as malformed.
    answerMine(Json::array({1, "x", nullptr, Json::array(), game("ok", today)}));
    p->ReStartRequest();
    settle();
    EXPECT_EQ(shownRows(p), 1u) << "entries that are not games are in no section";
    EXPECT_EQ(p->gameAt(IndexPath(0, 0))->gameId(), "ok");
    EXPECT_EQ(failView(p), nullptr);
    EXPECT_EQ(p->errorView, nullptr);
}

TEST_F(MyGamesTest, AFailureAfterTheEndLetsThePullUpAskAgain) {
    // Nineteen games are fewer than a page of 20, so the list starts out at its end.
    answerMine(gamesOn("a", 19, today));
    open(1);
    auto p = page();
    ASSERT_TRUE(p->atEnd());

    loader->clear();
    loader->clearRequests();
    fail(kMyGames, kURLErrorTimedOut);
    p->refreshData();
    settle();
    EXPECT_FALSE(p->atEnd()) << "a failed request clears the end";
    // The failed refresh asked for page 1, but the rows on screen still come from page 1. The next
    // pull up therefore needs page 2; asking for 1 would append the same games again.
    EXPECT_EQ(p->pageToAsk(), 2) << "the page after the rows on screen";

    loader->clear();
    loader->clearRequests();
    answerMine(gamesOn("b", 5, tomorrow));
    p->loadMoreData();
    settle();
    EXPECT_EQ(lastPageIndex(), "2") << "the page after the rows on screen";
    // 19 old rows and 5 new ones.
    EXPECT_EQ(p->unFinishedArray().size(), 24u);
}

TEST_F(MyGamesTest, FailedPullUpAsksTheSamePageAgain) {
    answerMine(gamesOn("a", 20, today));
    open(1);
    auto p = page();
    // The cast gives both entries the type long, which the braced list needs to have one element
    // type. The zero stands for a refused answer, as in the test of refreshes above.
    for (long code : {static_cast<long>(kURLErrorTimedOut), 0L}) {
        SCOPED_TRACE(code);
        loader->clear();
        loader->clearRequests();
        loader->clearRequests();
        if (code) fail(kMyGames, code);
        else answer(kMyGames, Json{{"code", "3"}});
        p->loadMoreData();
        settle();
        EXPECT_EQ(lastPageIndex(), "2");
        // The page number moves on only with an accepted answer. After two failed tries it is
        // still 2, so no page is skipped, and the success below brings 20 + 20 = 40 rows.
        EXPECT_EQ(p->pageToAsk(), 2);
    }
    loader->clear();
    loader->clearRequests();
    answerMine(gamesOn("b", 20, tomorrow));
    p->loadMoreData();
    settle();
    EXPECT_EQ(lastPageIndex(), "2");
    EXPECT_EQ(p->pageToAsk(), 3);
    EXPECT_EQ(p->unFinishedArray().size(), 40u);
    EXPECT_EQ(p->errorView, nullptr);
}

TEST_F(MyGamesTest, SupersededRequestIsCancelledAndIgnored) {
    answerMine(gamesOn("a", 20, today));
    open(1);
    auto p = page();
    loader->clear();
    loader->clearRequests();
    TableURLLoader::Answer never;
    // Answers are used in the order they were queued: the pull up gets the one that never comes
    // and stays open, and the refresh gets the delayed one.
    never.never = true;
    loader->answer(std::string(kApiBase) + kMyGames, never);
    // Within this test the name hides the fixture's date string of the same name.
    TableURLLoader::Answer later;
    later.body = myGames(gamesOn("b", 20, tomorrow)).dump();
    later.delay = 0.5;
    loader->answer(std::string(kApiBase) + kMyGames, later);
    p->loadMoreData();
    settle();
    p->refreshData();
    settle();
    EXPECT_EQ(p->errorView, nullptr) << "the cancelled request shows nothing";
    advance(1);
    // The cancelled request is still in the record, hence two. The 20 rows starting with b0 show
    // that the refresh replaced the list; rows added to the old ones would make 40.
    ASSERT_EQ(requestsTo(kMyGames).size(), 2u);
    EXPECT_EQ(p->unFinishedArray().size(), 20u);
    EXPECT_EQ(p->unFinishedArray()[0]->gameId(), "b0") << "the refresh replaced the rows";
    EXPECT_EQ(p->errorView, nullptr);
}

TEST_F(MyGamesTest, RowHeightsAndTheRowType) {
    answerMine(Json::array({game("plain", today), game("league", today, "20:00:00", "1", "城市联赛")}));
    open(1);
    auto p = page();
    // The height of the league name is asked of the page, so the expected 107 + L doesn't depend
    // on font measures.
    const double L = p->LeagueNameHeight();
    EXPECT_GT(L, 0);
    // The raw pointer outlives the temporary shared pointer because the page's view keeps the
    // table.
    auto* list = table(p).get();
    EXPECT_DOUBLE_EQ(*p->heightForRowAtIndexPath(list, IndexPath(0, 0)), 93);
    EXPECT_DOUBLE_EQ(*p->heightForRowAtIndexPath(list, IndexPath(0, 1)), 107 + L);
    // There is only one section. A section that doesn't exist must give a height of 0 and not fail
    // in the lookup.
    EXPECT_DOUBLE_EQ(*p->heightForRowAtIndexPath(list, IndexPath(4, 0)), 0);
    auto cell = std::dynamic_pointer_cast<KQCompetitionViewCell>(p->cellForRowAtIndexPath(list, IndexPath(0, 1)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->competitionType, 3u);
    EXPECT_FALSE(cell->isNeedFinishedTag);
}

TEST_F(MyGamesTest, TapOnAGameOpensItsDetailOnTheScreensStack) {
    std::shared_ptr<KQCompetitionModel> opened;
    // Starts as true so that the false expected below can only come from the call of the hook.
    bool fromPush = true;
    auto detail = std::make_shared<KQRootViewController>();
    // Puts a plain controller in place of the detail screen and records what the page passes. The
    // lambda captures locals by reference, so it must not be called once this test body has ended.
    KQShellScreens::competitionDetail() = [&](const std::shared_ptr<KQCompetitionModel>& g, bool push, int) {
        opened = g;
        fromPush = push;
        return detail;
    };
    answerMine(Json::array({game("g1", today), game("g2", today)}));
    open(1);
    auto p = page();
    // The cell comes from the table itself, so it is the row on screen that can take a tap, and
    // not one newly made by the page.
    auto row = table(p)->cellForRowAtIndexPath(IndexPath(0, 1));
    ASSERT_TRUE(row);
    ASSERT_TRUE(tapView(*row));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->gameId(), "g2");
    EXPECT_FALSE(fromPush);
    // Compares pointers: the model handed to the detail screen is the very object the page
    // remembers as chosen.
    EXPECT_EQ(p->chooseModel(), opened);
    EXPECT_TRUE(nav->isInTransition()) << "pushed with an animation";
    finishAnimations();
    EXPECT_EQ(nav->topViewController(), detail);
    EXPECT_FALSE(table(p)->indexPathForSelectedRow().has_value());
}

// The screen with sample games, written as a test artefact.
TEST_F(MyGamesTest, SnapshotOfMyGames) {
    auto text = readFile(kqtest::sourceDir() + "/tests/service/data/my/getPlayerGames.json");
    ASSERT_TRUE(text);
    // Dated as the local service dates it on the test's day.
    auto sample = jsonParse(kqservice::LocalService::fillIn(*text, "http://127.0.0.1:9", platform::wallNow()));
    // The sample needs more than four games, or the check of the shown rows below could not hold.
    ASSERT_TRUE(sample && (*sample)["data"]["games"].size() > 4);
    answer(kMyGames, *sample);
    open(1);
    finishAnimations();
    EXPECT_GT(shownRows(page()), 4u);
    std::string dir = kqtest::artifactsDir("games");
    ASSERT_TRUE(writeViewPNG(*window, dir + "/my_games.png", 2));
    EXPECT_TRUE(containsText(screen->view(), "未结束"));
    EXPECT_TRUE(containsText(screen->view(), "已结束"));

    // The finished page, and an empty answer's no-games view on it.
    loader->clear();
    // Queued before the tap, because the tap makes the finished page and sends its request
    // straight away.
    answer(kMyGames, Json{{"code", "0"}, {"data", {{"games", Json::array()}}}});
    // x 281.25 is the middle of the right half of the switcher, where the finished button lies.
    ASSERT_TRUE(
        kqtest::tapReaches(*window, Point(kW * 3 / 4, 64 + 22), *kqtest::buttonTitled(*screen->view(), "已结束")));
    finishAnimations();
    ASSERT_NE(screen->finishedCompetitionVC(), nullptr);
    EXPECT_NE(failView(screen->finishedCompetitionVC()), nullptr);
    ASSERT_TRUE(writeViewPNG(*window, dir + "/my_games_none.png", 2));
}

}  // namespace

// The games tab in the running application, driven by automation scripts
// against the local service over the network loader: the shell starts as the
// program starts it (headless host, real clock) and the scripts tap and read
// the screen as a person would. Between two scripts a test does what another
// screen or the world would do meanwhile: another screen changes the sport
// type, the phone's network comes back.

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/KQUtility.h"
#include "games/KQAllCompetitonViewController.h"
#include "games/KQBothCompetitionViewController.h"
#include "games/KQCommonCompetitionViewController.h"
#include "games/KQGamesScreens.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/Launch.h"
#include "platform/host/ViewTreeInspector.h"
#include "platform/ui/Application.h"
#include "shell/AppDelegate.h"
#include "shell/ShellLaunch.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PhoneNetwork.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;

namespace {

class GamesScriptTest : public kqtest::HostedAppTest {
protected:
    GamesScriptTest() : HostedAppTest("games") {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        // Not the first launch: the tabs come at once, without the guidance.
        platform::UserDefaults::standard().setString("launchedApp", "launchedApp");
    }

    void TearDown() override {
        RunLoop::main().runUntil([this] { return network->allFinished(); }, 5);
        if (auto app = AppDelegate::shared()) app->applicationWillTerminate();
        AppDelegate::setShared(nullptr);
        platform::Application::shared().setDelegate(nullptr);
        HostedAppTest::TearDown();
    }

    // Starts the application with `sport` as the current sport type.
    void launch(const std::string& sport) {
        KQUtility::setCurrentSportType(sport);
        games::registerScreens();
        shell::registerLaunch();
        ASSERT_TRUE(platform::Launch::handler());
        ASSERT_TRUE(platform::Launch::handler()(Json::object()));
    }

    // The "body" of each games-list request, in order.
    std::vector<Json> gamesRequests() const {
        std::vector<Json> out;
        for (const auto& r : service->requestsTo("/api/QueryGameData/getGames")) {
            if (r.path != "/api/QueryGameData/getGames") continue;
            auto e = platform::jsonParse(r.body);
            out.push_back(e && e->is_object() && e->contains("body") ? (*e)["body"] : Json());
        }
        return out;
    }
    static size_t count(const std::vector<Json>& bodies, const std::string& sport, const std::string& status,
                        const std::string& page = "1") {
        size_t n = 0;
        for (const auto& b : bodies) {
            if (platform::jsonText(b, "sportType") == sport && platform::jsonText(b, "gameStatus") == status &&
                platform::jsonText(b, "pageIndex") == page)
                ++n;
        }
        return n;
    }

    std::shared_ptr<KQBothCompetitionViewController> gamesPage() const {
        auto app = AppDelegate::shared();
        auto tab = app ? std::dynamic_pointer_cast<KQAllCompetitonViewController>(app->competitionViewController)
                       : nullptr;
        return tab ? tab->bothCompVC() : nullptr;
    }
};

TEST_F(GamesScriptTest, SwitchingTheSportReloadsTheTabWithThatSportsGames) {
    launch("basketball");
    ASSERT_TRUE(run("basketball",
                    "expect \"未结束\" WITHIN 10\n"
                    "expect \"雷霆\" WITHIN 10\n"
                    "expect-not \"西湖联\"\n"
                    "expect-not \"滨江\"\n"
                    "tap \"我的\"\n"
                    "expect-not \"雷霆\" WITHIN 10\n"));
    ASSERT_EQ(count(gamesRequests(), "basketball", "1"), 1u);

    // Another screen (the personal hub, the discovery tab) changes the sport.
    KQUtility::setCurrentSportType("football");
    ASSERT_TRUE(run("football",
                    "tap \"赛事\"\n"
                    "expect \"西湖联\" WITHIN 10\n"
                    "expect \"滨江\"\n"
                    "expect-not \"雷霆\" WITHIN 10\n"
                    "expect-not \"飓风\"\n"
                    "expect \"未结束\"\n" +
                        shot("games-football")));
    auto bodies = gamesRequests();
    EXPECT_EQ(count(bodies, "football", "1"), 1u) << "the unfinished football games, from page 1";
    EXPECT_EQ(count(bodies, "basketball", "1"), 1u) << "nothing more of basketball";
    EXPECT_EQ(platform::jsonText(bodies.back(), "pageSize"), "20");
    auto page = gamesPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentPage(), 0);
}

// A list scrolled far down, then another sport and back: each time the new
// sport's games start at the top of the list, in view, without a drag.
TEST_F(GamesScriptTest, AnotherSportsGamesStartAtTheTopOfTheList) {
    launch("basketball");
    std::string down;
    for (int k = 0; k < 6; ++k) down += "drag 187,600 187,150 0.2\nwait 1.5\n";
    ASSERT_TRUE(run("scrolled", "expect \"雷霆\" WITHIN 10\n" + down +
                                    "tap \"我的\"\n"
                                    "expect-not \"未结束\" WITHIN 10\n"));
    auto page = gamesPage();
    ASSERT_TRUE(page && page->unFinishedCompetitionVC());
    const auto& table = page->unFinishedCompetitionVC()->listTable();
    ASSERT_TRUE(table);
    ASSERT_GT(table->contentOffset().y, table->minimumContentOffset().y + 1000) << "the list was scrolled down";
    for (const std::string sport : {"football", "basketball"}) {
        SCOPED_TRACE(sport);
        KQUtility::setCurrentSportType(sport);
        const std::string top = sport == "football" ? "西湖联" : "雷霆";
        ASSERT_TRUE(run(sport + "-top",
                        "tap \"赛事\"\n"
                        "expect \"" +
                            top + "\" WITHIN 10\n" + shot("games-" + sport + "-after-switch") +
                            "tap \"我的\"\n"
                            "expect-not \"未结束\" WITHIN 10\n"));
        EXPECT_EQ(table->contentOffset().y, table->minimumContentOffset().y);
    }
}

TEST_F(GamesScriptTest, AnEmptyUnfinishedPageTurnsToTheFinishedGamesOnlyOnce) {
    service->setNoGames("football", "1");
    launch("football");
    // The first answer of the unfinished list is empty: the finished games
    // come into view by themselves.
    ASSERT_TRUE(run("turn",
                    "expect \"申花业余\" WITHIN 10\n"
                    "expect \"西湖联\"\n"
                    "expect-not \"暂无任何比赛，请耐心等待\"\n" +
                        shot("games-turned-to-finished")));
    auto page = gamesPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(count(gamesRequests(), "football", "2"), 1u);

    // Back on the unfinished games, empty again after a pull-down refresh:
    // the page stays, with the no-data view.
    ASSERT_TRUE(run("back",
                    "tap \"未结束\"\n"
                    "expect \"暂无任何比赛，请耐心等待\" WITHIN 10\n"
                    "drag 187,250 187,560 0.6\n"
                    // The refresh header says so when the answer came.
                    "expect \"加载成功\" WITHIN 10\n"
                    "expect \"暂无任何比赛，请耐心等待\"\n"
                    "expect-not \"申花业余\"\n"));
    EXPECT_EQ(page->currentPage(), 0);
    auto bodies = gamesRequests();
    EXPECT_EQ(count(bodies, "football", "1"), 2u) << "the first load and the pull-down refresh";
    EXPECT_EQ(count(bodies, "football", "2"), 1u) << "the finished list is made once";

    // Another sport without unfinished games: both lists start over, and the
    // empty unfinished page stays in view.
    service->setNoGames("basketball", "1");
    ASSERT_TRUE(run("leave",
                    "tap \"球队\"\n"
                    "expect-not \"暂无任何比赛，请耐心等待\" WITHIN 10\n"));
    KQUtility::setCurrentSportType("basketball");
    ASSERT_TRUE(run("basketball",
                    "tap \"赛事\"\n"
                    // Both lists reload; the finished one, out of view, shows
                    // nothing to wait for.
                    "wait 1.5\n"
                    "expect \"暂无任何比赛，请耐心等待\" WITHIN 10\n"
                    "expect-not \"火箭\"\n"));
    EXPECT_EQ(page->currentPage(), 0);
    bodies = gamesRequests();
    EXPECT_EQ(count(bodies, "basketball", "1"), 1u);
    EXPECT_EQ(count(bodies, "basketball", "2"), 1u) << "the finished list reloads too";
}

// Where the list ends, as the view tree has it (window points): the bottom of
// the lowest game row and of the load-more footer, and the tab bar's top.
struct ListEnd {
    double lastRow = 0;
    double footer = 0;
    double tabBar = 0;
};

ListEnd listEnd() {
    ListEnd end;
    std::function<void(const Json&)> walk = [&](const Json& n) {
        if (n.value("hidden", false)) return;
        const auto& f = n["frame"];
        double bottom = f[1].get<double>() + f[3].get<double>();
        std::string cls = n.value("class", "");
        // The visible list's rows: those of the page in view (x within the screen).
        bool inView = f[0].get<double>() >= 0 && f[0].get<double>() < 375;
        if (cls == "KQCompetitionViewCell" && inView) end.lastRow = std::max(end.lastRow, bottom);
        if (cls == "QPRefreshFooterView" && inView) end.footer = std::max(end.footer, bottom);
        if (cls == "KQTabBar") end.tabBar = f[1].get<double>();
        for (const auto& c : n["children"]) walk(c);
    };
    Json tree = platform::ViewTreeInspector::dump();
    for (const auto& w : tree["windows"]) walk(w);
    return end;
}

// At the end of a games list, long or short, the last row and the load-more
// footer rest above the tab bar, not behind it.
TEST_F(GamesScriptTest, TheListsLastRowAndFooterRestAboveTheTabBar) {
    launch("football");
    ASSERT_TRUE(run("long", "expect \"西湖联\" WITHIN 10\n"));
    auto page = gamesPage();
    ASSERT_TRUE(page && page->unFinishedCompetitionVC());
    auto table = page->unFinishedCompetitionVC()->tableView();
    double restEnd = table->contentSize().height + table->contentInset().bottom - table->frame().height();
    ASSERT_GT(restEnd, 0) << "a list longer than the screen";
    table->setContentOffset(platform::Point(0, restEnd));
    ASSERT_TRUE(run("long end", "wait 0.3\n" + shot("games-list-end")));
    ListEnd end = listEnd();
    EXPECT_GT(end.tabBar, 500);
    EXPECT_GT(end.lastRow, end.tabBar - 200) << "the last row is in view";
    EXPECT_LE(end.lastRow, end.tabBar + 0.5);
    EXPECT_GT(end.footer, end.lastRow);
    EXPECT_LE(end.footer, end.tabBar + 0.5);

    // The three finished games: the list is little longer than the space
    // above the bar; at its end the footer rests above the bar too.
    // The finished list's first day is yesterday, which the unfinished list
    // does not hold.
    ASSERT_TRUE(run("finished", "tap \"已结束\"\nexpect \"昨天\" WITHIN 10\nexpect \"申花业余\"\n"));
    ASSERT_TRUE(page->finishedCompetitionVC());
    table = page->finishedCompetitionVC()->tableView();
    restEnd = table->contentSize().height + table->contentInset().bottom - table->frame().height();
    table->setContentOffset(platform::Point(0, std::max(restEnd, -table->contentInset().top)));
    ASSERT_TRUE(run("finished end", "wait 0.3\n" + shot("games-finished-list-end")));
    end = listEnd();
    EXPECT_GT(end.footer, end.tabBar - 100) << "the footer at the foot of the list";
    EXPECT_LE(end.lastRow, end.tabBar + 0.5);
    EXPECT_LE(end.footer, end.tabBar + 0.5);
}

TEST_F(GamesScriptTest, NotConnectedShowsThePoorNetworkViewAndATapLoadsTheGames) {
    network->off = true;
    launch("basketball");
    ASSERT_TRUE(run("offline",
                    "expect \"您的手机网络不太顺畅\\n请检查网络设置或点击重试\" WITHIN 10\n"
                    "expect-not \"雷霆\"\n" +
                        shot("games-poor-network")));
    EXPECT_TRUE(gamesRequests().empty()) << "nothing reached the service";

    network->off = false;
    ASSERT_TRUE(run("retry",
                    "tap \"您的手机网络不太顺畅\"\n"
                    "expect \"雷霆\" WITHIN 10\n"
                    "expect-not \"您的手机网络不太顺畅\"\n"));
    auto bodies = gamesRequests();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(count(bodies, "basketball", "1"), 1u);
}

}  // namespace

namespace {

// What the local service answers the games tab: the games of the sport type
// and state group that the request names, in pages of 20; other requests of
// the same operation keep the plain page files.
TEST(GamesServiceTest, GamesListsBySportTypeAndStateGroup) {
    kqservice::LocalService::Options options;
    options.makeMedia = false;
    kqservice::LocalService service(options);
    ASSERT_TRUE(service.start());
    httplib::Client client("127.0.0.1", service.port());
    auto games = [&](Json body) {
        auto res = client.Post("/api/QueryGameData/getGames", Json{{"head", Json::object()}, {"body", body}}.dump(),
                               "application/json");
        EXPECT_TRUE(res && res->status == 200);
        auto answer = res ? platform::jsonParse(res->body) : std::nullopt;
        return answer && answer->contains("data") ? (*answer)["data"] : Json::array();
    };
    const std::set<std::string> unfinished = {"1", "2", "11", "12", "13", "14"}, finished = {"21", "22", "23"};
    struct Case {
        const char* sport;
        const char* status;
        std::vector<size_t> pageSizes;
    };
    for (const Case& c : {Case{"basketball", "1", {20, 3, 0}}, Case{"basketball", "2", {20, 20, 20, 15, 0}},
                          Case{"football", "1", {8, 0}}, Case{"football", "2", {3, 0}}, Case{"other", "1", {4, 0}},
                          Case{"other", "2", {2, 0}}}) {
        for (size_t page = 0; page < c.pageSizes.size(); ++page) {
            Json list = games({{"pageSize", "20"},
                               {"pageIndex", std::to_string(page + 1)},
                               {"sportType", c.sport},
                               {"gameStatus", c.status}});
            ASSERT_EQ(list.size(), c.pageSizes[page]) << c.sport << " " << c.status << " page " << page + 1;
            for (const auto& g : list) {
                EXPECT_EQ(platform::jsonText(g, "sportType"), c.sport);
                std::string state = platform::jsonText(g, "gameMixStatus");
                EXPECT_TRUE((std::string(c.status) == "1" ? unfinished : finished).count(state)) << state;
            }
        }
    }
    // The user's games are split the same way (the page sends the state group as a number).
    for (const Case& c : {Case{"basketball", "1", {18}}, Case{"football", "2", {2}}, Case{"other", "1", {0}}}) {
        Json body = {{"pageIndex", "1"}, {"sportType", c.sport}, {"gameStatus", std::stoi(c.status)}};
        auto res = client.Post("/api/my/getPlayerGames", Json{{"head", Json::object()}, {"body", body}}.dump(),
                               "application/json");
        ASSERT_TRUE(res && res->status == 200);
        Json list = platform::jsonParse(res->body).value_or(Json())["data"]["games"];
        ASSERT_EQ(list.size(), c.pageSizes[0]) << c.sport << " " << c.status;
        for (const auto& g : list) {
            EXPECT_EQ(platform::jsonText(g, "sportType"), c.sport);
            std::string state = platform::jsonText(g, "gameMixStatus");
            EXPECT_TRUE((std::string(c.status) == "1" ? unfinished : finished).count(state)) << state;
        }
    }

    // Without a state group, and with one that has no files: the plain pages.
    EXPECT_EQ(games({{"pageIndex", 1}, {"sportType", "basketball"}}).size(), 20u);
    EXPECT_EQ(games({{"pageIndex", "1"}, {"sportType", "../x"}, {"gameStatus", "1"}}).size(), 20u);

    // No games for one sport and state, set from C++ or by the control
    // address, on every page; the other lists keep theirs.
    service.setNoGames("football", "1");
    EXPECT_TRUE(games({{"pageIndex", "1"}, {"sportType", "football"}, {"gameStatus", "1"}}).empty());
    EXPECT_EQ(games({{"pageIndex", "1"}, {"sportType", "football"}, {"gameStatus", "2"}}).size(), 3u);
    service.setNoGames("football", "1", false);
    EXPECT_EQ(games({{"pageIndex", "1"}, {"sportType", "football"}, {"gameStatus", "1"}}).size(), 8u);
    auto set = client.Post("/__noGames", R"({"sportType":"basketball","gameStatus":"1"})", "application/json");
    ASSERT_TRUE(set && set->status == 200);
    EXPECT_TRUE(games({{"pageIndex", "2"}, {"sportType", "basketball"}, {"gameStatus", "1"}}).empty());
    auto unset = client.Post("/__noGames", R"({"sportType":"basketball","gameStatus":"1","none":false})",
                             "application/json");
    ASSERT_TRUE(unset && unset->status == 200);
    EXPECT_EQ(games({{"pageIndex", "1"}, {"sportType", "basketball"}, {"gameStatus", "1"}}).size(), 20u);
    auto bad = client.Post("/__noGames", R"({"sportType":"a/b","gameStatus":"1"})", "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
}

}  // namespace

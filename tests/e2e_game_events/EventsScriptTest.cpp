// The events and statistics pages of the running application, against the
// local service over the network, driven by automation scripts from where a
// person opens them: the games tab, a game's row, the game detail's tabs.
//
// A live basketball game whose events the service lets out over time: the
// events page shows them newest first with the period titles and merged
// rows of one group, new rows arrive with the poller, and the statistics
// page asks again with the newest event's "autoId". A finished football
// game: the events page asks oldest first and pages on by "autoId".
// Pictures of both pages of both games go to artifacts/game_events/.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQGameNodeScoresModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQGameDetailScreens.h"
#include "game_events/KQBasketballStatisticsViewController.h"
#include "game_events/KQCompetitionEventCell.h"
#include "game_events/KQCompetitionEventViewController.h"
#include "game_events/KQFootballStatisticsViewController.h"
#include "game_events/KQGameEventsScreens.h"
#include "games/KQAllCompetitonViewController.h"
#include "games/KQBothCompetitionViewController.h"
#include "games/KQCommonCompetitionViewController.h"
#include "games/KQGamesScreens.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/KQNavigationViewController.h"
#include "tests/service/LocalService.h"
#include "tests/support/screens/LaunchedAppTest.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;
using Detail = KQCompetitionDetailViewController;
using EventsPage = KQCompetitionEventViewController;

namespace {

class EventsScriptTest : public kqtest::LaunchedAppTest {
protected:
    EventsScriptTest() : LaunchedAppTest("game_events") {}

    void launch(const std::string& sport) {
        LaunchedAppTest::launch(sport,
                                {games::registerScreens, game_detail::registerScreens, game_events::registerScreens});
    }

    std::shared_ptr<Detail> shownDetail() const { return std::dynamic_pointer_cast<Detail>(topScreen()); }

    // Brings the first listed game in one of `states` to the top of its list
    // and gives the point of its row; `gameId` becomes its id.
    std::optional<std::string> rowOf(bool finished, const std::set<std::string>& states,
                                     std::string* gameId = nullptr) {
        return kqtest::gamesTabRowPoint<KQAllCompetitonViewController>(competitionTab(), finished, states, gameId);
    }

    std::vector<Json> bodiesTo(const std::string& method) const { return bodies("/api/QueryGameData/" + method); }

    static std::shared_ptr<EventsPage> eventsPage(const std::shared_ptr<Detail>& detail) {
        return detail ? std::dynamic_pointer_cast<EventsPage>(detail->tabs().competitionEventVC()) : nullptr;
    }

    // A text as a script's quoted text.
    static std::string quoted(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            if (c == '\n') {
                out += "\\n";
                continue;
            }
            out += c;
        }
        return out;
    }
};

TEST_F(EventsScriptTest, ALiveBasketballGamesEventsArriveNewestFirstAndTheBoxScoreFollows) {
    launch("basketball");
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 10\nexpect \"雷霆\" WITHIN 10\n"));
    auto point = rowOf(false, {"13"});
    ASSERT_TRUE(point);
    ASSERT_TRUE(run("open", "tap " + *point +
                                "\n"
                                "expect \"事件\" WITHIN 10\n"
                                "tap \"事件\"\n"
                                "expect-not \"暂时没有赛况内容，请耐心等待\" WITHIN 10\n"));
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    auto page = eventsPage(detail);
    ASSERT_TRUE(page);

    // Newest first, with the period titles and the merged free throws.
    const auto first = page->basketballDataArray;
    ASSERT_GE(first.size(), 10u);
    bool title = false, merged = false;
    for (size_t i = 0; i < first.size(); ++i) {
        if (i > 0) EXPECT_GT(first[i - 1]->autoId(), first[i]->autoId()) << "newest first at row " << i;
        const std::string& id = first[i]->eventId();
        EXPECT_TRUE(id != "202" && id != "99" && id != "100") << "dropped ids stay out";
        if (id == "22" && KQCompetitionEventCell::getNodeTitleWith(*first[i]) == "第二节结束") title = true;
        if (first[i]->groupSequenceNo() != "0" && first[i]->eventDescription().find('\n') != std::string::npos)
            merged = true;
    }
    EXPECT_TRUE(title) << "the second period's end";
    EXPECT_TRUE(merged) << "the two free throws of one foul in one row";
    ASSERT_TRUE(run("shot", "wait 0.3\nshot " + artefacts + "/e2e-live-basketball-events.png\n"));

    // The service lets more events out: they come at the top.
    const int64_t newest = first.front()->autoId();
    ASSERT_TRUE(run("more", "wait 4\n"));
    const auto later = page->basketballDataArray;
    ASSERT_GT(later.size(), first.size());
    ASSERT_GT(later.front()->autoId(), newest);
    const auto& top = *later.front();
    const std::string shown = top.eventId() == "21" || top.eventId() == "22"
                                  ? KQCompetitionEventCell::getNodeTitleWith(top)
                                  : top.templateNameApp();
    ASSERT_TRUE(run("top", "expect \"" + quoted(shown) + "\" WITHIN 10\n"));
    auto polls = bodiesTo("getAppGameEventDescrips");
    ASSERT_GE(polls.size(), 2u);
    EXPECT_EQ(polls[0]["autoId"], "0");
    EXPECT_EQ(polls[0]["orderBy"], "desc");
    EXPECT_EQ(polls[0]["pageSize"], "100");

    // The statistics page asks again as events arrive, with the newest one.
    ASSERT_TRUE(detail->model->homeTeam());
    ASSERT_TRUE(run("statistics",
                    "tap \"统计\"\n"
                    "expect \"球员统计 - " +
                        detail->model->homeTeam()->teamName() +
                        "\" WITHIN 10\n"
                        "wait 4\n"));
    auto box = std::dynamic_pointer_cast<KQBasketballStatisticsViewController>(detail->tabs().basketballStatisticsVC());
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->gameHostTeamPlayerArray().empty());
    EXPECT_FALSE(box->gameGuestTeamPlayerArray().empty()) << "the guest team is listed first and still lands";
    detail->appGameEventDescripsEngine()->endAppEventDescripsRefresh();
    ASSERT_TRUE(run("settle", "wait 2\nshot " + artefacts + "/e2e-live-basketball-statistics.png\n"));
    auto asked = bodiesTo("getBasketballStatistics");
    ASSERT_GE(asked.size(), 2u);
    // Opened with events reached, the first request asks at the newest of
    // them, and the periods add up to the total beside them.
    EXPECT_NE(asked.front()["gameEventSequenceNo"], "0");
    ASSERT_TRUE(detail->lastGameEventModel());
    long long homePeriods = 0, guestPeriods = 0;
    for (const auto& node : box->gameNodesArray()) {
        homePeriods += node->teamAScore();
        guestPeriods += node->teamBScore();
    }
    EXPECT_EQ(std::to_string(homePeriods), box->model()->teamAScore());
    EXPECT_EQ(std::to_string(guestPeriods), box->model()->teamBScore());
    EXPECT_EQ(asked.back()["gameEventSequenceNo"], std::to_string(detail->lastGameEventModel()->autoId()));
    EXPECT_EQ(detail->lastGameEventModel()->autoId(), page->basketballDataArray.front()->autoId())
        << "the newest event the page shows";

    // Dragging a player row's strip moves the headers' strips with it.
    ASSERT_TRUE(run("drag", "drag 330,520 150,520 0.4\nwait 0.5\nshot " + artefacts +
                                "/e2e-live-basketball-statistics-dragged.png\n"));
    EXPECT_GT(box->contentOfSetX(), 0);
}

TEST_F(EventsScriptTest, AFinishedFootballGamesEventsPageOldestFirstByAutoId) {
    launch("football");
    // The finished list's first day is yesterday, which the unfinished list
    // does not hold.
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 10\ntap \"已结束\"\nexpect \"昨天\" WITHIN 10\n"));
    auto point = rowOf(true, {"21", "22", "23"});
    ASSERT_TRUE(point);
    ASSERT_TRUE(run("open", "tap " + *point +
                                "\n"
                                "expect \"事件\" WITHIN 10\n"
                                "tap \"事件\"\n"
                                "expect \"上半场开始\" WITHIN 10\n"
                                "wait 0.5\n"
                                "shot " +
                                artefacts + "/e2e-finished-football-events.png\n"));
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    auto page = eventsPage(detail);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->isCompleted());
    auto asked = bodiesTo("getFootballEventDescrips");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0],
              (Json{{"gameId", detail->model->gameId()}, {"pageSize", "20"}, {"orderBy", "asc"}, {"pageIndex", "1"}}));
    ASSERT_EQ(page->gameDescriptionArray().size(), 19u) << "20 sent, the kick-off (99) dropped";
    EXPECT_EQ(page->footballDataArray.front()->eventId(), "23");

    // Pulling up at the end asks for what follows the last event.
    const int64_t last = page->gameDescriptionArray().back()->autoId();
    page->tableView()->setContentOffset(
        platform::Point(0, page->tableView()->contentSize().height - page->tableView()->bounds().height()));
    // The next page's first event comes in where the footer was.
    ASSERT_TRUE(run("more", "drag 187,600 187,300 0.5\nexpect \"52号徐伟点球\" WITHIN 10\n"));
    asked = bodiesTo("getFootballEventDescrips");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], (Json{{"gameId", detail->model->gameId()},
                              {"pageSize", "20"},
                              {"orderBy", "asc"},
                              {"autoId", std::to_string(last)}}));
    const auto& rows = page->footballDataArray;
    EXPECT_EQ(rows.size(), 22u) << "every event but the kick-off and the final whistle, the assist in its goal's row";
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1]->autoId(), rows[i]->autoId()) << i;
    EXPECT_EQ(rows.back()->eventId(), "26");

    ASSERT_TRUE(run("statistics",
                    "tap \"统计\"\n"
                    "expect \"球队统计\" WITHIN 10\n"
                    "expect \"射门\"\n"
                    "shot " +
                        artefacts + "/e2e-finished-football-statistics.png\n"));
    ASSERT_EQ(bodiesTo("getFootBallStatistics").size(), 1u);
    EXPECT_EQ(bodiesTo("getFootBallStatistics")[0]["gameEventSequenceNo"], "0");
}

}  // namespace

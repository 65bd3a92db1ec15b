// Pictures of the events page and the statistics page of a live basketball
// game and of a finished football game, kept under the build's
// artifacts/game_events/ to be looked at; the test checks they were drawn
// with rows.

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQEventTypesModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "foundation/KQUtility.h"
#include "game_events/KQBasketballStatisticsViewController.h"
#include "game_events/KQCompetitionEventViewController.h"
#include "game_events/KQFootballStatisticsViewController.h"
#include "platform/core/Files.h"
#include "platform/render/Renderer.h"
#include "platform/render/Snapshot.h"
#include "tests/game_events/EventsTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using namespace eventstest;

namespace {

class EventsSnapshotTest : public EventsTest {
protected:
    // Writes the page as a PNG and checks one pixel of a second drawing. A failed ASSERT here
    // leaves only this function, so the test goes on to its other pictures.
    void shoot(const std::shared_ptr<ViewController>& page, const std::string& name) {
        // The page may have changed since it was shown, so its layout is brought up to date before
        // it is drawn.
        page->view()->layoutIfNeeded();
        const std::string file = kqtest::artifactsDir("game_events") + "/" + name + ".png";
        ASSERT_TRUE(writeViewPNG(*page->view(), file));
        EXPECT_TRUE(fileExists(file));
        // The page's light grey, not the window's black, behind the header.
        auto image = Renderer::snapshotView(*page->view(), 1);
        ASSERT_TRUE(image);
        // The pixel lies near the top left corner. Red must be within 3 steps of 236 out of 255,
        // and blue must match red closely, so that a tinted background fails too.
        const Color behind = image->pixelColor(5, 5);
        EXPECT_NEAR(behind.r, 236 / 255.0, 3 / 255.0) << name;
        EXPECT_NEAR(behind.b, behind.r, 0.01) << name;
    }
};

// Starts from the common event and overrides what should differ from row to row, so that the
// picture shows varied names, scores and times. The time grows with n: event 9 gets 1500 + 207 =
// 1707.
Json basketballEvent(int64_t n, const std::string& id, const std::string& team, const std::string& name,
                     const std::string& text, int a, int b, const std::string& group = "0") {
    Json e = event(n, id, team, text, group);
    e["templateNameApp"] = name;
    e["teamAScore"] = std::to_string(a);
    e["teamBScore"] = std::to_string(b);
    e["competitionNode"] = "B3";
    e["eventTime"] = 1500 + n * 23;
    return e;
}

TEST_F(EventsSnapshotTest, BothPagesOfBothSports) {
    // A live basketball game: newest first, a period start, merged free throws.
    auto live = KQCompetitionEventViewController::initWithGameModel(gameModel("13", "basketball"), {});
    show(live);
    std::vector<std::shared_ptr<KQGameEventDescripsModel>> feed;
    // Events 8 and 7 share group "31" and are neighbours, so they become one row. The others keep
    // group "0" and stay single.
    for (const Json& e : {basketballEvent(9, "6", "201", "三分命中", "7号王磊 三分命中", 58, 51),
                          basketballEvent(8, "1", "202", "罚球命中", "12号李强 罚球命中", 55, 51, "31"),
                          basketballEvent(7, "1", "202", "罚球命中", "12号李强 罚球命中", 55, 50, "31"),
                          basketballEvent(6, "20", "201", "篮板", "23号赵凯 后场篮板", 55, 49),
                          basketballEvent(5, "10", "202", "三分不中", "3号周明 三分出手不中", 55, 49),
                          basketballEvent(4, "21", "", "", "", 55, 49), basketballEvent(3, "22", "", "", "", 55, 49)}) {
        feed.push_back(KQGameEventDescripsModel::initWithDictionary(e));
    }
    // The Json maker gives each event node B3. The two period events are set by hand so that 21
    // belongs to B3 and 22 to B2.
    feed[5]->setCompetitionNode("B3");
    feed[6]->setCompetitionNode("B2");
    live->reloadTableViewWithDataSource(feed);
    // Seven events with one merged pair make six rows.
    EXPECT_EQ(live->basketballDataArray.size(), 6u);
    shoot(live, "basketball-events");

    Json players = Json::array();
    // Six rounds over the two teams give twelve players with the teams taking turns. The page must
    // sort them by teamId, and the home team, 201, ends up with six.
    for (int i = 0; i < 6; ++i) {
        for (const char* team : {"202", "201"}) {
            // The null threePointShot is there on purpose: the page has to draw a player with a
            // missing value as well as the full ones.
            players.push_back({{"teamId", team},
                               {"playerName", std::string(team) == "201" ? "王磊" : "李强"},
                               {"playerNumber", std::to_string(i * 3 + 1)},
                               {"score", i * 4},
                               {"backboard", i},
                               {"assist", i % 3},
                               {"twoPointShot", "3/7"},
                               {"threePointShot", nullptr}});
        }
    }
    Json rules = Json::array();
    // The rules name seven columns, but the players carry no steal or turnover, so the page also
    // meets columns without any values.
    for (auto [k, t] : {std::pair{"score", "得分"},
                        {"backboard", "篮板"},
                        {"assist", "助攻"},
                        {"twoPointShot", "两分"},
                        {"threePointShot", "三分"},
                        {"steal", "抢断"},
                        {"turnover", "失误"}})
        rules.push_back({{"show", 1}, {"keyEnName", k}, {"keyCnName", t}});
    Json nodes = Json::array();
    // Five periods, B1 to B5, with the first team's score rising from 11 to 15 against a steady
    // 12, so it is behind, level and ahead in turn.
    for (int k = 1; k <= 5; ++k)
        nodes.push_back({{"competitionNode", "B" + std::to_string(k)}, {"teamAScore", 10 + k}, {"teamBScore", 12}});
    // Must be queued before the page is shown, because showing it is what sends the request.
    answer("QueryGameData/getBasketballStatistics",
           Json{{"code", "0"},
                {"data", {{"basketballShowColumnList", rules}, {"nodesScore", nodes}, {"statisticsList", players}}}});
    auto box = KQBasketballStatisticsViewController::initWithCompetition(gameModel("13", "basketball"));
    show(box);
    EXPECT_EQ(box->gameHostTeamPlayerArray().size(), 6u);
    shoot(box, "basketball-statistics");

    // A finished football game: oldest first, goals, an own goal, cards.
    auto group = std::make_shared<KQEventTypesModel>();
    group->setEventTemplateIds({"53", "58", "61", "70", "23", "24"});
    KQUtility::setFootballDescription(std::vector<std::shared_ptr<KQEventTypesModel>>{group});
    // The football counterpart of basketballEvent. It leaves node and group at their defaults and
    // spaces the events 610 apart, from 610 for the first to 3660 for the sixth.
    auto footballEvent = [](int64_t n, const std::string& id, const std::string& team, const std::string& name,
                            const std::string& text, int a, int b) {
        Json e = event(n, id, team, text);
        e["templateNameApp"] = name;
        e["teamAScore"] = std::to_string(a);
        e["teamBScore"] = std::to_string(b);
        e["eventTime"] = n * 610;
        return e;
    };
    // The events go in oldest first, as a finished game's request asks for them. State "21"
    // matches the status of the game model used for the page.
    answer("QueryGameData/getFootballEventDescrips",
           eventsAnswer({footballEvent(1, "99", "", "", "", 0, 0), footballEvent(2, "23", "", "", "", 0, 0),
                         footballEvent(3, "53", "201", "进球", "9号陈锋 禁区内推射破门", 1, 0),
                         footballEvent(4, "61", "202", "黄牌", "5号刘洋 背后铲球", 1, 0),
                         footballEvent(5, "58", "201", "乌龙球", "4号孙浩 解围失误", 1, 1),
                         footballEvent(6, "70", "202", "换人", "11号张伟 换下 7号吴杰", 1, 1)},
                        "21"));
    auto finished = KQCompetitionEventViewController::initWithGameModel(gameModel("21", "football"), {});
    show(finished);
    // Six events were sent, but 99 gets no row.
    EXPECT_EQ(finished->footballDataArray.size(), 5u);
    shoot(finished, "football-events");

    Json stats = Json::array();
    // The names are percent-encoded, so the page gets them in escaped form. The counts cover a
    // normal pair, one side at zero, both at zero, and the second team ahead.
    for (auto [name, a, b] : {std::tuple{"%E5%B0%84%E9%97%A8", "9", "4"},
                              {"%E5%B0%84%E6%AD%A3", "5", "0"},
                              {"%E8%A7%92%E7%90%83", "0", "0"},
                              {"%E7%8A%AF%E8%A7%84", "2", "6"}})
        stats.push_back({{"eventName", name}, {"teamAEventsCount", a}, {"teamBEventsCount", b}});
    answer("QueryGameData/getFootBallStatistics", Json{{"code", "0"}, {"data", {{"footBallEventsStatistics", stats}}}});
    auto football = KQFootballStatisticsViewController::initWithCompetiton(gameModel("21", "football"));
    show(football);
    // The pair with zero on both sides counts as well: four entries sent, four held.
    EXPECT_EQ(football->footballStaticsArray().size(), 4u);
    shoot(football, "football-statistics");
}

}  // namespace

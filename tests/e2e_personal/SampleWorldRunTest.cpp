// The program kelvo, headless, against the local service, signed in as the
// sample user: what the user makes stays made. A team created from the teams
// tab's menu is the tab's team, one of the switcher's and one of 我的球队's
// (the two lists the same); a finished game favourited on its page is the
// first of 我的收藏's games, with the score its page showed.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"

using platform::Json;

namespace {

class SampleWorldRunTest : public kqtest::ProgramTest {
protected:
    SampleWorldRunTest() : ProgramTest(KQ_KELVO_PROGRAM, "personal") {}

    // The program with a fresh data folder and the sample user's session,
    // basketball chosen, past the first-start guidance.
    kqtest::ProgramRun run(const std::string& name, const std::string& script) {
        prepareSignedIn(name);
        return runProgram(script);
    }
};

// The personal tab's 我的球队 row, below the record and games sections.
#define KQ_OPEN_MY_TEAMS                 \
    "tap \"我的\"\n"                   \
    "expect \"我的收藏\" WITHIN 5\n" \
    "wait 1\n"                           \
    "drag 187,550 187,300 0.5\n"         \
    "wait 1\n"                           \
    "tap \"我的球队\"\n"

TEST_F(SampleWorldRunTest, ACreatedTeamIsInTheSwitcherAndInMyTeams) {
    const std::string script =
        "expect \"赛事\" WITHIN 5\n"
        "tap \"球队\"\n"
        "expect \"星光雷霆篮球队\" WITHIN 5\n"
        "wait 1\n"
        // The menu of the title bar's add button (its right end).
        "tap 353,42\n"
        "expect \"创建球队\" WITHIN 3\n"
        "wait 0.5\n"
        "tap \"创建球队\"\n"
        "expect \"立即创建\" WITHIN 5\n"
        "tap 187,179\n"
        "expect \"完成\" WITHIN 3\n"
        "type \"北岸晨光\"\n"
        "tap \"完成\"\n"
        "expect \"北岸晨光\" WITHIN 3\n"
        "tap \"立即创建\"\n"
        "expect \"创建成功\" WITHIN 3\n"
        "expect-not \"立即创建\" WITHIN 5\n"
        // The tab shows the new team, its record empty.
        "expect \"北岸晨光\" WITHIN 5\n"
        "expect \"暂无比赛日程\" WITHIN 5\n"
        "wait 1\n" +
        shot("world-created-team") +
        // The switcher: the user's two teams and the new one.
        "tap \"北岸晨光\"\n"
        "expect \"钱江火箭篮球队\" WITHIN 3\n"
        "expect \"星光雷霆篮球队\"\n"
        "wait 0.6\n" +
        shot("world-switcher") +
        "tap 187,600\n"
        "expect-not \"钱江火箭篮球队\" WITHIN 3\n"
        "wait 0.5\n" KQ_OPEN_MY_TEAMS
        "expect \"北岸晨光\" WITHIN 5\n"
        "expect \"星光雷霆篮球队\"\n"
        "expect \"钱江火箭篮球队\"\n"
        "expect-not \"西湖联足球队\"\n" +
        shot("world-my-teams") + "quit\n";
    auto result = run("created-team", script);
    ASSERT_EQ(result.status, 0) << result.output;
    auto created = bodies("/api/GameCommand/addTeam");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["teamName"], "北岸晨光");
    auto listed = bodies("/api/my/getPlayerTeams");
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back()["sportType"], "basketball");
}

TEST_F(SampleWorldRunTest, AFavouritedGameIsFirstInTheFavourites) {
    // 雷霆 90:85 猛龙, yesterday: not among the sample favourites.
    const std::string script =
        "expect \"赛事\" WITHIN 5\n"
        "tap \"已结束\"\n"
        "expect \"90\" WITHIN 5\n"
        "wait 1\n"
        "tap \"90\"\n"
        "expect \"统计\" WITHIN 5\n"
        "wait 1.5\n"
        // The page's favourite mark, at the right of its title bar.
        "tap 352,42\n"
        "wait 1\n" +
        shot("world-favourited") +
        "key ESCAPE\n"
        "expect \"已结束\" WITHIN 3\n"
        "tap \"我的\"\n"
        "expect \"我的收藏\" WITHIN 5\n"
        "wait 0.6\n"
        "tap \"我的收藏\"\n"
        "expect \"编辑\" WITHIN 5\n"
        "expect \"90\" WITHIN 5\n"
        "expect \"85\"\n"
        "wait 1\n" +
        shot("world-favourites") + "dump " + art + "/world-favourites.json\nquit\n";
    auto result = run("favourite-game", script);
    ASSERT_EQ(result.status, 0) << result.output;
    auto added = bodies("/api/Favourite/addBizFavorite");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]["bizId"], "5008");
    EXPECT_EQ(added[0]["bizType"], "3");
    // The favourites' first row is that game: its score above the others'.
    auto text = platform::readFile(art + "/world-favourites.json");
    auto tree = text ? platform::jsonParse(*text) : std::nullopt;
    ASSERT_TRUE(tree);
    double top90 = -1, top78 = -1;
    // Frames are in window points; hidden views and their children skipped.
    std::function<void(const Json&)> walk = [&](const Json& node) {
        if (!node.is_object() || node.value("hidden", false)) return;
        const std::string shown = node.value("text", "");
        if (node.contains("frame") && node["frame"].is_array() && node["frame"].size() == 4) {
            const double y = node["frame"][1].get<double>();
            if (shown == "90" && top90 < 0) top90 = y;
            if (shown == "78" && top78 < 0) top78 = y;
        }
        for (const auto& key : {"windows", "children"})
            if (node.contains(key))
                for (const auto& child : node[key]) walk(child);
    };
    walk(*tree);
    ASSERT_GE(top90, 0) << "the favourited game's score";
    ASSERT_GE(top78, 0) << "a sample favourite's score (雷霆 78:72)";
    EXPECT_LT(top90, top78) << "newest first";
}

}  // namespace

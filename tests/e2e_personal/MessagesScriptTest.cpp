// The message list in the running application, driven by automation scripts
// against the local service, opened as a user opens it: the fourth tab,
// then its "消息" entry. The game, team and player screens the messages open
// are the real ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "tests/e2e_personal/PersonalAppTest.h"
#include "tests/service/LocalService.h"

using platform::Json;

namespace {

class MessagesScriptTest : public personaltest::PersonalAppTest {
protected:
    std::vector<std::string> cursors() const {
        std::vector<std::string> out;
        for (const auto& b : bodies("/api/Push/getMyMsgList")) out.push_back(platform::jsonText(b, "id"));
        return out;
    }
};

TEST_F(MessagesScriptTest, PagesMarksReadOnceAndOpensWhatAMessageIsAbout) {
    start(true);
    ASSERT_TRUE(run("tab", openTab() + "expect \"球迷小王\" WITHIN 10\n"));
    EXPECT_TRUE(service->requestsTo("/api/Push/getMyMsgList").empty());
    ASSERT_TRUE(run("open",
                    "tap \"消息\"\n"
                    "expect \"雷霆 vs 猛龙 正在直播\" WITHIN 10\n"
                    "wait 1\n" +
                        shot("messages")));
    EXPECT_EQ(cursors(), std::vector<std::string>{"0"});
    auto read = bodies("/api/Push/setMsgReadable");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], (Json{{"userId", "90001"}, {"readFlag", "1"}}));

    // Up to the end of the first page and past it: the next page follows the
    // id of the 20th message.
    std::string down;
    for (int i = 0; i < 5; ++i) down += "drag 187,600 187,100 0.2\nwait 0.3\n";
    ASSERT_TRUE(run("more", down +
                                "drag 187,600 187,300 0.3\n"
                                "expect \"第1轮比赛时间有调整，请留意新的开赛时间\" WITHIN 10\n"
                                "wait 0.5\n" +
                                down + shot("messages-end")));
    EXPECT_EQ(cursors(), (std::vector<std::string>{"0", "106"}));

    // Back at the top: a game message opens the game's page.
    std::string up;
    for (int i = 0; i < 7; ++i) up += "drag 187,150 187,650 0.2\nwait 0.3\n";
    ASSERT_TRUE(run("game", up +
                                "wait 1\n"
                                "tap \"雷霆 vs 猛龙 正在直播\"\n"
                                "expect-not \"雷霆 vs 猛龙 正在直播\" WITHIN 10\n"
                                "wait 1.5\n" +
                                shot("message-game") +
                                "key ESCAPE\n"
                                "expect \"雷霆 vs 猛龙 正在直播\" WITHIN 10\n"
                                "wait 0.6\n"));
    auto games = bodies("/api/QueryGameData/getGame");
    ASSERT_FALSE(games.empty());
    EXPECT_EQ(platform::jsonText(games[0], "gameId"), "5013");

    // A new member opens the player's page, an accepted application the team's.
    ASSERT_TRUE(run("player",
                    "tap \"徐伟加入了星光雷霆篮球队\"\n"
                    "expect-not \"徐伟加入了星光雷霆篮球队\" WITHIN 10\n"
                    "wait 1\n" +
                        shot("message-player") +
                        "key ESCAPE\n"
                        "expect \"徐伟加入了星光雷霆篮球队\" WITHIN 10\n"
                        "wait 0.6\n"
                        "drag 187,500 187,250 1.2\n"
                        "wait 2\n"
                        "expect \"星光雷霆篮球队同意了你的入队申请\" WITHIN 10\n"
                        "tap \"星光雷霆篮球队同意了你的入队申请\"\n"
                        "expect-not \"星光雷霆篮球队同意了你的入队申请\" WITHIN 10\n"
                        "wait 1\n" +
                        shot("message-team")));
    auto player = bodies("/api/QueryGameData/getTeamPlayerInfo");
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(player.back(), (Json{{"teamId", "201"}, {"playerId", "20102"}}));
    auto team = bodies("/api/QueryGameData/getTeamsRecordIndex");
    ASSERT_FALSE(team.empty());
    EXPECT_EQ(platform::jsonText(team.back(), "teamId"), "201");
    // Opened once per opening of the list.
    EXPECT_EQ(bodies("/api/Push/setMsgReadable").size(), 1u);
}

}  // namespace

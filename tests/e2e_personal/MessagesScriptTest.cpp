// The message list in the running application, driven by automation scripts
// against the local service (headless host, real clock, network loader),
// opened from the test host where the personal tab will open it. The game,
// team and player screens the messages open are the real ones.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_detail/KQGameDetailScreens.h"
#include "personal/KQPersonalScreens.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/ui/Window.h"
#include "players/KQPlayersScreens.h"
#include "shell/KQShellScreens.h"
#include "team_management/KQTeamManagementScreens.h"
#include "teams/KQTeamsScreens.h"
#include "tests/e2e_personal/SettingsHost.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;

namespace {

class MessagesScriptTest : public kqtest::HostedAppTest {
protected:
    MessagesScriptTest() : HostedAppTest("personal") {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        personal::registerScreens();
        game_detail::registerScreens();
        teams::registerScreens();
        players::registerScreens();
        team_management::registerScreens();
        personaltest::logInSampleUser();
        window = personaltest::showHost();
    }

    void TearDown() override {
        RunLoop::main().runUntil([] { return false; }, 0.5);
        window.reset();
        HostedAppTest::TearDown();
        KQShellScreens::reset();
        for (const char* key : {"api.base", "log.base"}) platform::Settings::shared().set(key, Json());
    }

    std::vector<Json> bodies(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& r : service->requestsTo(path)) {
            auto e = platform::jsonParse(r.body);
            out.push_back(e && e->contains("body") ? (*e)["body"] : Json());
        }
        return out;
    }
    std::vector<std::string> cursors() const {
        std::vector<std::string> out;
        for (const auto& b : bodies("/api/Push/getMyMsgList")) out.push_back(platform::jsonText(b, "id"));
        return out;
    }

    std::shared_ptr<platform::Window> window;
};

TEST_F(MessagesScriptTest, PagesMarksReadOnceAndOpensWhatAMessageIsAbout) {
    ASSERT_TRUE(run("open", "tap \"消息\"\n"
                            "expect \"雷霆 vs 猛龙 正在直播\" WITHIN 5\n"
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
    ASSERT_TRUE(run("more", down + "drag 187,600 187,300 0.3\n"
                                   "expect \"第1轮比赛时间有调整，请留意新的开赛时间\" WITHIN 5\n"
                                   "wait 0.5\n" +
                                   down + shot("messages-end")));
    EXPECT_EQ(cursors(), (std::vector<std::string>{"0", "106"}));

    // Back at the top: a game message opens the game's page.
    std::string up;
    for (int i = 0; i < 7; ++i) up += "drag 187,150 187,650 0.2\nwait 0.3\n";
    ASSERT_TRUE(run("game", up + "wait 1\n"
                                 "tap \"雷霆 vs 猛龙 正在直播\"\n"
                                 "expect-not \"雷霆 vs 猛龙 正在直播\" WITHIN 5\n"
                                 "wait 1.5\n" +
                                 shot("message-game") +
                                 "key ESCAPE\n"
                                 "expect \"雷霆 vs 猛龙 正在直播\" WITHIN 5\n"
                                 "wait 0.6\n"));
    auto games = bodies("/api/QueryGameData/getGame");
    ASSERT_FALSE(games.empty());
    EXPECT_EQ(platform::jsonText(games[0], "gameId"), "5013");

    // A new member opens the player's page, an accepted application the team's.
    ASSERT_TRUE(run("player", "tap \"小周加入了星光雷霆篮球队\"\n"
                              "expect-not \"小周加入了星光雷霆篮球队\" WITHIN 5\n"
                              "wait 1\n" +
                                  shot("message-player") +
                                  "key ESCAPE\n"
                                  "expect \"小周加入了星光雷霆篮球队\" WITHIN 5\n"
                                  "wait 0.6\n"
                                  "drag 187,500 187,250 0.3\n"
                                  "wait 2\n"
                                  "expect \"星光雷霆篮球队同意了你的入队申请\" WITHIN 5\n"
                                  "tap \"星光雷霆篮球队同意了你的入队申请\"\n"
                                  "expect-not \"星光雷霆篮球队同意了你的入队申请\" WITHIN 5\n"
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

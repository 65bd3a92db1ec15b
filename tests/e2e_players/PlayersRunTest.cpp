// The program kelvo, headless, against the local service: a push message
// about team 201's squad (dropped into the push kit's inbox) opens the player
// list as a manager's list; a player's page opened from it has only the team
// the message names, which carries no manager mark, so it offers no removal.

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

class PlayersRunTest : public kqtest::ProgramTest {
protected:
    PlayersRunTest() : ProgramTest(KQ_KELVO_PROGRAM, "players") {}
    // The program with a squad message waiting in its push inbox.
    kqtest::ProgramRun run(const std::string& name, const std::string& script) {
        prepare(name, Json{{"bizId", "quitTeam"},
                           {"teamId", "201"},
                           {"teamName", "雷霆"},
                           {"aps", {{"alert", "球队阵容有变化"}}}});
        return runProgram(script);
    }
    size_t count(const std::string& path) const { return service->requestsTo(path).size(); }
};

TEST_F(PlayersRunTest, SquadMessageOpensAManagersListWithTheMessagesTeam) {
    const std::string script =
        "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
        "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
        "expect \"球队阵容有变化\" WITHIN 10\n"
        "tap \"打开\"\n"
        "expect \"球员列表\" WITHIN 10\n"
        "expect \"徐伟\" WITHIN 10\n"
        "expect \"10号\"\n"
        "expect \"03号\"\n"
        "expect \"邀请球员\"\n"
        "wait 0.5\n" +
        shot("run-list") +
        "tap \"徐伟\"\n"
        "expect \"球员详情\" WITHIN 10\n"
        "expect \"13900020102\"\n"
        "wait 0.5\n"
        "expect-not \"删除\"\n" +
        shot("run-player") + "quit\n";
    auto result = run("list", script);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(bodies("/api/GameCommand/deleteTeamPlayer").empty());
    EXPECT_EQ(count("/api/QueryGameData/getTeamPlayers"), 1u) << "the shell's one request; the list asks nothing more";
}

}  // namespace

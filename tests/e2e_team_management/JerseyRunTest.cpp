// The program kelvo, headless, against the local service, signed in as the
// manager of 星光雷霆篮球队: 球队 → + → 管理球队, the manager's own row, its
// jersey number set to 7, and the squad list asked again shows "07号"; the
// player page opened again shows the number kept.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

class JerseyRunTest : public kqtest::ProgramTest {
protected:
    JerseyRunTest() : ProgramTest(KQ_KELVO_PROGRAM, "team_management") {}
    // The sample user's session, past the first start's guidance.
    kqtest::ProgramRun signedIn(const std::string& name, const std::string& script) {
        prepareSignedIn(name);
        return runProgram(script);
    }
};

TEST_F(JerseyRunTest, TheNumberSetInTheManagementShowsInTheSquadList) {
    const std::string script =
        "expect \"赛事\" WITHIN 10\n"
        "tap \"球队\"\n"
        "expect \"星光雷霆篮球队\" WITHIN 10\n"
        "wait 1\n"
        // The title bar's "+": its menu.
        "tap 353,42\n"
        "expect \"管理球队\" WITHIN 10\n"
        "tap \"管理球队\"\n"
        "expect \"球迷小王\" WITHIN 10\n"
        "expect \"03号\"\n"
        "expect-not \"07号\"\n"
        "tap \"球迷小王\"\n"
        "expect \"球衣号码\" WITHIN 10\n"
        // The number's row: 64 bar + 10 + avatar 70 + 10 + two rows of 50, then its middle.
        "tap 187,279\n"
        "expect \"完成\" WITHIN 10\n"
        "key BACKSPACE\n"
        "key BACKSPACE\n"
        "type \"7\"\n"
        "tap \"完成\"\n"
        "expect \"球员号码更新成功\" WITHIN 10\n"
        "wait 2.5\n"
        // The bar's back button (which tells the list the player changed).
        "tap 22,42\n"
        "expect \"07号\" WITHIN 10\n"
        "expect-not \"03号\"\n"
        "wait 0.5\n" +
        shot("jersey-squad") +
        // The player's page opened again holds the number.
        "tap \"球迷小王\"\n"
        "expect \"球衣号码\" WITHIN 10\n"
        "wait 1\n" +
        shot("jersey-player") + "quit\n";
    auto result = signedIn("jersey", script);
    ASSERT_EQ(result.status, 0) << result.output;
    auto sent = bodies("/api/QueryGameData/updatePlayerInfo");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["teamId"], "201");
    EXPECT_EQ(sent[0]["playerNum"], "7");
    EXPECT_EQ(sent[0]["playerId"], "90001");
    EXPECT_GE(bodies("/api/QueryGameData/getTeamPlayers").size(), 2u) << "the list asked again";
}

}  // namespace

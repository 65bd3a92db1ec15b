// The program kelvo, headless, against the local service: a push message
// about a join application (dropped into the push kit's inbox) opens the
// management screen on "申请处理"; approving a waiting application turns its
// row to "已通过"; the players tab lists the squad, without the invitation
// of a screen opened for an application.

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

class ManagementRunTest : public kqtest::ProgramTest {
protected:
    ManagementRunTest() : ProgramTest(KQ_KELVO_PROGRAM, "team_management") {}
    // The program with a join application waiting in its push inbox.
    kqtest::ProgramRun run(const std::string& name, const std::string& script) {
        prepare(name, Json{{"bizId", "applyForAddTeam"}, {"teamId", "201"}, {"aps", {{"alert", "有新的入队申请"}}}});
        return runProgram(script);
    }
};

TEST_F(ManagementRunTest, JoinApplicationMessageOpensApplicationsThenApprovalAndPlayers) {
    const std::string script =
        "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
        "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
        "expect \"有新的入队申请\" WITHIN 10\n"
        "tap \"打开\"\n"
        "expect \"管理球队\" WITHIN 10\n"
        "expect \"新球员阿杰\" WITHIN 10\n"
        "expect \"139****0001\"\n"
        "expect \"已通过\"\n"
        "expect \"通过\"\n"
        // The applicants' pictures load after their rows (no text shows them).
        "wait 0.5\n" +
        shot("run-applications") +
        "tap \"通过\"\n"
        // The approval's answer turns the row to "已通过", a text another row
        // already shows (and "通过" is part of it): nothing to ask.
        "wait 1\n"
        "dump " +
        art + "/run-approved.json\n" + shot("run-approved") +
        "tap \"球员管理\"\n"
        "expect \"徐伟\" WITHIN 10\n"
        "expect-not \"邀请球员\"\n"
        // The players' pictures load after their rows.
        "wait 0.3\n" +
        shot("run-players") + "quit\n";
    auto result = run("approval", script);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(service->requestsTo("/api/QueryGameData/getApplyRedDotByTeamId").empty())
        << "a screen opened for a join application asks for no red dot";
    auto lists = bodies("/api/QueryGameData/getApplyListByTeamId");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]["teamId"], "201");
    // After the approval both rows read "已通过" and no "通过" button is left.
    auto dump = platform::readFile(art + "/run-approved.json");
    ASSERT_TRUE(dump);
    const std::string text = *dump;
    auto count = [&](const std::string& needle) {
        size_t n = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\"text\": \"通过\""), 0u);
    EXPECT_GE(count("\"text\": \"已通过\""), 2u);
    auto approvals = bodies("/api/GameCommand/agreeOrRefuseApply");
    ASSERT_EQ(approvals.size(), 1u);
    EXPECT_EQ(approvals[0]["teamId"], "201");
    EXPECT_EQ(approvals[0]["userId"], "90011");
    EXPECT_EQ(approvals[0]["applyState"], Json(1)) << "the state goes as the number 1";
    auto players = bodies("/api/QueryGameData/getTeamPlayers");
    ASSERT_FALSE(players.empty());
    EXPECT_EQ(players.back()["teamId"], "201");
}

}  // namespace

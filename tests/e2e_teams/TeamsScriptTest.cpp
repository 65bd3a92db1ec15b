// The teams tab in the running application (the shell's start-up against the
// local service, driven by automation scripts), for what needs the service
// changed between steps: a refused load keeps the tab's team, and the next
// appearance asks for it again.

#include <gtest/gtest.h>

#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "shell/KQShellScreens.h"
#include "teams/KQTeamsScreens.h"
#include "tests/service/LocalService.h"
#include "tests/support/screens/LaunchedAppTest.h"

using platform::Json;

namespace {

class TeamsScriptTest : public kqtest::LaunchedAppTest {
protected:
    TeamsScriptTest() : LaunchedAppTest("teams") {}

    void TearDown() override {
        LaunchedAppTest::TearDown();
        KQShellScreens::reset();
    }
};

constexpr const char* kIndex = "/api/QueryGameData/getPlayerTeamsAndTeamRecordIndex";

TEST_F(TeamsScriptTest, ARefusedLoadKeepsTheChosenTeam) {
    // The sample user, whose chosen basketball team is 204 (not the one the
    // service picks without an id).
    KQUtility::setToken("SAMPLETOKEN90001");
    KQUtility::setUseId("90001");
    KQUtility::setLogined("1");
    platform::UserDefaults::standard().setString("homeTeam_Id_Basketball", "204");
    launch("basketball", {teams::registerScreens});
    const std::string again = "tap \"赛事\"\nwait 0.5\ntap \"球队\"\n";
    ASSERT_TRUE(run("chosen", "expect \"赛事\" WITHIN 10\ntap \"球队\"\nexpect \"钱江火箭篮球队\" WITHIN 10\n"));

    service->setAnswer(kIndex, {200, R"({"code":"1","message":"busy","data":{}})", "application/json", 0});
    ASSERT_TRUE(run("refused", again + "expect \"暂无球队\" WITHIN 10\nexpect-not \"钱江火箭篮球队\"\n"));

    service->clearAnswers();
    ASSERT_TRUE(run("back", again + "expect \"钱江火箭篮球队\" WITHIN 10\nexpect-not \"星光雷霆篮球队\"\nwait 1\n" +
                                shot("teams-tab-after-refusal")));
    auto sent = bodies(kIndex);
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& body : sent) EXPECT_EQ(body.value("teamId", ""), "204");
}

}  // namespace

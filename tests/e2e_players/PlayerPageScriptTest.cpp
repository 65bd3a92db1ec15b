// The player page driven by automation scripts in a headless window against
// the local service (real clock, the phone network over the real loader): the list of team 201 opened
// by id, a player's page, and the jersey-number change through the one-line
// input screen of the account screens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/KQAccountScreens.h"
#include "platform/core/Json.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "players/KQPlayersScreens.h"
#include "players/KQPlayersViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

// Opens the list of team 201 over the local service. The test's later check of "teamId" rests on
// the id given here.
class PlayerPageScriptTest : public kqtest::HostedAppTest {
protected:
    PlayerPageScriptTest() : HostedAppTest("players") {}

    void SetUp() override {
        HostedAppTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this one has to
        // stop by itself before it uses the navigation stack.
        if (HasFatalFailure()) return;
        players::registerScreens();
        account::registerScreens();  // the one-line input the number row opens

        // An empty screen is the root, so the list is a pushed screen with something below it.
        showInNavigation(std::make_shared<platform::ViewController>());
        navigation->pushViewController(KQPlayersViewController::initWithTeamId("201", "雷霆"), false);
    }

    void TearDown() override {
        HostedAppTest::TearDown();
        // The shell's screens are static and outlive the fixture; without the reset they would
        // carry over into the next test of the process.
        KQShellScreens::reset();
    }
};

// Two rounds of the same edit on one page: the first meets a canned refusal and must leave the old
// number, the second gets the service's own answer and must show the new one. The row is tapped at
// y 279, which is 25 below the 254 that the sum below comes to.
TEST_F(PlayerPageScriptTest, NumberChangeRefusedThenTakenAndTheListReloads) {
    // The number row of the page: 64 bar + 10 + 70 avatar + 10 + two rows of 50.
    const std::string numberRow = "tap 187,279\n";
    // A refusal in the body of the answer: its "message" is the text the script then expects on
    // the player's page.
    kqservice::LocalService::Answer taken;
    taken.body = R"({"code":"701","message":"该号码已被其他队员使用","data":null})";
    service->setAnswer("/api/QueryGameData/updatePlayerInfo", taken);
    // Two BACKSPACEs empty the field because the old number, 10, has two digits; a player with a
    // longer number would need more. The closing expect-not shows that the refused 23 was not put
    // on the page.
    ASSERT_TRUE(run("open",
                    "expect \"徐伟\" WITHIN 10\n"
                    "expect \"10号\"\n"
                    "tap \"徐伟\"\n"
                    "expect \"球员详情\" WITHIN 10\n" +
                        numberRow +
                        "expect \"完成\" WITHIN 10\n"
                        "wait 0.5\n"
                        "key BACKSPACE\nkey BACKSPACE\n"
                        "type \"23\"\n"
                        "tap \"完成\"\n"
                        "expect \"该号码已被其他队员使用\" WITHIN 10\n"
                        "expect \"球员详情\"\n"
                        "expect-not \"23\"\n"));
    // The refusal comes from the service, so the request must have gone out, once, with the typed
    // number.
    auto sent = bodies("/api/QueryGameData/updatePlayerInfo");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["teamId"], "201");
    EXPECT_EQ(sent[0]["playerNum"], "23");
    EXPECT_EQ(sent[0]["playerId"], "20102");

    // Without this the canned 701 would refuse the second round too.
    service->clearAnswers();
    // Opening the list has already asked for the members, so the count is taken now and compared
    // as a difference.
    const size_t listsBefore = service->requestsTo("/api/QueryGameData/getTeamPlayers").size();
    // The refused round left 10 in place, so two BACKSPACEs are right again. The tap at 22,42
    // leaves the player's page for the list.
    ASSERT_TRUE(run("change", "wait 2.5\n" + numberRow +
                                  "expect \"完成\" WITHIN 10\n"
                                  "wait 0.5\n"
                                  "key BACKSPACE\nkey BACKSPACE\n"
                                  "type \"23\"\n"
                                  "tap \"完成\"\n"
                                  "expect \"球员号码更新成功\" WITHIN 10\n"
                                  "expect \"23\"\n"
                                  "shot " +
                                  artefacts +
                                  "/player-number-changed.png\n"
                                  "wait 2\n"
                                  "tap 22,42\n"
                                  "expect-not \"球员详情\" WITHIN 10\n"
                                  "expect \"徐伟\" WITHIN 10\n"));
    // Exactly one more: a list that keeps its old rows fails here, and so does one that asks
    // twice.
    EXPECT_EQ(service->requestsTo("/api/QueryGameData/getTeamPlayers").size(), listsBefore + 1)
        << "the list asks for its members again after the change";
}

}  // namespace

// Pictures of the header in the states a game passes through and of the
// introduction page, kept under the build's artifacts/game_detail/ to be
// looked at; the test checks that they were drawn.

#include <gtest/gtest.h>

#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "platform/core/Files.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/ImageView.h"
#include "tests/game_detail/DetailTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using namespace detailtest;

namespace {

class DetailSnapshotTest : public DetailTest {};

TEST_F(DetailSnapshotTest, HeaderInStatesZeroTwoFourFiveAndTheIntroduction) {
    const std::string dir = kqtest::artifactsDir("game_detail");
    struct Case {
        const char* name;
        const char* code;
        const char* sport;
        const char* startTime;
        bool replay;
    };
    const Case cases[] = {
        {"header-state0", "1", "basketball", "2030-03-05 19:30:00", false},
        {"header-state2", "11", "basketball", "2016-04-07 19:30:00", false},
        {"header-state4", "21", "football", "2016-04-07 19:30:00", true},
        {"header-state5", "22", "basketball", "2016-04-07 19:30:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json g = game("70", c.code, c.sport);
        g["startTime"] = c.startTime;
        g["remark"] =
            "星光篮球馆的联赛，欢迎到场观战。两队上一次交手战成平局，本场双方都派出了最强阵容。"
            "场馆提供免费停车和淋浴间，比赛全程高清直播，赛后可以回看全场录像和精彩集锦。";
        g["stadiumInfo"] = {{"stadiumId", "101"},
                            {"stadiumName", "星光篮球馆"},
                            {"address", "杭州市西湖区文三路 88 号"},
                            {"receiverPhone", "0571-88881"},
                            {"businessList", {{{"businessType", "直播"}, {"isReady", 1}}}}};
        g["league"] = {{"leagueId", "301"},
                       {"leagueName", "杭州城市篮球联赛"},
                       {"gameType", "常规赛"},
                       {"startDate", "2026-11-01 00:00:00"},
                       {"endDate", "2027-01-31 00:00:00"},
                       {"gamesGoingCount", 1}};
        if (c.replay) g["playbackVideo"] = {{"id", 1}};
        answerGame(g);
        auto screen = open(g);
        const std::string file = dir + "/" + c.name + ".png";
        ASSERT_TRUE(writeViewPNG(*screen->bgImageView, file));
        EXPECT_TRUE(fileExists(file));
        if (std::string(c.code) == "1") {
            ASSERT_TRUE(screen->competitionIntroduceVC);
            const std::string page = dir + "/introduce.png";
            ASSERT_TRUE(writeViewPNG(*screen->view(), page));
            EXPECT_TRUE(fileExists(page));
        }
        nav->popViewControllerAnimated(false);
        settle();
    }
}

}  // namespace

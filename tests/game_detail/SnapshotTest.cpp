// Pictures of the header in the states a game passes through and of the
// introduction page, kept under the build's artifacts/game_detail/ to be
// looked at; the test checks that they were drawn.

#include <gtest/gtest.h>

#include <cmath>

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
        ASSERT_TRUE(writeViewPNG(*screen->header().bgImageView(), file));
        EXPECT_TRUE(fileExists(file));
        if (std::string(c.code) == "1") {
            ASSERT_TRUE(screen->tabs().competitionIntroduceVC());
            const std::string page = dir + "/introduce.png";
            ASSERT_TRUE(writeViewPNG(*screen->view(), page));
            EXPECT_TRUE(fileExists(page));
        }
        nav->popViewControllerAnimated(false);
        settle();
    }
}

// The sport strips at the bottom of the header (and of the my page) carry
// the centred texts and entries that stand on them ("进行中", "全场回放",
// the my page's "本地视频" between its two neighbours from 38 points in):
// between the ends, above the side line, only the strip's own tint.
TEST(SportStripTest, TheBandTheTextsStandOnHoldsNoLines) {
    for (const char* name : {"pic_bg_basketball", "pic_bg_football", "球场背景"}) {
        auto strip = Image::named(name);
        ASSERT_TRUE(strip) << name;
        const double s = strip->pixelWidth() / 375.0;
        const Color tint = strip->pixelColor(strip->pixelWidth() / 2, 0);
        int marked = 0;
        for (int y = 0; y < static_cast<int>(46 * s); ++y)
            for (int x = static_cast<int>(38 * s); x < static_cast<int>(337 * s); ++x) {
                const Color c = strip->pixelColor(x, y);
                marked += std::fabs(c.r - tint.r) + std::fabs(c.g - tint.g) + std::fabs(c.b - tint.b) +
                              std::fabs(c.a - tint.a) >
                          0.02;
            }
        EXPECT_EQ(marked, 0) << name;
    }
}

}  // namespace

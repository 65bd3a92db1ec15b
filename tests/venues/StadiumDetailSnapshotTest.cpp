// Pictures of the venue screen's three pages (the header open over the
// introduction, the videos list, the games list) and of the introduction
// with its hours open, kept under the build's artifacts/venues/.

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "tests/service/LocalService.h"
#include "tests/support/TestSupport.h"
#include "tests/venues/DetailTestSupport.h"
#include "widgets/JHeaderMenu.h"
#include "venues/KQStadiumDetailViewController.h"

using namespace platform;
using namespace venuestest;

namespace {

class StadiumDetailSnapshotTest : public DetailTest {};

TEST_F(StadiumDetailSnapshotTest, TheThreePages) {
    const std::string dir = kqtest::artifactsDir("venues");
    // The sample service's games of a venue, dated from today.
    auto text = readFile(kqtest::sourceDir() + "/tests/service/data/QueryGameData/getStadiumGames.json");
    ASSERT_TRUE(text);
    auto games = jsonParse(kqservice::LocalService::fillIn(*text, "http://127.0.0.1:9", wallNow()));
    ASSERT_TRUE(games);
    answer(kGames, *games);
    auto screen = open(detailVenue(true));
    advance(1);
    const std::string intro = dir + "/detail-introduce.png";
    ASSERT_TRUE(writeViewPNG(*screen->view(), intro));
    screen->stadiumIntroduceViewController->changeFrame();
    finishAnimations();
    screen->stadiumIntroduceViewController->mainScrollView->setContentOffset(Point(0, -150));
    ASSERT_TRUE(writeViewPNG(*screen->view(), dir + "/detail-introduce-open.png"));
    ASSERT_TRUE(tapView(*screen->headerMenu()->viewWithTag(JHeaderMenu::kButtonTagBase + 1)));
    finishAnimations();
    advance(1);
    ASSERT_TRUE(writeViewPNG(*screen->view(), dir + "/detail-videos.png"));
    ASSERT_TRUE(tapView(*screen->headerMenu()->viewWithTag(JHeaderMenu::kButtonTagBase + 2)));
    finishAnimations();
    ASSERT_TRUE(writeViewPNG(*screen->view(), dir + "/detail-games.png"));
    for (const char* name : {"detail-introduce", "detail-introduce-open", "detail-videos", "detail-games"})
        EXPECT_TRUE(fileExists(dir + "/" + name + ".png")) << name;
}

}  // namespace

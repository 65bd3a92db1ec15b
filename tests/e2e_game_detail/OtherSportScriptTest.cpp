// The page of a game of sport type "other" in the running application,
// against the local service: a finished game's time, description, clip strip,
// teams and venue; its videos page and back; the header shrinking as the page
// is dragged up and growing back; a live game's comment bar opening the
// discussion page. Driven by automation scripts from the games tab.

#include <gtest/gtest.h>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQPraiseBadge.h"
#include "game_detail/KQGameDetailScreens.h"
#include "game_detail/KQOtherCompetitionDetailViewController.h"
#include "game_detail/KQTouchScrollView.h"
#include "games/KQAllCompetitonViewController.h"
#include "games/KQBothCompetitionViewController.h"
#include "games/KQCommonCompetitionViewController.h"
#include "games/KQGamesScreens.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/Launch.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/AppDelegate.h"
#include "shell/KQNavigationViewController.h"
#include "shell/ShellLaunch.h"
#include "tests/service/LocalService.h"
#include "tests/e2e_game_detail/GameDetailAppTest.h"

using platform::RunLoop;
using Detail = KQCompetitionDetailViewController;

namespace {

class OtherSportScriptTest : public GameDetailAppTest {
protected:
    OtherSportScriptTest() : GameDetailAppTest("game_detail") {}

    void SetUp() override {
        GameDetailAppTest::SetUp();
        if (HasFatalFailure()) return;
        launch("other", [] {
            games::registerScreens();
            game_detail::registerScreens();
        });
    }
};

TEST_F(OtherSportScriptTest, AFinishedGamesPageItsClipsItsVideosPageAndTheShrinkingHeader) {
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 10\ntap \"已结束\"\n"));
    const std::string row = rowOf(true, "5009");
    ASSERT_FALSE(row.empty());
    ASSERT_TRUE(run("open", "tap " + row +
                                "\n"
                                "expect \"比赛时间：\" WITHIN 10\n"
                                "expect \"比赛简介\"\n"
                                "expect \"视频\"\n"
                                "expect \"3个\"\n"
                                "wait 1\n" +
                                shot("e2e-other-page")));
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    auto page = std::dynamic_pointer_cast<KQOtherCompetitionDetailViewController>(detail->tabs().otherCompetitionVC());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->videosArray().size(), 3u);
    EXPECT_EQ(detail->tabs().lastScrollView(), page->detailTableView());
    EXPECT_FALSE(detail->header().isHeaderSmall());

    // Dragging the page up shrinks the header to its bottom 64 points.
    ASSERT_TRUE(run("drag", "drag 187,600 187,200 0.5\nwait 1\n" + shot("e2e-other-page-small")));
    EXPECT_TRUE(detail->header().isHeaderSmall());
    EXPECT_LT(detail->header().bgImageView()->frame().y(), 0);
    EXPECT_GE(detail->header().bgImageView()->frame().y(), 64 - KQUtility::bgTopWHRatio());
    ASSERT_TRUE(run("drag-back", "drag 187,150 187,650 0.3\nwait 2\n"));
    EXPECT_FALSE(detail->header().isHeaderSmall());
    EXPECT_DOUBLE_EQ(detail->header().bgImageView()->frame().y(), 0);

    // The clip bar opens the videos page, whose back returns to the game.
    auto bar = page->matchVideoItem()->convertRect(platform::Rect(0, 0, 375, 30), nullptr);
    ASSERT_TRUE(run("videos", "tap 187," + std::to_string(static_cast<int>(bar.midY())) +
                                  "\n"
                                  "expect \"视频\"\n" +
                                  shot("e2e-other-videos") +
                                  "tap 27,42\n"
                                  "expect \"比赛时间：\" WITHIN 10\n"));
    EXPECT_EQ(shownDetail(), detail);
}

TEST_F(OtherSportScriptTest, ALiveGamesCommentBarOpensTheDiscussionPage) {
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 10\n"));
    const std::string row = rowOf(false, "5015");
    ASSERT_FALSE(row.empty());
    ASSERT_TRUE(run("open", "tap " + row +
                                "\n"
                                "expect \"我也来评论\" WITHIN 10\n"
                                "wait 1\n" +
                                shot("e2e-other-live")));
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    // The praise control sits above the comment bar.
    EXPECT_DOUBLE_EQ(detail->praiseBadge()->praiseView()->frame().y(), 667 - 165);
    ASSERT_TRUE(run("comment", "tap 187,642\n"));  // the bar's tap area
    // The tab row's page slides to the discussion.
    RunLoop::main().runUntil([&] { return detail->tabs().containerScrollView()->contentOffset().x == 375; }, 10);
    EXPECT_EQ(detail->tabs().currentPage(), 1);
    EXPECT_DOUBLE_EQ(detail->tabs().containerScrollView()->contentOffset().x, 375);
}

}  // namespace

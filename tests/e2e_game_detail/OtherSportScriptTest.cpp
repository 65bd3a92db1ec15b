// The page of a game of sport type "other" in the running application,
// against the local service: a finished game's time, description, clip strip,
// teams and venue; its videos page and back; the header shrinking as the page
// is dragged up and growing back; a live game's comment bar opening the
// discussion page. Driven by automation scripts from the games tab.

#include <gtest/gtest.h>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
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
#include "tests/support/EndToEnd.h"

using platform::RunLoop;
using Detail = KQCompetitionDetailViewController;

namespace {

class OtherSportScriptTest : public kqtest::HostedAppTest {
protected:
    OtherSportScriptTest() : HostedAppTest("game_detail") {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        platform::UserDefaults::standard().setString("launchedApp", "launchedApp");
        KQUtility::setCurrentSportType("other");
        games::registerScreens();
        game_detail::registerScreens();
        shell::registerLaunch();
        ASSERT_TRUE(platform::Launch::handler()(platform::Json::object()));
    }

    void TearDown() override {
        RunLoop::main().runFor(0.5);
        if (auto app = AppDelegate::shared()) app->applicationWillTerminate();
        AppDelegate::setShared(nullptr);
        platform::Application::shared().setDelegate(nullptr);
        HostedAppTest::TearDown();
    }

    std::shared_ptr<Detail> shownDetail() const {
        auto app = AppDelegate::shared();
        if (!app || !app->navigationController) return nullptr;
        return std::dynamic_pointer_cast<Detail>(app->navigationController->topViewController());
    }

    // The point of the row of game `gameId` in the games tab's list, brought to the top.
    std::string rowOf(bool finished, const std::string& gameId) {
        auto app = AppDelegate::shared();
        auto tab = app ? std::dynamic_pointer_cast<KQAllCompetitonViewController>(app->competitionViewController) : nullptr;
        auto page = tab ? tab->bothOtherCompVC : nullptr;
        auto list = page ? (finished ? page->finishedCompetitionVC : page->unFinishedCompetitionVC) : nullptr;
        if (!list || !list->tableView) return "";
        for (int more = 0; more < 3; ++more) {
            for (size_t s = 0; s < list->keysArray.size(); ++s) {
                const auto& rows = list->rowsDictionary[list->keysArray[s]];
                for (size_t r = 0; r < rows.size(); ++r) {
                    if (rows[r]->gameId() != gameId) continue;
                    platform::IndexPath ip(static_cast<int>(s), static_cast<int>(r));
                    list->tableView->scrollToRowAtIndexPath(ip, platform::TableViewScrollPosition::Top, false);
                    list->tableView->layoutIfNeeded();
                    auto cell = list->tableView->cellForRowAtIndexPath(ip);
                    if (!cell) return "";
                    auto rect = cell->convertRect(cell->bounds(), nullptr);
                    return std::to_string(static_cast<int>(rect.midX())) + "," +
                           std::to_string(static_cast<int>(rect.y() + 30));
                }
            }
            const size_t before = list->dataArray.size();
            list->loadMoreData();
            RunLoop::main().runUntil([&] { return list->dataArray.size() > before; }, 5);
        }
        return "";
    }
};

TEST_F(OtherSportScriptTest, AFinishedGamesPageItsClipsItsVideosPageAndTheShrinkingHeader) {
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 5\ntap \"已结束\"\nwait 2\n"));
    const std::string row = rowOf(true, "5009");
    ASSERT_FALSE(row.empty());
    ASSERT_TRUE(run("open", "tap " + row + "\n"
                            "expect \"比赛时间：\" WITHIN 5\n"
                            "expect \"比赛简介\"\n"
                            "expect \"视频\"\n"
                            "expect \"3个\"\n"
                            "wait 1\n" + shot("e2e-other-page")));
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    auto page = std::dynamic_pointer_cast<KQOtherCompetitionDetailViewController>(detail->otherCompetitionVC);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->videosArray.size(), 3u);
    EXPECT_EQ(detail->lastScrollView, page->detailTableView);
    EXPECT_FALSE(detail->isHeaderSmall);

    // Dragging the page up shrinks the header to its bottom 64 points.
    ASSERT_TRUE(run("drag", "drag 187,600 187,200 0.5\nwait 1\n" + shot("e2e-other-page-small")));
    EXPECT_TRUE(detail->isHeaderSmall);
    EXPECT_LT(detail->bgImageView->frame().y(), 0);
    EXPECT_GE(detail->bgImageView->frame().y(), 64 - KQUtility::bgTopWHRatio());
    ASSERT_TRUE(run("drag-back", "drag 187,150 187,650 0.3\nwait 2\n"));
    EXPECT_FALSE(detail->isHeaderSmall);
    EXPECT_DOUBLE_EQ(detail->bgImageView->frame().y(), 0);

    // The clip bar opens the videos page, whose back returns to the game.
    auto bar = page->matchVideoItem->convertRect(platform::Rect(0, 0, 375, 30), nullptr);
    ASSERT_TRUE(run("videos", "tap 187," + std::to_string(static_cast<int>(bar.midY())) + "\n"
                              "wait 1\n"
                              "expect \"视频\"\n" + shot("e2e-other-videos") + "tap 27,42\nwait 1\n"
                              "expect \"比赛时间：\" WITHIN 3\n"));
    EXPECT_EQ(shownDetail(), detail);
}

TEST_F(OtherSportScriptTest, ALiveGamesCommentBarOpensTheDiscussionPage) {
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 5\nwait 1\n"));
    const std::string row = rowOf(false, "5015");
    ASSERT_FALSE(row.empty());
    ASSERT_TRUE(run("open", "tap " + row + "\n"
                            "expect \"我也来评论\" WITHIN 5\n"
                            "wait 1\n" + shot("e2e-other-live")));
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    // The praise control sits above the comment bar.
    EXPECT_DOUBLE_EQ(detail->praiseView->frame().y(), 667 - 165);
    ASSERT_TRUE(run("comment", "tap 187,642\nwait 1\n"));  // the bar's tap area
    EXPECT_EQ(detail->currentPage, 1);
    EXPECT_DOUBLE_EQ(detail->containerScrollView->contentOffset().x, 375);
}

}  // namespace

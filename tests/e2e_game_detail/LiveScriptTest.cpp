// A live football game in the running application with the real live
// player, against the local service and its live stream: on Wi-Fi the video
// plays in the header without a tap and the bars hide after 3 s; full screen
// and back keep the event poller running; on mobile data the start button
// goes through the network gate with each setting. Driven by automation
// scripts from the games tab; pictures go to artifacts/game_detail/.

#include <gtest/gtest.h>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQGameDetailScreens.h"
#include "game_events/KQGameEventsScreens.h"
#include "games/KQAllCompetitonViewController.h"
#include "games/KQBothCompetitionViewController.h"
#include "games/KQCommonCompetitionViewController.h"
#include "games/KQGamesScreens.h"
#include "live/KQLiveScreens.h"
#include "live/KQMovieViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/Launch.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "playback/KQMovieSuperViewController.h"
#include "shell/AppDelegate.h"
#include "shell/KQLivePlayer.h"
#include "shell/KQNavigationViewController.h"
#include "shell/ShellLaunch.h"
#include "tests/service/LocalService.h"
#include "tests/e2e_game_detail/GameDetailAppTest.h"

using platform::RunLoop;
using Detail = KQCompetitionDetailViewController;

namespace {

class LiveScriptTest : public GameDetailAppTest {
protected:
    LiveScriptTest() : GameDetailAppTest("game_detail", true) {}

    void SetUp() override {
        GameDetailAppTest::SetUp();
        if (HasFatalFailure()) return;
        launch("football", [] {
            games::registerScreens();
            game_detail::registerScreens();
            game_events::registerScreens();
            live::registerScreens();
        });
    }

    void TearDown() override {
        if (auto d = shownDetail()) d->removeMoviePlayer();
        platform::Reachability::forceStatus(std::nullopt);
        KQUtility::setShouldOrientationAll(false);
        GameDetailAppTest::TearDown();
    }

    // The point of the live football game's row (5012).
    std::string liveRow() { return rowOf(false, "5012"); }

    size_t polls() const {
        size_t n = 0;
        for (const char* path : {"/api/QueryGameData/getFootballEventDescrips", "/api/QueryGameData/getAppGameEventDescrips"})
            n += service->requestsTo(path).size();
        return n;
    }
};

TEST_F(LiveScriptTest, OnWifiTheVideoPlaysAtOnceAndFullScreenAndBackKeepThePollerRunning) {
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 5\nwait 1\n"));
    const std::string row = liveRow();
    ASSERT_FALSE(row.empty());
    ASSERT_TRUE(run("open", "tap " + row + "\nexpect \"进行中\" WITHIN 5\nwait 1\n"));
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    auto* player = dynamic_cast<KQLivePlayer*>(detail->movie.get());
    ASSERT_TRUE(player) << "the video plays without a tap";
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(detail->isVideoPause);
    EXPECT_EQ(detail->movie->view()->superview(), detail->view());
    ASSERT_TRUE(run("bars", "wait 3\n" + shot("e2e-live-header")));
    EXPECT_TRUE(detail->navigationBar->isHidden());
    EXPECT_TRUE(detail->maxButton->isHidden());

    // A tap on the picture shows the bars; the full-screen button.
    ASSERT_TRUE(run("full", "tap 187,100\nwait 0.3\ntap 351,184\nwait 2\n" + shot("e2e-live-full-screen")));
    auto app = AppDelegate::shared();
    ASSERT_TRUE(std::dynamic_pointer_cast<KQMovieSuperViewController>(app->navigationController->presentedViewController()));
    EXPECT_TRUE(detail->willFullScreen);
    EXPECT_TRUE(player->isFullScreen());
    const size_t before = polls();
    ASSERT_TRUE(run("polling", "wait 7\n"));
    EXPECT_GT(polls(), before) << "the poller runs in full screen";

    auto* movie = dynamic_cast<KQMovieViewController*>(detail->movie.get());
    ASSERT_TRUE(movie && movie->backToHalfScreenButton);
    movie->backToHalfScreenButton->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_TRUE(run("back", "wait 2\n" + shot("e2e-live-back")));
    EXPECT_FALSE(detail->willFullScreen);
    EXPECT_FALSE(app->navigationController->presentedViewController());
    EXPECT_EQ(detail->movie->view()->superview(), detail->view());
    const size_t after = polls();
    ASSERT_TRUE(run("polling-after", "wait 7\n"));
    EXPECT_GT(polls(), after);
}

TEST_F(LiveScriptTest, OnMobileDataTheStartButtonAsksOrRefusesByTheSetting) {
    platform::Reachability::forceStatus(1);
    ASSERT_TRUE(run("tab", "expect \"未结束\" WITHIN 5\nwait 1\n"));
    const std::string row = liveRow();
    ASSERT_FALSE(row.empty());
    ASSERT_TRUE(run("open", "tap " + row + "\nexpect \"进行中\" WITHIN 5\nwait 1\n"));
    auto detail = shownDetail();
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->movie) << "not on Wi-Fi: the start button waits";

    platform::UserDefaults::standard().setString("user_netState_key", "KQ_Allow_Wifi_PlayVideo");
    ASSERT_TRUE(run("refused", "tap 187,146\n"
                               "expect \"已设置非WIFI网络，不允许播放视频！如需更改请进入我的的设置中进修改！\" WITHIN 2\n"
                               "tap \"知道了\"\nwait 0.5\n"));
    EXPECT_FALSE(detail->movie);
    EXPECT_TRUE(detail->isVideoPause);

    platform::UserDefaults::standard().setString("user_netState_key", "");
    ASSERT_TRUE(run("asked", "tap 187,146\nexpect \"是否观看\" WITHIN 2\ntap \"确定\"\nwait 2\n" + shot("e2e-live-mobile-data")));
    auto* player = dynamic_cast<KQLivePlayer*>(detail->movie.get());
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(detail->isVideoPause);
}

}  // namespace

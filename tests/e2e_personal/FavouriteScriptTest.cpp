// The favourites screen in the running application (headless window, real
// clock) against the local service, opened from a test host over the tabs
// for a signed-in user: every kind's page with the service's favourites,
// edit mode, removing the only league (the removal sent with "bizType" the
// number 5) and the empty leagues page while the button still reads "完成".

#include <gtest/gtest.h>

#include "foundation/KQUtility.h"
#include "personal/KQAllCollectViewController.h"
#include "personal/KQPersonalScreens.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/Launch.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "shell/AppDelegate.h"
#include "shell/KQShellScreens.h"
#include "shell/KQTabBarController.h"
#include "shell/ShellLaunch.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"

using platform::Json;
using platform::RunLoop;

namespace {

class FavouriteScriptTest : public kqtest::HostedAppTest {
protected:
    FavouriteScriptTest() : HostedAppTest("personal") {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        platform::UserDefaults::standard().setString("launchedApp", "launchedApp");
        KQUtility::setLogined("1");
        KQUtility::setUseId("90001");
        KQUtility::setToken("SAMPLETOKEN90001");
        KQUtility::setCurrentSportType("basketball");
        personal::registerScreens();
        shell::registerLaunch();
        ASSERT_TRUE(platform::Launch::handler()(Json::object()));
        RunLoop::main().runFor(0.5);
    }
    void TearDown() override {
        favourites.reset();
        RunLoop::main().runFor(0.3);
        if (auto app = AppDelegate::shared()) app->applicationWillTerminate();
        AppDelegate::setShared(nullptr);
        platform::Application::shared().setDelegate(nullptr);
        HostedAppTest::TearDown();
        KQShellScreens::reset();
    }
    // The test host: the favourites screen in a stack over the tabs, as the
    // personal tab's favourites button pushes it.
    void openFavourites() {
        favourites = KQAllCollectViewController::init();
        auto nav = platform::NavigationController::withRoot(favourites);
        nav->setNavigationBarHidden(true);
        AppDelegate::shared()->tabBarController->presentViewController(nav, false);
        RunLoop::main().runFor(0.3);
    }
    std::vector<Json> bodies(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& r : service->requestsTo(path)) {
            auto e = platform::jsonParse(r.body);
            out.push_back(e && e->contains("body") ? (*e)["body"] : Json());
        }
        return out;
    }

    std::shared_ptr<KQAllCollectViewController> favourites;
};

TEST_F(FavouriteScriptTest, EveryKindThenEditAndRemoveTheOnlyLeague) {
    openFavourites();
    ASSERT_TRUE(run("every kind", "expect \"我的收藏\" WITHIN 5\n"
                                  "expect \"飓风\" WITHIN 5\n"
                                  "expect \"火箭\"\n"
                                  "expect \"编辑\" WITHIN 3\n"
                                  "wait 1\n" +
                                      shot("favourites-games") +
                                      "tap \"联赛\"\n"
                                      "expect \"杭州城市篮球联赛 (常规赛)\" WITHIN 5\n"
                                      "wait 1\n" +
                                      shot("favourites-leagues") +
                                      "tap \"视频\"\n"
                                      "expect \"精彩集锦 1\" WITHIN 5\n"
                                      "wait 1\n" +
                                      shot("favourites-videos") +
                                      "tap \"球队\"\n"
                                      "expect \"星光雷霆篮球队\" WITHIN 5\n"
                                      "expect \"西湖联足球队\"\n"
                                      "wait 1\n" +
                                      shot("favourites-teams") +
                                      "tap \"场馆\"\n"
                                      "expect \"星光篮球馆\" WITHIN 5\n"
                                      "expect \"西湖足球公园\"\n"
                                      "wait 1\n" +
                                      shot("favourites-venues")));
    for (const char* method : {"getFavouriteGames", "getFavouriteLeagues", "getFavouriteClips", "getFavouriteTeams",
                               "getFavouriteStadiums"}) {
        SCOPED_TRACE(method);
        auto sent = bodies(std::string("/api/Favourite/") + method);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["userId"], "90001");
        EXPECT_EQ(sent[0]["pageIndex"], "1");
        EXPECT_EQ(sent[0]["sportType"], "basketball");
    }
    ASSERT_TRUE(run("remove the league", "tap \"联赛\"\n"
                                         "expect \"杭州城市篮球联赛 (常规赛)\" WITHIN 3\n"
                                         "tap \"编辑\"\n"
                                         "expect \"完成\" WITHIN 2\n"
                                         "wait 0.5\n" +
                                             shot("favourites-edit") +
                                             // The delete button uncovered at the row's left edge.
                                             "tap 30,165\n"
                                             "expect \"您还没有收藏任何联赛\" WITHIN 5\n"
                                             "expect \"完成\"\n"
                                             "expect-not \"杭州城市篮球联赛 (常规赛)\"\n"
                                             "wait 0.5\n" +
                                             shot("favourites-league-removed") +
                                             "tap \"完成\"\n"
                                             "expect \"编辑\" WITHIN 2\n"));
    auto removed = bodies("/api/Favourite/removeBizFavorite");
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]["bizId"], "301");
    EXPECT_EQ(removed[0]["bizType"], 5);
    EXPECT_EQ(removed[0]["userId"], "90001");
    EXPECT_TRUE(removed[0]["clientId"].is_string());
}

}  // namespace

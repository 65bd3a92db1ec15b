// The discovery tab in the running application, driven by automation
// scripts against the local service (headless host, real clock). Between two
// scripts a test does what another screen does meanwhile: the personal tab's
// sport chooser changes the sport, the phone leaves Wi-Fi.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "discovery/KQAllSearchViewController.h"
#include "discovery/KQDiscoveryScreens.h"
#include "discovery/KQFindViewController.h"
#include "foundation/KQUtility.h"
#include "games/KQGamesScreens.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/Launch.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "replay/KQReplayScreens.h"
#include "shell/AppDelegate.h"
#include "shell/ShellLaunch.h"
#include "teams/KQTeamsScreens.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PhoneNetwork.h"
#include "tests/support/TestSupport.h"
#include "venues/KQVenuesScreens.h"

using platform::Json;
using platform::RunLoop;

namespace {

// The application runs inside the test process here, so a test can mix script steps with direct
// calls. launch() builds the app, run() plays a script, and in between the test changes shared
// state such as the sport or the network status, or reads the controllers through tab(),
// topScreen() and presented(). Defaults, settings, the forced network status and the app delegate
// belong to the process, so TearDown has to undo what a test leaves behind.
class DiscoveryScriptTest : public kqtest::HostedAppTest {
protected:
    DiscoveryScriptTest() : HostedAppTest("discovery") {}

    void SetUp() override {
        HostedAppTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function. Without this check the
        // lines below would go on and use a service that may not be there.
        if (HasFatalFailure()) return;
        auto& defaults = platform::UserDefaults::standard();
        defaults.setString("launchedApp", "launchedApp");
        defaults.setInteger("user_selectedCityId_key", 330100);
        platform::Settings::shared().set("location.servicesEnabled", false);
        platform::Settings::shared().set("discovery.forumUrl", service->host() + "/static/bbs/63");
    }

    // The order matters: requests finish while the app still exists, then the app terminates and
    // its shared pointers are dropped, and the base class comes last, because `network` is still
    // needed here.
    void TearDown() override {
        // Lifts the status a test forced, which would otherwise hold for the next test in the same
        // process.
        platform::Reachability::forceStatus(std::nullopt);
        // Runs the main loop for at most 5 s so that late answers still find their screens. The
        // result is ignored: a timeout doesn't fail the test.
        RunLoop::main().runUntil([this] { return network->allFinished(); }, 5);
        if (auto app = AppDelegate::shared()) app->applicationWillTerminate();
        AppDelegate::setShared(nullptr);
        platform::Application::shared().setDelegate(nullptr);
        // The two settings made in SetUp are overwritten with null.
        for (const char* key : {"location.servicesEnabled", "discovery.forumUrl"})
            platform::Settings::shared().set(key, Json());
        HostedAppTest::TearDown();
    }

    // The sport is set first, so the app is built with it. The screens and the launch are
    // registered before the handler is called, since the handler is there only after registration
    // and its start may need the screens.
    void launch(const std::string& sport) {
        KQUtility::setCurrentSportType(sport);
        games::registerScreens();
        replay::registerScreens();
        venues::registerScreens();
        teams::registerScreens();
        discovery::registerScreens();
        shell::registerLaunch();
        ASSERT_TRUE(platform::Launch::handler());
        ASSERT_TRUE(platform::Launch::handler()(Json::object()));
    }

    // Null when there is no app or the tab holds another class, so tests assert it once before
    // they read through it.
    std::shared_ptr<KQFindViewController> tab() const {
        auto app = AppDelegate::shared();
        return app ? std::dynamic_pointer_cast<KQFindViewController>(app->findViewController) : nullptr;
    }
    std::shared_ptr<platform::ViewController> topScreen() const {
        auto app = AppDelegate::shared();
        return app && app->navigationController ? app->navigationController->topViewController() : nullptr;
    }
    // Null when nothing is presented, which is how a test sees that no player opened.
    std::shared_ptr<platform::ViewController> presented() const {
        auto app = AppDelegate::shared();
        return app && app->navigationController ? app->navigationController->presentedViewController() : nullptr;
    }
    // A request without a readable "body" gives a null entry, so the size remains the number of
    // requests.
    std::vector<Json> bodies(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& r : service->requestsTo(path)) {
            auto e = platform::jsonParse(r.body);
            out.push_back(e && e->contains("body") ? (*e)["body"] : Json());
        }
        return out;
    }
};

// Page numbers are followed through two changes of sport. In basketball the pages are teams 0,
// venues 1, chart 2 and forum 3; in "other" the teams page is gone and the rest move down by one.
// Each change is made while the games tab is showing, so the discovery tab has to take it up when
// it is opened again.
TEST_F(DiscoveryScriptTest, SportOtherShiftsThePagesAndTheSearchIgnoresLeaguesAndTeams) {
    launch("basketball");
    ASSERT_TRUE(run("forum",
                    "expect \"赛事\" WITHIN 10\n"
                    "tap \"发现\"\n"
                    "expect \"论坛\" WITHIN 10\n"
                    "tap \"论坛\"\n"
                    "expect \"约球、找队友、约比赛\" WITHIN 10\n"
                    "tap \"赛事\"\n"
                    "expect \"未结束\" WITHIN 10\n"));
    ASSERT_TRUE(tab());
    EXPECT_EQ(tab()->currentIndex(), 3);

    // The personal tab's chooser picks "other": no teams page, the forum
    // stays current at its new place.
    KQUtility::setCurrentSportType("other");
    ASSERT_TRUE(run("other",
                    "tap \"发现\"\n"
                    "expect \"约球、找队友、约比赛\" WITHIN 10\n" +
                        shot("find-other-forum")));
    // Still the forum: 3 became 2 because the teams page before it is gone. Keeping the old number
    // would point past the three pages left.
    EXPECT_EQ(tab()->currentIndex(), 2);
    EXPECT_EQ(tab()->titleArray(), (std::vector<std::string>{"场馆", "视频榜", "论坛"}));
    EXPECT_TRUE(tab()->searchButton()->isHidden());

    // The venue page searches venues; leagues and teams of the answer are
    // left out for "other".
    ASSERT_TRUE(run("search",
                    "tap \"场馆\"\n"
                    // The venue page's city button comes with the page, and
                    // the search button with it.
                    "expect \"杭州\" WITHIN 10\n"
                    "tap 348,42\n"
                    "expect \"请输入完整关键词\" WITHIN 10\n"
                    "type \"朝阳\"\n"
                    "key RETURN\n"
                    "expect \"视频\" WITHIN 10\n"
                    "expect-not \"联赛\"\n"
                    "wait 0.5\n" +
                        shot("search-other")));
    auto search = std::dynamic_pointer_cast<KQAllSearchViewController>(topScreen());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->entryType(), 4);
    // The five kinds keep their fixed order, with "联赛" and "球队" taken out.
    EXPECT_EQ(search->headMenuTitleArray, (std::vector<std::string>{"比赛", "视频", "场馆"}));
    // A search begun on the venue page opens on the venues' tab, the last of the three here.
    EXPECT_EQ(search->currentIndex(), 2);
    auto index = bodies("/api/Search/searchIndex");
    ASSERT_EQ(index.size(), 1u);
    // The sport is sent as it stands, so leagues and teams are dropped by the app and not by
    // leaving the sport out.
    EXPECT_EQ(index[0]["sportType"], "other");

    // Back in basketball the teams page returns before the venue page.
    ASSERT_TRUE(run("back",
                    "tap \"取消\"\n"
                    "expect \"视频榜\" WITHIN 10\n"
                    "tap \"赛事\"\n"
                    "expect \"未结束\" WITHIN 10\n"));
    KQUtility::setCurrentSportType("basketball");
    ASSERT_TRUE(run("basketball",
                    "tap \"发现\"\n"
                    "expect \"视频榜\" WITHIN 10\n"));
    // The venue page stays current and moves from 0 to 1, as the teams page takes the first place
    // again.
    EXPECT_EQ(tab()->currentIndex(), 1);
    EXPECT_EQ(tab()->titleArray().size(), 4u);
}

// The same tap on the same entry is made twice, and only the network status differs, so the gate
// alone decides the outcome. Both states are checked by whether a screen is presented.
TEST_F(DiscoveryScriptTest, AChartEntryPlaysThroughTheGate) {
    launch("basketball");
    // The stored choice that allows playing on Wi-Fi only; it has to be in place before the first
    // tap.
    platform::UserDefaults::standard().setString("user_netState_key", "KQ_Allow_Wifi_PlayVideo");
    ASSERT_TRUE(run("chart",
                    "expect \"赛事\" WITHIN 10\n"
                    "tap \"发现\"\n"
                    "expect \"视频榜\" WITHIN 10\n"
                    "tap \"视频榜\"\n"
                    "expect \"精彩集锦\" WITHIN 10\n"));
    // On mobile data with playing allowed on Wi-Fi only: refused.
    platform::Reachability::forceStatus(1);
    // The first entry's picture.
    ASSERT_TRUE(run("refused",
                    "tap 97,168\n"
                    "expect \"已设置非WIFI网络\" WITHIN 10\n"
                    "tap \"知道了\"\n"
                    "wait 0.5\n"));
    // The refusal has been dismissed and given half a second to leave, so anything still presented
    // would be a player.
    EXPECT_FALSE(presented());
    // On Wi-Fi it plays.
    platform::Reachability::forceStatus(2);
    ASSERT_TRUE(run("plays",
                    "tap 97,168\n"
                    "expect \"超清\" WITHIN 10\n"));
    EXPECT_TRUE(presented());
}

}  // namespace

// The shell against the local service, over the network loader: a first
// launch shows the guidance and records it; a second launch shows the four
// tabs, and the start-up requests leave in their order, each in its envelope
// with the three fixed headers.

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/KQGuidanceViewController.h"
#include "shell/KQNavigationViewController.h"
#include "shell/KQTabBarController.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PhoneNetwork.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;
using platform::UserDefaults;

namespace {

// Plays two launches of the program inside one test process. startProcess builds an AppDelegate
// and sends it through its launch call; endProcess lets the requests finish, stores the defaults,
// clears the run loop and reads the defaults back, so the next launch starts from what was stored.
// Time passes only as the tests drive RunLoop::main(). Two records are compared: the loader's, for
// the order in which requests leave, and the service's, for what arrived. Both span launches until
// they are cleared.
class ShellEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        service = kqtest::startService();
        ASSERT_TRUE(service);
        // The service's addresses are known only once it has started, and they must be set before
        // startProcess, whose launch already sends requests.
        platform::Settings::shared().set("api.base", service->baseUrl());
        platform::Settings::shared().set("log.base", service->logBaseUrl());
        loader = std::make_shared<kqtest::PhoneNetwork>();
        platform::URLLoader::setShared(loader);
        platform::Reachability::forceStatus(2);
    }
    void TearDown() override {
        // Comes first because it still waits on the loader and lets the app terminate; only then
        // are the loader and the service taken away.
        endProcess();
        platform::URLLoader::setShared(nullptr);
        platform::Reachability::forceStatus(std::nullopt);
        service->stop();
    }
    std::shared_ptr<AppDelegate> startProcess() {
        auto app = std::make_shared<AppDelegate>();
        // Registered as shared so that endProcess can find it and tell it to terminate.
        AppDelegate::setShared(app);
        app->didFinishLaunchingWithOptions(nullptr);
        RunLoop::main().runFor(0);
        return app;
    }
    // The end of a process: what was stored is on disk, memory is gone.
    void endProcess() {
        // Waits 10 s at most and goes on either way, so a hung request cannot block the teardown.
        RunLoop::main().runUntil([this] { return loader->allFinished(); }, 10);
        // There may be no app here, as when a test stops between its own endProcess and the next
        // launch.
        if (auto app = AppDelegate::shared()) app->applicationWillTerminate();
        AppDelegate::setShared(nullptr);
        // Must come before the reloads below, which replace the values in memory with the stored
        // ones; unsaved changes would be lost.
        UserDefaults::standard().synchronize();
        UserDefaults::secure().synchronize();
        RunLoop::main().reset();
        UserDefaults::standard().reload();
        UserDefaults::secure().reload();
    }

    std::unique_ptr<kqservice::LocalService> service;
    std::shared_ptr<kqtest::PhoneNetwork> loader;  // the requests in the order they leave
};

TEST_F(ShellEndToEndTest, GuidanceOnTheFirstLaunchThenTheFourTabsAndTheStartUpRequests) {
    // First launch.
    {
        auto app = startProcess();
        ASSERT_TRUE(app->window);
        EXPECT_TRUE(std::dynamic_pointer_cast<KQGuidanceViewController>(app->window->rootViewController()));
        EXPECT_EQ(UserDefaults::standard().string("launchedApp"), "launchedApp");
        // The block ends here so that this test's own reference to the app is gone before
        // endProcess lets go of the shared one.
        EXPECT_FALSE(app->tabBarController);
    }
    endProcess();
    // The same check as before, but now after a reload, so it proves the mark was stored and not
    // just held in memory.
    EXPECT_EQ(UserDefaults::standard().string("launchedApp"), "launchedApp");

    // Second launch, with a stored session.
    UserDefaults::secure().setString("TOKEN", "e2e-token");
    UserDefaults::standard().setString("USERID", "42");
    // Without clearing both records, the first launch's requests would lead the order compared
    // below and be found by requestsTo.
    loader->clear();
    service->clearRequests();
    auto app = startProcess();
    auto stack = std::dynamic_pointer_cast<KQNavigationViewController>(app->window->rootViewController());
    ASSERT_TRUE(stack);
    ASSERT_TRUE(app->tabBarController);
    // The tab items' widths checked below need a finished layout.
    app->window->layoutIfNeeded();
    std::vector<std::string> titles;
    for (const auto& item : app->tabBarController->tabBar()->items()) {
        titles.push_back(item->title);
        EXPECT_FALSE(item->isHidden());
        EXPECT_GT(item->frame().width(), 0);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"赛事", "球队", "发现", "我的"}));
    EXPECT_FALSE(app->tabBarController->tabBar()->isHidden());

    const std::vector<std::string> startUp = {
        "Config/getConfig",        "BaseData/getUsefullCityList", "BaseData/getAllProCtiyCountys",
        "Auth/validateToken",      "my/getMyLatestVideo",         "my/getPlayerGamesDataReddot",
        "my/getPlayerGamesReddot", "Push/getMyUnreadMsgCount"};
    auto sent = loader->paths(service->baseUrl());
    // Guards the range taken on the next line. Only the first eight requests are compared, so
    // others may follow them.
    ASSERT_GE(sent.size(), startUp.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<long>(startUp.size())), startUp);

    RunLoop::main().runUntil([this] { return loader->allFinished(); }, 10);
    size_t before = loader->started().size();
    // Together with the 0.1 s below this brackets the 2 s delay: no event types request may start
    // by 1.9 s, and all three must have left by 2.0 s.
    RunLoop::main().advance(1.9);
    for (size_t i = before; i < loader->started().size(); ++i)
        EXPECT_EQ(loader->started()[i].url.find("getGameEventTypes"), std::string::npos);
    RunLoop::main().advance(0.1);
    auto all = loader->paths(service->baseUrl());
    EXPECT_EQ(std::count(all.begin(), all.end(), "QueryGameData/getGameEventTypes"), 3);
    // Having left the loader is not yet having arrived; the service's record is read only after
    // the requests finish.
    RunLoop::main().runUntil([this] { return loader->allFinished(); }, 10);

    // What the service received: every start-up request, enveloped.
    std::vector<std::string> expected = startUp;
    expected.insert(expected.end(), 3, "QueryGameData/getGameEventTypes");
    for (const std::string& path : expected) {
        SCOPED_TRACE(path);
        // The loader's paths are relative to the API base, while the service records them with the
        // leading "/api/".
        auto received = service->requestsTo("/api/" + path);
        ASSERT_FALSE(received.empty());
        const auto& r = received.front();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.header("AppID"), "1000000");
        EXPECT_EQ(r.header("AppVersion"), "0.1.85004913");
        EXPECT_FALSE(r.header("AccessToken").empty());
        auto envelope = platform::jsonParse(r.body);
        ASSERT_TRUE(envelope && envelope->is_object());
        ASSERT_TRUE((*envelope)["head"].is_object());
        // An exact count: a field added to or dropped from the head fails here, even if the named
        // ones are right.
        EXPECT_EQ((*envelope)["head"].size(), 11u);
        EXPECT_EQ((*envelope)["head"]["platformId"], "IOS");
        EXPECT_FALSE(platform::jsonText((*envelope)["head"], "serviceId").empty());
        EXPECT_TRUE((*envelope)["body"].is_object());
    }
    auto token = service->requestsTo("/api/Auth/validateToken");
    // front() has an element here because the loop above already required a request to this path.
    EXPECT_EQ(platform::jsonParse(token.front().body)->at("body")["token"], "e2e-token");
}

}  // namespace

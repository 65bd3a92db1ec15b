/*
 * Gives each players test a fresh set of process-wide state and takes it down again, so settings,
 * loader, run loop and screen slots start anew. SetUp ends with an empty root screen on the
 * navigation stack. A test then pushes a screen, which settles the clock and the layout, and reads
 * what came out through top() or bodies().
 */
#include "tests/players/PlayersScreenTest.h"

#include "foundation/KQUtilityState.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "players/KQPlayersScreens.h"
#include "shell/KQShellScreens.h"
#include "tests/support/TestSupport.h"

using namespace platform;

void PlayersScreenTest::SetUp() {
    kqtest::resetState();
    kqstate::resetAllMemory();
    Settings::shared().set("api.base", kqtest::kApiBase);
    loader = std::make_shared<TableURLLoader>();
    URLLoader::setShared(loader);
    Reachability::forceStatus(2);
    // The slots are emptied before players::registerScreens() fills them; the other way round the
    // registration would be lost.
    KQShellScreens::reset();
    Application::shared().reset();
    players::registerScreens();
    window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    root = std::make_shared<ViewController>();
    navigation = std::make_shared<NavigationController>(root);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    settle();
}

void PlayersScreenTest::TearDown() {
    for (const auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    AnimationClock::finishAll();
    navigation.reset();
    root.reset();
    window.reset();
    Application::shared().reset();
    RunLoop::main().reset();
    Reachability::forceStatus(std::nullopt);
    KQShellScreens::reset();
    URLLoader::setShared(nullptr);
    kqstate::resetAllMemory();
    kqtest::resetState();
}

void PlayersScreenTest::settle(double seconds) {
    RunLoop::main().advance(seconds);
    AnimationClock::finishAll();
    // Completions of the finished animations may post work for the current moment; advancing by
    // zero runs it before the layout.
    RunLoop::main().advance(0);
    window->layoutIfNeeded();
}

void PlayersScreenTest::push(const std::shared_ptr<ViewController>& screen) {
    navigation->pushViewController(screen, false);
    settle();
}

std::shared_ptr<ViewController> PlayersScreenTest::top() const { return navigation->viewControllers().back(); }

std::vector<Json> PlayersScreenTest::bodies(const std::string& path) const {
    std::vector<Json> out;
    for (const auto& r : loader->requestsTo(std::string(kqtest::kApiBase) + path)) {
        // A body that does not parse, or has no "body", still adds a null entry, so the size of
        // the result equals the number of requests.
        auto parsed = jsonParse(std::string(r.body.begin(), r.body.end()));
        out.push_back(parsed && parsed->contains("body") ? (*parsed)["body"] : Json());
    }
    return out;
}

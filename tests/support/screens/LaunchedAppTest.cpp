/*
 * Starts the real application inside a test process and ends it again. SetUp stores the launch
 * mark before launch() registers the screens and calls the shell's launch handler; tests then
 * reach the screens through the shared AppDelegate, which TearDown clears.
 */
#include "tests/support/screens/LaunchedAppTest.h"

#include "foundation/KQUtility.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/Launch.h"
#include "platform/ui/Application.h"
#include "shell/AppDelegate.h"
#include "shell/KQNavigationViewController.h"
#include "shell/ShellLaunch.h"
#include "tests/support/PhoneNetwork.h"

namespace kqtest {

void LaunchedAppTest::SetUp() {
    HostedAppTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // again here.
    if (HasFatalFailure()) return;
    platform::UserDefaults::standard().setString("launchedApp", "launchedApp");
}

void LaunchedAppTest::TearDown() {
    // The half second comes first so that work still scheduled can send its requests before the
    // wait for answers, which lasts at most five seconds.
    platform::RunLoop::main().runFor(0.5);
    if (network) platform::RunLoop::main().runUntil([this] { return network->allFinished(); }, 5);
    if (auto app = AppDelegate::shared()) app->applicationWillTerminate();
    AppDelegate::setShared(nullptr);
    platform::Application::shared().setDelegate(nullptr);
    HostedAppTest::TearDown();
}

void LaunchedAppTest::launch(const std::string& sport, std::initializer_list<void (*)()> registerScreens) {
    KQUtility::setCurrentSportType(sport);
    for (auto registrar : registerScreens) registrar();
    shell::registerLaunch();
    ASSERT_TRUE(platform::Launch::handler());
    ASSERT_TRUE(platform::Launch::handler()(platform::Json::object()));
}

void LaunchedAppTest::settle(double seconds) {
    if (network) platform::RunLoop::main().runUntil([this] { return network->allFinished(); }, seconds);
}

std::shared_ptr<platform::ViewController> LaunchedAppTest::topScreen() const {
    auto app = AppDelegate::shared();
    if (!app || !app->navigationController) return nullptr;
    return app->navigationController->topViewController();
}

std::shared_ptr<platform::ViewController> LaunchedAppTest::competitionTab() const {
    auto app = AppDelegate::shared();
    return app ? app->competitionViewController : nullptr;
}

}  // namespace kqtest

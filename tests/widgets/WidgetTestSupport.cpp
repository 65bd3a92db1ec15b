/*
 * Gives each widget test a key window of 375 by 667 points with a white host view filling it. The
 * shared state is cleared both before and after a test, so neither a preceding test nor this one
 * leaks into the next. Snapshots and taps work on that same view tree.
 */
#include "tests/widgets/WidgetTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/Files.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Animation.h"
#include "widgets/WZAlertViewStack.h"
#include "tests/support/Taps.h"

using namespace platform;

namespace widgettest {

void WidgetTest::SetUp() {
    kqtest::resetState();
    Settings::shared().clear();
    Application::shared().reset();
    WZAlertViewStack::sharedInstance().reset();
    window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    host = std::make_shared<View>(Rect(0, 0, 375, 667));
    host->setBackgroundColor(Color::white());
    window->addSubview(host);
    window->makeKeyAndVisible();
    // Work posted during the set-up runs now, before the test body starts.
    settle();
}

void WidgetTest::TearDown() {
    // Running animations end first, while the window and host they may touch still exist.
    AnimationClock::finishAll();
    WZAlertViewStack::sharedInstance().reset();
    if (host) host->removeFromSuperview();
    window.reset();
    host.reset();
    Application::shared().reset();
    Settings::shared().clear();
    kqtest::resetState();
}

std::string writeSnapshot(const std::shared_ptr<View>& view, const std::string& name) {
    std::string path = kqtest::artifactsDir("widgets") + "/" + name + ".png";
    // Animations still running are drawn at their end.
    AnimationClock::finishAll();
    // An empty string tells the caller that the PNG could not be written.
    return writeViewPNG(*view, path, 2) ? path : std::string();
}

::testing::AssertionResult WidgetTest::tapHost(Point p) {
    return kqtest::tapReaches(*window, host->convertPoint(p, nullptr), *host);
}

}  // namespace widgettest

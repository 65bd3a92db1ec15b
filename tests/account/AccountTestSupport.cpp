#include "tests/account/AccountTestSupport.h"

#include "platform/core/Settings.h"
#include "platform/ui/PickerView.h"
#include "shell/KQNavigationViewController.h"
#include "tests/service/LocalService.h"
#include "tests/support/Taps.h"

using namespace platform;

namespace accounttest {

namespace {
kqservice::LocalService& keys() {
    // Only its keys are used: it is never started.
    static kqservice::LocalService service;
    return service;
}
}  // namespace

std::string publicKey() { return keys().publicKeyPem(); }

std::optional<std::string> decrypt(const std::string& cipher) { return keys().decryptPassword(cipher); }

void AccountTest::SetUp() {
    ScreenTest::SetUp();
    replaceAnswers = true;
    Settings::shared().set("rsa.publicKey", publicKey());
    root = window->rootViewController();
}

void AccountTest::TearDown() {
    root.reset();
    ScreenTest::TearDown();
    Settings::shared().set("rsa.publicKey", nullptr);
}

std::shared_ptr<NavigationController> AccountTest::pushOnStack(const std::shared_ptr<ViewController>& screen) {
    auto stack = std::make_shared<KQNavigationViewController>(std::make_shared<ViewController>());
    root->presentViewController(stack, false);
    stack->pushViewController(screen, false);
    advance(0.6);
    return stack;
}

::testing::AssertionResult AccountTest::tapWheelRow(const PickerView& wheel, double columnX, int rows,
                                                    double rowHeight) {
    const Point p = wheel.convertPoint(Point(columnX, wheel.bounds().midY() + rows * rowHeight), nullptr);
    return kqtest::tapReaches(*window, p, wheel);
}

}  // namespace accounttest

/*
 * Puts the screen under test on a fresh navigation stack in the window, stores the sample session,
 * and drops the stack and resets the keyboard afterwards. A test that checks the user id calls
 * logIn() before it opens the screen.
 */
#include "tests/personal/SettingsFixture.h"

#include "foundation/KQUtility.h"
#include "platform/ui/Keyboard.h"
#include "shell/KQNavigationViewController.h"

namespace personaltest {

void PersonalScreenTest::openScreen(const std::shared_ptr<platform::ViewController>& screen) {
    stack = std::make_shared<KQNavigationViewController>(std::make_shared<platform::ViewController>());
    stack->setNavigationBarHidden(true);
    show(stack);
    stack->pushViewController(screen, false);
    // Half a second lets the first queued answers arrive before the layout.
    advance(0.5);
    screen->view()->layoutIfNeeded();
}

std::shared_ptr<platform::ViewController> PersonalScreenTest::top() const {
    return stack ? stack->topViewController() : nullptr;
}

void PersonalScreenTest::logIn() {
    KQUtility::setToken("SAMPLETOKEN90001");
    KQUtility::setUseId("90001");
    KQUtility::setLogined("1");
    KQUtility::setUserInfo({{"userId", "90001"}, {"alias", "球迷小王"}});
}

void PersonalScreenTest::TearDown() {
    stack.reset();
    platform::Keyboard::reset();
    ScreenTest::TearDown();
}

}  // namespace personaltest

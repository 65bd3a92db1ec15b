// Pictures of the registration and password change screens, kept under the
// build's artifacts/account folder to be looked at.

#include <gtest/gtest.h>

#include "account/KQBindViewController.h"
#include "account/KQLoginViewController.h"
#include "account/KQModifyPswViewController.h"
#include "account/KQMyInfoViewController.h"
#include "account/KQRegisterViewController.h"
#include "platform/core/Files.h"
#include "platform/render/Snapshot.h"
#include "foundation/KQUtility.h"
#include "platform/ui/TextField.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace accounttest;

// Fills screens with sample input and writes what is drawn to PNG files. The checks only prove
// that each file was written; how the picture looks is left to whoever opens it. All screens hang
// on the same root, so each must be gone before the next is shown, and each wait before a picture
// lets the transitions end.
TEST_F(AccountTest, SnapshotsOfTheRegistrationAndPasswordChangeScreens) {
    std::string dir = kqtest::artifactsDir("account");

    auto registration = KQRegisterViewController::initWithDismissHandler({});
    present(registration);
    registration->numberTextField()->becomeFirstResponder();
    // Seven digits, so the picture shows a number still being typed.
    typeEach(*registration->numberTextField(), "1380013");
    registration->passwordTextField()->becomeFirstResponder();
    typeEach(*registration->passwordTextField(), "abc1");
    advance(0.5);
    std::string first = platform::joinPath(dir, "register-typing.png");
    ASSERT_TRUE(platform::writeScreenPNG(first, 2));
    EXPECT_TRUE(platform::fileExists(first));
    // Leaves the registration screen and gives it time to go before root presents the next one.
    registration->rightItemPressed();
    advance(1);

    auto change = std::make_shared<KQModifyPswViewController>();
    root->presentViewController(change, false);
    advance(0.5);
    change->firstTextField()->insertText("old123");
    change->secondTextField()->insertText("new456");
    std::string second = platform::joinPath(dir, "modify-password.png");
    ASSERT_TRUE(platform::writeScreenPNG(second, 2));
    EXPECT_TRUE(platform::fileExists(second));
}

TEST_F(AccountTest, SnapshotsOfTheLoginBindingAndProfileScreens) {
    std::string dir = kqtest::artifactsDir("account");
    // A failed ASSERT returns only from this lambda. The test is marked as failed but goes on to
    // the remaining screens.
    auto shot = [&](const std::string& name) {
        std::string path = platform::joinPath(dir, name);
        ASSERT_TRUE(platform::writeScreenPNG(path, 2));
        EXPECT_TRUE(platform::fileExists(path));
    };

    auto login = KQLoginViewController::initWithDismissHandler({});
    pushOnStack(login);
    login->numberTextField()->becomeFirstResponder();
    typeEach(*login->numberTextField(), "13800138000");
    login->passwordTextField()->becomeFirstResponder();
    typeEach(*login->passwordTextField(), "abc123");
    advance(0.6);
    shot("login.png");
    root->dismissViewControllerAnimated(false);
    advance(0.6);

    auto bind = KQBindViewController::initWithDismissHandler({});
    // Set before the screen is shown, so the value is there when its view is built.
    bind->plateform = 1;
    pushOnStack(bind);
    bind->firstTextField()->becomeFirstResponder();
    typeEach(*bind->firstTextField(), "13800138000");
    // Takes the focus off the field, so this picture shows the form at rest, unlike the login one.
    bind->view()->endEditing(true);
    advance(0.6);
    shot("bind.png");
    root->dismissViewControllerAnimated(false);
    advance(0.6);

    KQUtility::setUserInfo({{"alias", "球迷小王"}, {"phone", "13800000000"}, {"sex", "1"}, {"birthday", "1995-06-18"}});
    // The answer holds a code and no data, so it brings no profile values of its own; the ones
    // stored above are there for the screen to show.
    answer("my/getUserInfo", {{"code", "1"}});
    auto profile = std::make_shared<KQMyInfoViewController>();
    pushOnStack(profile);
    advance(0.6);
    shot("profile.png");
}

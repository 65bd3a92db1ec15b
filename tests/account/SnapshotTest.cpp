// Pictures of the registration and password change screens, kept under the
// build's artifacts/account folder to be looked at.

#include <gtest/gtest.h>

#include "account/KQModifyPswViewController.h"
#include "account/KQRegisterViewController.h"
#include "platform/core/Files.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/TextField.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace accounttest;

TEST_F(AccountTest, SnapshotsOfTheRegistrationAndPasswordChangeScreens) {
    std::string dir = kqtest::artifactsDir("account");

    auto registration = KQRegisterViewController::initWithDismissHandler({});
    present(registration);
    registration->numberTextField->becomeFirstResponder();
    typeEach(*registration->numberTextField, "1380013");
    registration->passwordTextField->becomeFirstResponder();
    typeEach(*registration->passwordTextField, "abc1");
    advance(0.5);
    std::string first = platform::joinPath(dir, "register-typing.png");
    ASSERT_TRUE(platform::writeScreenPNG(first, 2));
    EXPECT_TRUE(platform::fileExists(first));
    registration->rightItemPressed();
    advance(1);

    auto change = std::make_shared<KQModifyPswViewController>();
    root->presentViewController(change, false);
    advance(0.5);
    change->firstTextField->insertText("old123");
    change->secondTextField->insertText("new456");
    std::string second = platform::joinPath(dir, "modify-password.png");
    ASSERT_TRUE(platform::writeScreenPNG(second, 2));
    EXPECT_TRUE(platform::fileExists(second));
}

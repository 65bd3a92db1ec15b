// Sign-in through QQ and WeChat from the registration screen, with the
// social-sharing kit's stand-in answering as its settings say.

#include <gtest/gtest.h>

#include "account/KQRegisterViewController.h"
#include "account/KQSocialKit.h"
#include "foundation/KQUtility.h"
#include "platform/core/Settings.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "tests/account/AccountTestSupport.h"

using namespace accounttest;
using platform::Json;

namespace {

// Follows a sign-in from thirdpartyLogin() to its end. The share kit supplies an account from the
// settings, the app asks Auth/checkUserBindAccount about it, and the reply either logs the user in
// or opens the binding screen. The fixture replaces the binding and login screens with plain
// controllers and keeps the handlers they were given, so a test can play the part of those screens
// by calling them. What the opener of the registration screen hears is collected in handled.
class SocialLoginTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        platform::ShareKit::setShared(std::make_shared<platform::LocalShareKit>());
        platform::Settings::shared().set("share.wechatInstalled", true);
        platform::Settings::shared().set("share.qqInstalled", true);
        // Both networks return the same account, so the tests can tell them apart only by the type
        // number the app sends.
        Json account = {{"openid", "OPENID-1"}, {"unionid", "UNION-1"}, {"profile_image_url", "http://a/b.png"}};
        platform::Settings::shared().set("share.account.qq", account);
        platform::Settings::shared().set("share.account.wechat", account);
        KQShellScreens::bind() = [this](std::function<void(bool)> handler, const std::string& photo, int64_t type,
                                        const std::string& account, const std::string& unionId) {
            bindHandler = handler;
            // Keeps the arguments under names, so one comparison shows that none were swapped.
            bindArgs = {{"userPhoneUrl", photo}, {"plateform", type}, {"plateAccount", account}, {"unionId", unionId}};
            return std::make_shared<platform::ViewController>();
        };
        KQShellScreens::login() = [this](std::function<void(bool)> handler, bool) {
            loginHandler = handler;
            return std::make_shared<platform::ViewController>();
        };
        // Each call is appended, so the tests see how often the opener was told as well as what.
        screen = KQRegisterViewController::initWithDismissHandler([this](bool flag) { handled.push_back(flag); });
        present(screen);
    }
    void TearDown() override {
        // The settings are shared by the whole process, so a value left here would reach later
        // tests.
        for (const char* key :
             {"share.wechatInstalled", "share.qqInstalled", "share.account.qq", "share.account.wechat"})
            platform::Settings::shared().set(key, nullptr);
        platform::ShareKit::setShared(nullptr);
        AccountTest::TearDown();
    }
    // 1 means the registration screen alone; 2 means another was pushed on it.
    size_t stackSize() { return screen->navigationController()->viewControllers().size(); }

    std::shared_ptr<KQRegisterViewController> screen;
    std::vector<bool> handled;
    std::function<void(bool)> bindHandler, loginHandler;
    Json bindArgs;
};

TEST_F(SocialLoginTest, ABoundWechatAccountLogsInAndClosesASecondLater) {
    // The code is the number 0 here and the text "0" in the next test; both count as success.
    answer("Auth/checkUserBindAccount",
           {{"code", 0}, {"data", {{"isBound", 1}, {"token", {{"token", "TOKEN-W"}, {"userId", "777"}}}}}});
    answer("my/getUserInfo", {{"code", "1"}});
    screen->thirdpartyLogin(102);
    settle();
    settle();
    auto sent = requestsTo("Auth/checkUserBindAccount");
    ASSERT_EQ(sent.size(), 1u);
    // The 102 given to thirdpartyLogin() goes out as account type 2, and 101 as 1.
    EXPECT_EQ(body(sent[0]), (Json{{"account", "OPENID-1"}, {"accountType", 2}}));
    EXPECT_TRUE(body(sent[0])["accountType"].is_number());
    EXPECT_EQ(KQUtility::token(), "TOKEN-W");
    EXPECT_EQ(KQUtility::userId(), "777");
    EXPECT_EQ(KQUtility::isLogined(), "1");
    EXPECT_EQ(toastText(screen->view()), "登录成功");
    EXPECT_EQ(requestsTo("my/getUserInfo").size(), 1u);
    EXPECT_TRUE(requestsTo("Push/setAliasAndGroup").empty());
    // At 0.9 seconds the opener must have heard nothing. By 1.9 seconds the one-second wait and
    // the closing are both over.
    advance(0.9);
    EXPECT_TRUE(handled.empty());
    advance(1.0);
    EXPECT_EQ(handled, std::vector<bool>{true});
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(SocialLoginTest, AnUnboundQQAccountOpensTheBindingScreen) {
    answer("Auth/checkUserBindAccount", {{"code", "0"}, {"data", {{"isBound", 0}}}});
    screen->thirdpartyLogin(101);
    settle();
    settle();
    // at(0) throws if no request was sent, which fails the test instead of reading past the end.
    EXPECT_EQ(body(requestsTo("Auth/checkUserBindAccount").at(0))["accountType"], 1);
    EXPECT_EQ(bindArgs, (Json{{"userPhoneUrl", "http://a/b.png"},
                              {"plateform", 1},
                              {"plateAccount", "OPENID-1"},
                              {"unionId", "UNION-1"}}));
    advance(0.6);
    EXPECT_EQ(stackSize(), 2u);
    EXPECT_FALSE(KQUtility::isLogined());

    // The binding screen's success closes the whole stack, then the opener hears YES.
    bindHandler(true);
    advance(1);
    EXPECT_EQ(handled, std::vector<bool>{true});
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(SocialLoginTest, CancelledOrRefusedSignInsChangeNothing) {
    // With no account in the settings the kit has nothing to hand over, so the server must not be
    // asked.
    platform::Settings::shared().set("share.account.wechat", nullptr);  // the user cancels
    screen->thirdpartyLogin(102);
    advance(1);
    EXPECT_TRUE(requestsTo("Auth/checkUserBindAccount").empty());

    // Both replies say the account is bound, so only the code can stop the login. "x" matters
    // because a lenient conversion to a number would turn it into 0, which means success.
    for (Json reply :
         {Json{{"code", 1}, {"data", {{"isBound", 1}}}}, Json{{"code", "x"}, {"data", {{"isBound", 1}}}}}) {
        answer("Auth/checkUserBindAccount", reply);
        screen->thirdpartyLogin(101);
        advance(0.1);
        EXPECT_FALSE(screen->activity);
        EXPECT_FALSE(KQUtility::isLogined());
    }
    fail("Auth/checkUserBindAccount", platform::kURLErrorTimedOut);
    screen->thirdpartyLogin(101);
    advance(0.1);
    EXPECT_FALSE(screen->activity);
    // Still one screen: none of the failed attempts opened the binding screen.
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_TRUE(handled.empty());
}

TEST_F(SocialLoginTest, AccountLoginForwardsTheLoginScreensAnswer) {
    screen->thirdpartyLogin(100);
    advance(0.6);
    EXPECT_EQ(stackSize(), 2u);
    // Calling an empty std::function throws, so the test stops here if the login screen was never
    // built.
    ASSERT_TRUE(loginHandler);
    // A false answer is passed on but leaves the screens open; only true closes them.
    loginHandler(false);
    EXPECT_EQ(handled, std::vector<bool>{false});
    EXPECT_TRUE(root->presentedViewController());
    loginHandler(true);
    advance(0.5);
    EXPECT_EQ(handled, (std::vector<bool>{false, true}));
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(SocialLoginTest, TheKitShowsItsScreensInPortraitBeforeSharing) {
    // Starts from landscape, so the portrait found below must come from setPortraitOnly() and not
    // from a default.
    platform::ShareKit::shared().setSupportedInterfaceOrientations(platform::ShareKit::kOrientationLandscape);
    KQSocialKit::setPortraitOnly();
    EXPECT_EQ(platform::ShareKit::shared().supportedInterfaceOrientations(), platform::ShareKit::kOrientationPortrait);
    EXPECT_EQ(KQSocialKit::platformName(KQSocialKit::kAccountTypeQQ), platform::ShareKit::kQQ);
    EXPECT_EQ(KQSocialKit::platformName(KQSocialKit::kAccountTypeWechat), platform::ShareKit::kWechatSession);
}

}  // namespace

// The login screen: the phone grouping shared by both fields, the login
// button's readiness, the phone login with its stored session, the chooser
// for a record without a sport, and the QQ and WeChat ways in.

#include <gtest/gtest.h>

#include "account/KQLoginViewController.h"
#include "account/KQSetFavoriteSportViewController.h"
#include "foundation/KQUtility.h"
#include "platform/core/Settings.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "shell/KQShellScreens.h"
#include "tests/account/AccountTestSupport.h"

using namespace accounttest;
using platform::Json;

namespace {

// Opens the login screen and prepares the service's two answers, the session and the user's
// record. The handled list is not cleared by open, so tests that open several screens clear it
// themselves.
class LoginTest : public AccountTest {
protected:
    // Without a handler the screen is given an empty function, the case of a caller that wants no
    // report.
    void open(bool withHandler = true, bool fromGuidance = false) {
        screen = KQLoginViewController::initWithDismissHandler(
            withHandler ? KQLoginViewController::DismissHandler([this](bool flag) { handled.push_back(flag); })
                        : nullptr,
            fromGuidance);
        stack = pushOnStack(screen);
    }
    void typePhone(const std::string& digits) {
        screen->numberTextField()->becomeFirstResponder();
        typeEach(*screen->numberTextField(), digits);
    }
    void typePassword(const std::string& text) {
        screen->passwordTextField()->becomeFirstResponder();
        typeEach(*screen->passwordTextField(), text);
    }
    void answerLogin() { answer("Auth/loginUser", {{"code", "0"}, {"data", {{"token", "TK-1"}, {"userId", "501"}}}}); }
    // A null sport leaves the key out altogether, which is a different record from one with an
    // empty sport. The null email is there to be turned into an empty text before it is stored.
    void answerUser(const Json& sport) {
        Json record = {{"userId", "501"}, {"alias", "小王"}, {"email", nullptr}, {"photoUrl", ""}};
        if (!sport.is_null()) record["favoriteSportType"] = sport;
        answer("my/getUserInfo", {{"code", "0"}, {"data", record}});
    }
    bool loginReady() { return screen->loginButton()->isEnabled(); }

    std::shared_ptr<KQLoginViewController> screen;
    std::shared_ptr<platform::NavigationController> stack;
    std::vector<bool> handled;
};

// The twelfth digit is dropped, as the 13 characters are full. A deletion acts differently by
// field: "138 0" becomes "138" when deleted in the phone field, but "138 " when the key was
// pressed in the password field.
TEST_F(LoginTest, ThePhoneGroupsAsTypedAndTheOtherFieldMovesItToo) {
    open();
    typePhone("13800138000");
    EXPECT_EQ(screen->numberTextField()->text(), "138 0013 8000");
    typeEach(*screen->numberTextField(), "9");
    EXPECT_EQ(screen->numberTextField()->text(), "138 0013 8000");

    // Deleting the digit after a blank takes the blank along.
    screen->numberTextField()->setText("138 0");
    screen->numberTextField()->deleteBackward();
    EXPECT_EQ(screen->numberTextField()->text(), "138");

    // Typing in the password field appends the blank to a 3-character phone;
    // deleting there cuts a 5-character phone to 4.
    screen->numberTextField()->setText("138");
    typePassword("a");
    EXPECT_EQ(screen->numberTextField()->text(), "138 ");
    EXPECT_EQ(screen->passwordTextField()->text(), "a");
    screen->numberTextField()->setText("138 0");
    screen->passwordTextField()->deleteBackward();
    EXPECT_EQ(screen->numberTextField()->text(), "138 ");
    EXPECT_EQ(screen->passwordTextField()->text(), "");
}

// A single phone digit is enough for the button; the phone's length is not checked here. The
// password decides: five characters leave it off, the sixth turns it on and deleting that one
// turns it off again.
TEST_F(LoginTest, TheButtonNeedsAPhoneAndSixPasswordCharacters) {
    open();
    EXPECT_FALSE(loginReady());
    typePhone("1");
    typePassword("abcde");
    EXPECT_FALSE(loginReady());
    typeEach(*screen->passwordTextField(), "f");
    EXPECT_TRUE(loginReady());
    EXPECT_EQ(screen->loginButton()->backgroundColor(), platform::Color::rgb(255, 60, 60));
    screen->passwordTextField()->deleteBackward();
    EXPECT_FALSE(loginReady());
}

// The phone is checked before the password, so with both empty only the phone is named. The
// messages use the notice and not the toast, which must stay empty.
TEST_F(LoginTest, EmptyFieldsSendNothing) {
    open();
    // The activity notice, gone after 2 s; no toast.
    screen->loginAction();
    EXPECT_EQ(noticeText(screen->view()), "手机不能为空");
    advance(2.5);
    EXPECT_EQ(noticeText(screen->view()), "");
    screen->numberTextField()->setText("138");
    screen->loginAction();
    EXPECT_EQ(noticeText(screen->view()), "密码不能为空");
    EXPECT_EQ(toastText(screen->view()), "");
    settle();
    EXPECT_TRUE(requestsTo("Auth/loginUser").empty());
}

// Follows a whole login: the encrypted request, the stored session, the record fetched with it,
// and the close with one report to the handler.
TEST_F(LoginTest, APhoneLoginStoresTheSessionAndTheRecordThenCloses) {
    answerLogin();
    answerUser("basketball");
    open();
    typePhone("1380013");  // seven digits: sent as typed, less the blank
    // The blank belongs to the password and must survive, unlike the one in the phone.
    typePassword("pass word1");
    screen->loginAction();
    settle();
    // The record request starts only after the login's answer has been handled, so a second round
    // is needed for its own answer.
    settle();

    auto sent = requestsTo("Auth/loginUser");
    ASSERT_EQ(sent.size(), 1u);
    Json params = body(sent[0]);
    EXPECT_EQ(params["phone"], "1380013");
    EXPECT_EQ(params["deviceType"], "iPhone");
    // Compared after decrypting with the test's private half; the check on the raw body then shows
    // that the plain text is nowhere in the request.
    EXPECT_EQ(decrypt(params["password"].get<std::string>()), "pass word1");
    std::string raw(sent[0].body.begin(), sent[0].body.end());
    EXPECT_EQ(raw.find("pass word1"), std::string::npos);

    EXPECT_EQ(KQUtility::token(), "TK-1");
    EXPECT_EQ(KQUtility::userId(), "501");
    EXPECT_EQ(KQUtility::isLogined(), "1");
    // The record was asked for with the stored id, after the session was written.
    auto info = requestsTo("my/getUserInfo");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(body(info[0]), (Json{{"accountId", "501"}, {"accountType", "1"}}));
    EXPECT_EQ(KQUtility::userInfo()["email"], "");
    EXPECT_EQ(KQUtility::userInfo()["alias"], "小王");
    // The record is stored as the screen's filterDic gives it.
    EXPECT_EQ(KQUtility::userInfo(), KQLoginViewController::filterDic({{"userId", "501"},
                                                                       {"alias", "小王"},
                                                                       {"email", nullptr},
                                                                       {"photoUrl", ""},
                                                                       {"favoriteSportType", "basketball"}}));
    EXPECT_EQ(KQUtility::getCurrentSportType(), "basketball");
    EXPECT_EQ(requestsTo("my/getPlayerRecordIndex").size(), 2u);

    advance(0.6);
    // Exactly one report for a login by phone, and the stack is back at its bottom screen.
    EXPECT_EQ(handled, std::vector<bool>{true});
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_FALSE(screen->activity);
}

// filterDic: every null value the empty text, one level deep; the other
// values as they are.
TEST(LoginFilterDic, NullsBecomeEmptyTextsOneLevelDeep) {
    // Holds a null at the top, one in a nested object and one in an array; only the first is
    // replaced.
    const Json given = {{"a", nullptr}, {"b", 3}, {"c", {{"d", nullptr}}}, {"e", Json::array({nullptr})}};
    EXPECT_EQ(KQLoginViewController::filterDic(given),
              (Json{{"a", ""}, {"b", 3}, {"c", {{"d", nullptr}}}, {"e", Json::array({nullptr})}}));
    // A null value gives an empty object, so the caller has an object to store in either case.
    EXPECT_EQ(KQLoginViewController::filterDic(Json()), Json::object());
    EXPECT_EQ(KQLoginViewController::filterDic(Json::object()), Json::object());
}

// Any sport but basketball and football, and a record with none, puts the chooser between the
// login and the close. The handler must stay silent until a sport has been chosen, and then hear
// one report.
TEST_F(LoginTest, ARecordWithoutBasketballOrFootballBringsTheChooserFirst) {
    struct Case {
        Json sport;
        bool chooser;
    };
    for (const Case& c : {Case{"other", true}, Case{"", true}, Case{nullptr, true}, Case{"football", false}}) {
        SCOPED_TRACE(c.sport.dump());
        handled.clear();
        // The round before left its login stored, so the state is put back first.
        KQUtility::setLogined("0");
        answerLogin();
        answerUser(c.sport);
        open();
        typePhone("13800138000");
        typePassword("abc123");
        screen->loginAction();
        advance(0.6);
        // Presented by the screen's stack, over the login screen.
        auto chooser = std::dynamic_pointer_cast<KQSetFavoriteSportViewController>(stack->presentedViewController());
        EXPECT_EQ(chooser != nullptr, c.chooser);
        if (chooser) {
            EXPECT_TRUE(handled.empty());
            // Without this choice the login would stay open: the close and the report both follow
            // from it.
            chooser->selectfoot();
            chooser->choose();
            advance(0.6);
            EXPECT_FALSE(stack->presentedViewController());
        }
        EXPECT_EQ(handled, std::vector<bool>{true});
        EXPECT_EQ(stack->viewControllers().size(), 1u);
        root->dismissViewControllerAnimated(false);
        advance(0.6);
    }
}

// A refusal shows the service's message as the alert's title, with an empty text below; a failure
// without an answer shows a toast. In both cases the activity sign goes away and the handler is
// not called, so the user can try again.
TEST_F(LoginTest, RefusedAndFailedLoginsKeepTheScreen) {
    open();
    typePhone("13800138000");
    typePassword("abc123");
    answer("Auth/loginUser", {{"code", "1"}, {"message", "密码错误"}});
    screen->loginAction();
    settle();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->title, "密码错误");
    EXPECT_EQ(alerts()[0]->message, "");
    EXPECT_EQ(alerts()[0]->buttonTitleAtIndex(0), "确定");
    alerts()[0]->dismissWithClickedButtonIndex(0, false);
    // The refused answer must not have written a session.
    EXPECT_FALSE(KQUtility::isLogined());
    EXPECT_FALSE(screen->activity);

    fail("Auth/loginUser", platform::kURLErrorTimedOut);
    screen->loginAction();
    settle();
    EXPECT_EQ(toastText(screen->view()), "网络出错");
    EXPECT_FALSE(screen->activity);
    // What was typed is still there for the next attempt.
    EXPECT_EQ(screen->numberTextField()->text(), "138 0013 8000");
    EXPECT_TRUE(handled.empty());
}

// The session is written before the record is requested, so a failed record request leaves the
// user logged in. The screen stays on top all the same and reports nothing.
TEST_F(LoginTest, AFailedRecordRequestKeepsTheSessionAndTheScreen) {
    answerLogin();
    fail("my/getUserInfo", platform::kURLErrorTimedOut);
    open();
    typePhone("13800138000");
    typePassword("abc123");
    screen->loginAction();
    settle();
    settle();
    EXPECT_EQ(KQUtility::isLogined(), "1");
    EXPECT_EQ(noticeText(screen->view()), "网络出错");
    advance(1);
    EXPECT_EQ(stack->topViewController(), screen);
    EXPECT_TRUE(handled.empty());
}

// Opened from the guidance, the screen has its button on the right and none on the left, and the
// register text is missing even among hidden views. Closing it skips the handler although one was
// given.
TEST_F(LoginTest, TheGuidanceFormClosesToTheRootWithoutTheHandler) {
    open(true, true);
    EXPECT_TRUE(screen->rightItem());
    EXPECT_FALSE(screen->leftItem());
    EXPECT_FALSE(containsText(screen->view(), "注册", Hidden::Included));
    screen->rightButtonPressed();
    advance(0.6);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(handled.empty());
}

// Replaces the social login kit with the local one and the shell's bind slot with a recorder, so
// the tests see what the login screen passes on without opening the real binding screen.
class LoginSocialTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        platform::ShareKit::setShared(std::make_shared<platform::LocalShareKit>());
        // Both ways in get the same account, so the account type is the only thing that tells
        // their requests apart.
        Json account = {{"openid", "OPENID-9"}, {"unionid", "UNION-9"}, {"profile_image_url", "http://a/p.png"}};
        platform::Settings::shared().set("share.account.qq", account);
        platform::Settings::shared().set("share.account.wechat", account);
        platform::Settings::shared().set("share.qqInstalled", true);
        platform::Settings::shared().set("share.wechatInstalled", true);
        KQShellScreens::bind() = [this](std::function<void(bool)> handler, const std::string& photo, int64_t type,
                                        const std::string& account, const std::string& unionId) {
            // Kept so that the test can play the binding screen's part and report back whenever it
            // likes.
            bindHandler = handler;
            bindArgs = {{"userPhoneUrl", photo}, {"plateform", type}, {"plateAccount", account}, {"unionId", unionId}};
            return std::make_shared<platform::ViewController>();
        };
    }
    // These settings and the kit are shared by the whole program, so they are emptied here, before
    // the base takes the window down.
    void TearDown() override {
        for (const char* key :
             {"share.account.qq", "share.account.wechat", "share.qqInstalled", "share.wechatInstalled"})
            platform::Settings::shared().set(key, nullptr);
        platform::ShareKit::setShared(nullptr);
        LoginTest::TearDown();
    }
    std::function<void(bool)> bindHandler;
    Json bindArgs;
};

// The button's tag gives the account type: 101 becomes 1 and 102 becomes 2. An unbound account is
// passed to the binding screen with its photo, ids and type, and each report from there goes on to
// the login screen's handler.
TEST_F(LoginSocialTest, UnboundAccountsGoToBindingAndItsReportsComeBack) {
    for (int tag : {101, 102}) {
        SCOPED_TRACE(tag);
        handled.clear();
        answer("Auth/checkUserBindAccount", {{"code", 0}, {"data", {{"isBound", 0}}}});
        open();
        screen->thirdpartyLogin(tag);
        advance(0.6);
        int type = tag - 100;
        EXPECT_EQ(body(requestsTo("Auth/checkUserBindAccount").back()),
                  (Json{{"account", "OPENID-9"}, {"accountType", type}}));
        EXPECT_EQ(bindArgs, (Json{{"userPhoneUrl", "http://a/p.png"},
                                  {"plateform", type},
                                  {"plateAccount", "OPENID-9"},
                                  {"unionId", "UNION-9"}}));
        // The plain bottom screen, the login and the binding screen on top of it.
        EXPECT_EQ(stack->viewControllers().size(), 3u);
        ASSERT_TRUE(bindHandler);
        bindHandler(true);
        // The binding screen reports more than once after a success, so a second report must be
        // passed on too, even though the first has already closed the stack.
        bindHandler(true);
        advance(0.6);
        EXPECT_EQ(handled, (std::vector<bool>{true, true}));
        EXPECT_EQ(stack->viewControllers().size(), 1u);
        root->dismissViewControllerAnimated(false);
        advance(0.6);
    }
    // A login screen without a handler ignores the reports.
    open(false);
    screen->thirdpartyLogin(101);
    advance(0.6);
    ASSERT_TRUE(bindHandler);
    bindHandler(true);
    advance(0.6);
    // With no handler to pass it to, the report does not close anything either: all three screens
    // are still there.
    EXPECT_EQ(stack->viewControllers().size(), 3u);
}

// A bound account skips the binding screen: the token nested in the check's answer is stored as
// the session, and the record request follows as after a phone login. The code is the text "0"
// here and the number 0 in the unbound case; both are taken as success.
TEST_F(LoginSocialTest, ABoundAccountLogsInWithTheNestedToken) {
    answer("Auth/checkUserBindAccount",
           {{"code", "0"}, {"data", {{"isBound", 1}, {"token", {{"token", "TK-Q"}, {"userId", "808"}}}}}});
    answerUser("football");
    open();
    screen->thirdpartyLogin(101);
    advance(0.6);
    EXPECT_EQ(KQUtility::token(), "TK-Q");
    EXPECT_EQ(KQUtility::userId(), "808");
    EXPECT_EQ(KQUtility::isLogined(), "1");
    EXPECT_TRUE(requestsTo("Push/setAliasAndGroup").empty());
    EXPECT_EQ(handled, std::vector<bool>{true});

    // Other codes and failures end the attempt quietly.
    KQUtility::setLogined("0");
    handled.clear();
    open();
    // The second reply says the account is bound, but its code is not zero, so the code decides
    // and no login follows.
    for (Json reply : {Json{{"code", 3}}, Json{{"code", "x"}, {"data", {{"isBound", 1}}}}}) {
        answer("Auth/checkUserBindAccount", reply);
        screen->thirdpartyLogin(102);
        advance(0.3);
    }
    fail("Auth/checkUserBindAccount", platform::kURLErrorTimedOut);
    screen->thirdpartyLogin(102);
    advance(0.3);
    EXPECT_FALSE(screen->activity);
    // The "0" set above is still there after two odd replies and one failure, with no alert and no
    // report.
    EXPECT_EQ(KQUtility::isLogined(), "0");
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(handled.empty());
}

}  // namespace

// Password change and the second step of password recovery.

#include <gtest/gtest.h>

#include "account/KQFindBackPswNextViewController.h"
#include "account/KQModifyPswViewController.h"
#include "foundation/KQUtility.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "shell/KQNavigationViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/account/AccountTestSupport.h"

using namespace accounttest;
using platform::Color;
using platform::Json;

namespace {

// Presents the password change screen over the root controller, with a stored user whose phone
// number the request has to carry.
class ModifyPswTest : public AccountTest {
protected:
    void open() {
        KQUtility::setUserInfo({{"phone", "13800138000"}, {"alias", "小王"}});
        screen = std::make_shared<KQModifyPswViewController>();
        root->presentViewController(screen, false);
        advance(0.5);
    }
    // Sets the texts directly instead of typing them, which is enough here because nextStep reads
    // the fields when it is called.
    void fill(const std::string& old, const std::string& fresh, const std::string& again) {
        screen->firstTextField()->setText(old);
        screen->secondTextField()->setText(fresh);
        screen->thirdTextField()->setText(again);
    }
    // A shared pointer that a test may reset, to see who else still holds the screen.
    std::shared_ptr<KQModifyPswViewController> screen;
};

TEST_F(ModifyPswTest, RulesBeforeSending) {
    struct Case {
        const char* old;
        const char* fresh;
        const char* again;
        const char* toast;  // "" when the request goes
    };
    // The rules run in order: the old password must not be empty, then the new one must not be
    // empty, then the repetition must match exactly. Three empty fields therefore give the toast
    // of the first rule.
    const Case cases[] = {
        {"", "abc123", "abc123", "输入原密码"},
        {"", "", "", "输入原密码"},
        {"old1", "", "", "确认新密码"},
        {"old1", "abc123", "ABC123", "确认新密码"},  // letter case counts
        {"old1", "abc123", "abc12", "确认新密码"},
        {"old1", "x", "x", ""},        // no length rule here
        {"same", "same", "same", ""},  // the new one may equal the old one
    };
    open();
    EXPECT_TRUE(screen->firstTextField()->isFirstResponder());
    // Counts the requests over all cases, since the recorded ones add up: it stays 0 for the first
    // five rows, then goes to 1 and 2.
    size_t expected = 0;
    for (const auto& c : cases) {
        // A code other than "0" keeps the screen open, so the next case can use the same screen.
        answer("my/resetPassword", {{"code", "1"}, {"message", "no"}});
        fill(c.old, c.fresh, c.again);
        screen->nextStep();
        settle();
        // A refused request raises an alert; it is dismissed here so that alerts don't pile up
        // from one case to the next.
        for (auto& alert : alerts()) alert->dismissWithClickedButtonIndex(0, false);
        if (*c.toast) {
            EXPECT_EQ(toastText(screen->view()), c.toast) << c.old << "/" << c.fresh << "/" << c.again;
        } else {
            ++expected;
        }
        EXPECT_EQ(requestsTo("my/resetPassword").size(), expected) << c.old << "/" << c.fresh << "/" << c.again;
    }
}

TEST_F(ModifyPswTest, SendsBothPasswordsEncryptedWithThePhoneAndClosesAfterTheAlert) {
    open();
    answer("my/resetPassword", {{"code", "0"}});
    fill("old123", "new456", "new456");
    screen->nextStep();
    // The activity indicator is set within nextStep itself, before an answer can arrive, and is
    // gone once the answer has been handled.
    EXPECT_TRUE(screen->activity);
    settle();
    EXPECT_FALSE(screen->activity);
    auto sent = requestsTo("my/resetPassword");
    ASSERT_EQ(sent.size(), 1u);
    Json params = body(sent[0]);
    EXPECT_EQ(params["phone"], "13800138000");
    EXPECT_EQ(params["pwdType"], "2");
    // Padding makes the cipher text unpredictable, so the parameters are checked by decrypting
    // them. This also shows that the old and new passwords were not swapped.
    EXPECT_EQ(decrypt(params["newPwd"].get<std::string>()), "new456");
    EXPECT_EQ(decrypt(params["oldPwd"].get<std::string>()), "old123");
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "修改成功");
    // Success alone does not close the screen; dismissing the alert does, and the second that
    // follows gives the closing time to finish.
    EXPECT_TRUE(root->presentedViewController());
    alerts()[0]->dismissWithClickedButtonIndex(0, false);
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    // Nothing stored changes.
    EXPECT_EQ(KQUtility::userInfo()["alias"], "小王");
}

// A second tap does not cancel the first request on this screen: both run to their answers and
// raise an alert each. The password is encrypted anew for each tap, so the two ciphers differ
// although the text is the same.
TEST_F(ModifyPswTest, TwoTapsSendTwoFreshCiphers) {
    open();
    answer("my/resetPassword", {{"code", "1"}, {"message", "原密码不正确"}});
    fill("old123", "new456", "new456");
    screen->nextStep();
    screen->nextStep();
    settle();
    auto sent = requestsTo("my/resetPassword");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(body(sent[0])["newPwd"], body(sent[1])["newPwd"]);
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_EQ(alerts()[0]->message, "原密码不正确");
    // After a refusal the typed text stays and the screen remains, so the user can correct the old
    // password and try again.
    EXPECT_EQ(screen->firstTextField()->text(), "old123");
    EXPECT_TRUE(root->presentedViewController());
}

TEST_F(ModifyPswTest, AFailedRequestShowsTheNetworkToast) {
    open();
    fail("my/resetPassword", platform::kURLErrorTimedOut);
    fill("old123", "new456", "new456");
    screen->nextStep();
    settle();
    EXPECT_FALSE(screen->activity);
    EXPECT_EQ(toastText(screen->view()), "网络出错");
}

// The request runs to its end after a cancel: its callbacks keep the
// screen, and the user still learns that the password changed.
TEST_F(ModifyPswTest, AChangeLeftBeforeItsAnswerStillSaysHowItWent) {
    open();
    // The answer comes after 2 seconds, so the screen is already closed after the first second
    // while the request is still pending.
    answer("my/resetPassword", {{"code", "0"}}, 2.0);
    fill("old123", "new456", "new456");
    screen->nextStep();
    screen->leftButtonPressed();
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    // With the test's own pointer reset, the weak pointer shows whether the request's callbacks
    // alone keep the screen alive.
    std::weak_ptr<KQModifyPswViewController> left = screen;
    screen.reset();
    EXPECT_FALSE(left.expired()) << "the pending request holds the screen";
    // Brings the clock to about 3 seconds, past the delayed answer.
    advance(2);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "修改成功");
    // Dismissing the alert runs the closing step for a screen that has already gone; nothing may
    // be presented afterwards.
    alerts()[0]->dismissWithClickedButtonIndex(0, false);
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(left.expired()) << "and lets it go once the answer has run";
}

TEST_F(ModifyPswTest, CancelSendsNothing) {
    open();
    fill("old123", "new456", "new456");
    screen->leftButtonPressed();
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(requestsTo("my/resetPassword").empty());
}

// Builds the navigation stack that password recovery runs in, so that the tests can check which
// screen is on top after the request.
class FindBackNextTest : public AccountTest {
protected:
    void open(bool withLogin = true) {
        // The shell asks this replaceable function which controller is the login screen. A plain
        // controller stands for it here and is recognised by its address.
        KQShellScreens::isLoginScreen() = [this](const platform::ViewController& vc) { return &vc == login.get(); };
        login = std::make_shared<platform::ViewController>();
        auto stepOne = std::make_shared<platform::ViewController>();
        screen = std::make_shared<KQFindBackPswNextViewController>();
        screen->phoneNumber = "13800138000";
        auto bottom = std::make_shared<platform::ViewController>();
        // With a login screen the stack is bottom, login, stepOne, screen. Login is deliberately
        // not the lowest one, so a return to the root could not pass for a return to login.
        stack = std::make_shared<KQNavigationViewController>(withLogin ? bottom : stepOne);
        root->presentViewController(stack, false);
        if (withLogin) {
            stack->pushViewController(login, false);
            stack->pushViewController(stepOne, false);
        }
        stack->pushViewController(screen, false);
        advance(0.6);
    }
    // Typing adds to what the field holds: typeFirst("abcde") followed by typeFirst("f") leaves
    // "abcdef". Going through the keyboard path triggers the updates that follow each change.
    void typeFirst(const std::string& text) {
        screen->firstTextField()->becomeFirstResponder();
        typeEach(*screen->firstTextField(), text);
    }
    void typeSecond(const std::string& text) {
        screen->secondTextField()->becomeFirstResponder();
        typeEach(*screen->secondTextField(), text);
    }
    // Readiness is read from the button's background colour, the sign the user sees.
    bool ready() { return screen->nextButton()->backgroundColor() == Color::rgb(255, 60, 60); }
    bool marked() { return screen->checkPasswordView()->image() == platform::Image::named("登录-密码格式正确2.png"); }
    std::shared_ptr<platform::ViewController> login;
    std::shared_ptr<KQNavigationViewController> stack;
    std::shared_ptr<KQFindBackPswNextViewController> screen;
};

// The new password's hint has its rule smaller and is lifted 5 points; the
// repetition's is one point low.
TEST_F(FindBackNextTest, TheHintsOfBothFields) {
    open();
    // Main text size, size of the rule, and how far the hint is lifted; a negative lift lowers it.
    EXPECT_EQ(hintLook(*screen->firstTextField()), "14 12 5");
    EXPECT_EQ(hintLook(*screen->secondTextField()), "14 14 -1");
}

// The mark depends on the first field alone and appears at six characters. The button also needs
// an equal repetition: "abcdeg" has the right length but differs from "abcdef", and replacing its
// last letter makes the button ready.
TEST_F(FindBackNextTest, TheLengthMarkAndTheButtonFollowTheTyping) {
    open();
    EXPECT_TRUE(screen->firstTextField()->isFirstResponder());
    typeFirst("abcde");
    EXPECT_FALSE(marked());
    typeFirst("f");
    EXPECT_TRUE(marked());
    typeSecond("abcdeg");
    EXPECT_FALSE(ready());
    screen->secondTextField()->deleteBackward();
    typeEach(*screen->secondTextField(), "f");
    EXPECT_TRUE(ready());
    EXPECT_EQ(screen->nextButton()->currentTitleColor(), Color::white());
    typeFirst("");
    screen->firstTextField()->becomeFirstResponder();
    // Leaves "abcde" in the first field, five characters, so the mark goes and the button falls
    // back even though the second field was not touched.
    screen->firstTextField()->deleteBackward();
    EXPECT_FALSE(marked());
    EXPECT_FALSE(ready());
}

// Length is checked before equality. Two equal texts of five characters send the focus to the
// first field; once that one is "abcdef" and the second still "abcde", the difference sends it to
// the second. Each time the focus was in the other field before the call, so the check proves a
// move.
TEST_F(FindBackNextTest, ShortOrDifferentPasswordsMoveTheFocus) {
    open();
    typeFirst("abcde");
    typeSecond("abcde");
    screen->findbackPwd();
    EXPECT_TRUE(screen->firstTextField()->isFirstResponder());
    typeFirst("f");
    screen->findbackPwd();
    EXPECT_TRUE(screen->secondTextField()->isFirstResponder());
    settle();
    EXPECT_TRUE(requestsTo("Auth/findBackPwd").empty());
}

TEST_F(FindBackNextTest, SendsTheStoredTokenAndGoesBackToTheLoginScreen) {
    // The token reaches this screen through the stored value, not through a property like
    // phoneNumber, so it has to be stored before the request is sent.
    KQUtility::setValidatePhonetoken("PT-42");
    open();
    answer("Auth/findBackPwd", {{"code", "0"}});
    typeFirst("aaaaaa");  // only the length counts here
    typeSecond("aaaaaa");
    screen->findbackPwd();
    settle();
    auto sent = requestsTo("Auth/findBackPwd");
    ASSERT_EQ(sent.size(), 1u);
    Json params = body(sent[0]);
    EXPECT_EQ(params["phone"], "13800138000");
    EXPECT_EQ(params["validatePhoneToken"], "PT-42");
    EXPECT_EQ(decrypt(params["newPwd"].get<std::string>()), "aaaaaa");
    advance(1);
    // The return skips stepOne and ends at the login screen. The user is not logged in by the
    // recovery and has to enter the new password there.
    EXPECT_EQ(stack->topViewController(), login);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(KQUtility::validatePhonetoken(), "PT-42");  // left in place
    EXPECT_FALSE(KQUtility::isLogined());
}

// A missing token does not stop the request on the client. The empty text is sent, the service
// decides, and its message is shown while the screen stays.
TEST_F(FindBackNextTest, WithoutATokenTheEmptyTextGoes) {
    open();
    answer("Auth/findBackPwd", {{"code", "7"}, {"message", "验证已过期"}});
    typeFirst("abc123");
    typeSecond("abc123");
    screen->findbackPwd();
    settle();
    EXPECT_EQ(body(requestsTo("Auth/findBackPwd").at(0))["validatePhoneToken"], "");
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "验证已过期");
    EXPECT_EQ(stack->topViewController(), screen);
}

TEST_F(FindBackNextTest, ASecondTapCancelsThePendingRequest) {
    open();
    platform::TableURLLoader::Answer never;
    // An answer that stays out keeps the first request pending when the second tap comes.
    never.never = true;
    answerUrl(std::string(kApiBase) + "Auth/findBackPwd", never);
    typeFirst("abc123");
    typeSecond("abc123");
    screen->findbackPwd();
    screen->findbackPwd();
    settle();
    // The loader counts started requests, so the cancelled one is included. The cancellation must
    // not be reported to the user as a failure. On the password change screen, by contrast, both
    // requests run on.
    EXPECT_EQ(requestsTo("Auth/findBackPwd").size(), 2u);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(stack->topViewController(), screen);
}

}  // namespace

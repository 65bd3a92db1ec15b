// The first step of password recovery: the phone grouping, the SMS code for
// "resetPassword" and the code check that stores the phone token and opens
// the second step.

#include <gtest/gtest.h>

#include "account/KQFindBackPswNextViewController.h"
#include "account/KQFindbackPswViewController.h"
#include "account/KQLoginViewController.h"
#include "foundation/KQUtility.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/account/AccountTestSupport.h"

using namespace accounttest;
using platform::Color;
using platform::Json;

namespace {

// Types into the recovery screen as a user would, lets the network give prepared answers, and
// checks what the screen shows, sends and stores. A test sets its answer first, acts on the
// screen, then lets time pass with settle or advance before it looks at requests, toasts, alerts
// and focus. The screen sits on a navigation stack, so the second step and the way back show as a
// change of the top controller. The countdown value and the phone token outlive a screen, so they
// are set anew where a test depends on them.
class RecoveryTest : public AccountTest {
protected:
    void open() {
        // The countdown value is static, so what an earlier test left in it would show in this
        // screen's first title.
        KQFindbackPswViewController::second = 60;
        screen = std::make_shared<KQFindbackPswViewController>();
        stack = pushOnStack(screen);
    }
    void typePhone(const std::string& digits) {
        screen->firstTextField()->becomeFirstResponder();
        // Adds to what the field already holds, one digit at a time, so that each digit passes the
        // grouping like a key press.
        typeEach(*screen->firstTextField(), digits);
    }
    void typeCode(const std::string& code) {
        screen->secondTextField()->becomeFirstResponder();
        typeEach(*screen->secondTextField(), code);
    }
    bool spinning() { return screen->indicatorView() && screen->indicatorView()->isAnimating(); }
    std::shared_ptr<KQFindbackPswViewController> screen;
    std::shared_ptr<platform::NavigationController> stack;
};

TEST_F(RecoveryTest, ThePhoneGroupsAndTheCodeFieldMovesItToo) {
    open();
    EXPECT_TRUE(screen->firstTextField()->isFirstResponder());
    typePhone("13800138000");
    EXPECT_EQ(screen->firstTextField()->text(), "138 0013 8000");
    EXPECT_TRUE(screen->getCodeBGButton()->isEnabled());
    // Eleven digits and two blanks fill the 13 characters; a twelfth digit is dropped.
    typePhone("1");
    EXPECT_EQ(screen->firstTextField()->text(), "138 0013 8000");
    // setText leaves "138" without its blank. The key typed in the code field then regroups the
    // phone to "138 ", four characters, too short for the code button.
    screen->firstTextField()->setText("138");
    typeCode("1");
    EXPECT_EQ(screen->firstTextField()->text(), "138 ");
    EXPECT_FALSE(screen->getCodeBGButton()->isEnabled());
    EXPECT_EQ(screen->nextButton()->backgroundColor(), platform::Color::rgb(255, 60, 60));
}

TEST_F(RecoveryTest, TheCodeIsAskedForResetPassword) {
    open();
    // Thirteen characters in the right groups, but the leading 2 is refused at the tap.
    screen->firstTextField()->setText("238 0013 8000");
    screen->getIndenCode();
    EXPECT_EQ(toastText(screen->view()), "手机号码不正确");

    // Typing appends, so the refused number has to go first or the new digits would find the field
    // full.
    screen->firstTextField()->setText("");
    typePhone("13800138000");
    answer("Auth/getValidationCode", {{"code", "3"}, {"message", "今日次数已用完"}});
    screen->getIndenCode();
    // Looked at before settle: the countdown starts with the tap, not with the answer.
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "60s重发");
    EXPECT_EQ(screen->getCodeButton()->currentTitleColor(), Color::rgb(136, 136, 136));
    settle();
    auto sent = requestsTo("Auth/getValidationCode");
    // One request in all, so the tap with the refused number sent nothing.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(body(sent[0])["phone"], "13800138000");
    EXPECT_EQ(body(sent[0])["businessScenario"], "resetPassword");
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "今日次数已用完");
    // A refusal ends the countdown at once and brings back the first title, not the "重新获取" of a
    // countdown that ran out.
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "发验证码");
    EXPECT_TRUE(screen->getCodeBGButton()->isEnabled());
    alerts()[0]->dismissWithClickedButtonIndex(0, false);

    // A failed request leaves the countdown running to its end, silently.
    fail("Auth/getValidationCode", platform::kURLErrorTimedOut);
    screen->getIndenCode();
    settle();
    EXPECT_TRUE(alerts().empty());
    EXPECT_NE(toastText(screen->view()), "网络出错");
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "60s重发");
    EXPECT_FALSE(screen->getCodeBGButton()->isEnabled());
    // The titles run from 60 down to 0, and one more tick ends the countdown, hence 61 seconds.
    advance(61);
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "重新获取");
    EXPECT_TRUE(screen->getCodeBGButton()->isEnabled());
}

TEST_F(RecoveryTest, NextChecksBothFields) {
    open();
    // Seven digits are an incomplete phone, and that is reported before the code is looked at. The
    // four digits typed later complete it to eleven, which leaves the emptied code as the reason
    // to stop.
    typePhone("1380013");
    typeCode("12");
    screen->nextStep();
    EXPECT_TRUE(screen->firstTextField()->isFirstResponder());
    typePhone("8000");
    screen->secondTextField()->setText("");
    screen->nextStep();
    EXPECT_TRUE(screen->secondTextField()->isFirstResponder());
    settle();
    EXPECT_TRUE(requestsTo("Auth/validateCode").empty());
}

TEST_F(RecoveryTest, TheCheckAnswersLeadWhereTheyShould) {
    struct Case {
        Json answer;
        std::string token;  // stored afterwards
        bool next;
        std::string focus;  // "phone", "code" or ""
        std::string toast;
        std::string alert;
    };
    // The code counts the same as text or as a number. A success without a token still opens the
    // second step and keeps the stored token; an answer without a code is treated as a network
    // error.
    const std::vector<Case> cases = {
        {{{"code", "0"}, {"data", {{"validatePhonetoken", "PT-1"}}}}, "PT-1", true, "", "", ""},
        {{{"code", 0}}, "OLD", true, "", "", ""},
        {{{"code", "0"}, {"data", Json::object()}}, "OLD", true, "", "", ""},
        {{{"code", "402"}}, "OLD", false, "phone", "", ""},
        {{{"code", 403}}, "OLD", false, "code", "", ""},
        {{{"message", "x"}}, "OLD", false, "", "网络出错", ""},
        {{{"code", "9"}, {"message", "验证码已过期"}}, "OLD", false, "", "", "验证码已过期"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.dump());
        // Seeded in each round, so that "OLD" afterwards means the answer stored nothing.
        KQUtility::setValidatePhonetoken("OLD");
        answer("Auth/validateCode", c.answer);
        open();
        typePhone("13800138000");
        typeCode("6543");
        // Typing left the focus in the code field; it is taken away so that any focus found later
        // comes from the answer.
        screen->view()->endEditing(true);
        screen->nextStep();
        EXPECT_TRUE(spinning());
        settle();
        EXPECT_FALSE(spinning());
        EXPECT_EQ(body(requestsTo("Auth/validateCode").back()),
                  (Json{{"businessScenario", "resetPassword"}, {"phone", "13800138000"}, {"code", "6543"}}));
        EXPECT_EQ(KQUtility::validatePhonetoken(), c.token);
        EXPECT_EQ(screen->phoneNumber, "13800138000") << "the screen's phone number, without blanks";
        // Gives the push time to finish, while a toast is still up to be read below.
        advance(0.6);
        auto next = std::dynamic_pointer_cast<KQFindBackPswNextViewController>(stack->topViewController());
        EXPECT_EQ(next != nullptr, c.next);
        if (next) {
            EXPECT_EQ(next->phoneNumber, "13800138000");
        }
        EXPECT_EQ(screen->firstTextField()->isFirstResponder(), c.focus == "phone");
        EXPECT_EQ(screen->secondTextField()->isFirstResponder(), c.focus == "code");
        EXPECT_EQ(toastText(screen->view()), c.toast);
        EXPECT_EQ(alerts().empty() ? "" : alerts()[0]->message, c.alert);
        for (auto& alert : alerts()) alert->dismissWithClickedButtonIndex(0, false);
        root->dismissViewControllerAnimated(false);
        // Long enough for the toast to go, so that the next case starts without it.
        advance(3.5);
    }
}

// A check the user left before its answer runs to its end: its callbacks
// keep the screen, the phone token is stored, and the screen goes once the
// answer has run.
TEST_F(RecoveryTest, ACheckLeftBeforeItsAnswerStillStoresThePhoneToken) {
    KQUtility::setValidatePhonetoken("OLD");
    answer("Auth/validateCode", {{"code", "0"}, {"data", {{"validatePhonetoken", "PT-2"}}}}, 2.0);
    open();
    typePhone("13800138000");
    typeCode("6543");
    screen->view()->endEditing(true);
    screen->nextStep();
    screen->leftButtonPressed();
    advance(1);
    // With the test's own pointer dropped, the weak one tells whether something else still holds
    // the screen. One second has passed of the two the answer takes.
    std::weak_ptr<KQFindbackPswViewController> left = screen;
    screen.reset();
    EXPECT_FALSE(left.expired()) << "the pending check holds the screen";
    advance(2);
    EXPECT_EQ(KQUtility::validatePhonetoken(), "PT-2");
    // The token is stored, but a screen that was left no longer pushes the second step.
    EXPECT_FALSE(std::dynamic_pointer_cast<KQFindBackPswNextViewController>(stack->topViewController()));
    advance(1);
    EXPECT_TRUE(left.expired()) << "and lets it go once the answer has run";
}

// A refused check answered after the user went back to the login screen and
// typed there: the gone screen's field does not take the focus, and the
// typing goes on in the login screen's phone field.
TEST_F(RecoveryTest, ARefusalAnsweredAfterGoingBackLeavesTheFocusWhereTheUserTypes) {
    // 402 would send the focus to the phone field and 403 to the code field, so both targets are
    // tried.
    for (const char* code : {"402", "403"}) {
        SCOPED_TRACE(code);
        answer("Auth/validateCode", {{"code", code}}, 1.0);
        auto login = KQLoginViewController::initWithDismissHandler(nullptr);
        stack = pushOnStack(login);
        screen = std::make_shared<KQFindbackPswViewController>();
        stack->pushViewController(screen, false);
        advance(0.6);
        typePhone("13800138000");
        typeCode("6543");
        screen->nextStep();
        stack->popViewControllerAnimated(false);
        // The answer takes 1.0 second; after 0.6 the user is already typing in the login screen,
        // and the later advance brings the refusal in.
        advance(0.6);
        auto phone = login->numberTextField();
        ASSERT_TRUE(phone->becomeFirstResponder());
        typeEach(*phone, "139");
        advance(1);
        EXPECT_TRUE(phone->isFirstResponder());
        EXPECT_FALSE(screen->firstTextField()->isFirstResponder());
        EXPECT_FALSE(screen->secondTextField()->isFirstResponder());
        // A fourth digit still groups to "139 0", so the login field keeps working after the late
        // refusal, not just its focus.
        typeEach(*phone, "0");
        EXPECT_EQ(phone->text(), "139 0");
        screen.reset();
        root->dismissViewControllerAnimated(false);
        advance(0.6);
    }
}

}  // namespace

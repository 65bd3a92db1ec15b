// The binding screen: the phone grouping across its two fields, the SMS
// code, the sport picker and the bind with its integer code and nested
// token.

#include <gtest/gtest.h>

#include "account/KQAccountForm.h"
#include "account/KQBindViewController.h"
#include "account/KQSportSelectView.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/account/AccountTestSupport.h"

using namespace accounttest;
using platform::Color;
using platform::Json;

namespace {

// Opens the binding screen as it looks after a third-party login, with the account's values
// already set, and counts the reports of its dismiss handler. The typing helpers go through the
// fields' editing, so the grouping and the button states follow as they do for a user.
class BindTest : public AccountTest {
protected:
    void open(std::optional<std::string> unionId = std::string("UNION-1")) {
        // The countdown is a static of the class, so a value left by an earlier test would
        // otherwise carry over into this screen.
        KQBindViewController::second = 60;
        screen = KQBindViewController::initWithDismissHandler([this](bool flag) { handled.push_back(flag); });
        screen->userPhoneUrl = "http://a/p.png";
        screen->plateform = 2;
        screen->plateAccount = "OPENID-1";
        screen->unionId = unionId;
        stack = pushOnStack(screen);
    }
    // Adds to what the field holds instead of replacing it: "138" and then "00138" give "138 0013
    // 8".
    void typePhone(const std::string& digits) {
        screen->firstTextField()->becomeFirstResponder();
        typeEach(*screen->firstTextField(), digits);
    }
    void typeCode(const std::string& code) {
        screen->secondTextField()->becomeFirstResponder();
        typeEach(*screen->secondTextField(), code);
    }
    // Takes the row the wheel stands on when it opens, which is basketball. A failed assertion
    // here ends only this helper; the calling test runs on.
    void pickSport() {
        screen->myPreference();
        advance(0.6);
        ASSERT_TRUE(tapTitled(*screen->sportSelectView(), "完成"));  // the wheel not moved
        advance(0.6);
    }
    bool codeReady() { return screen->getCodeBGButton()->isEnabled(); }

    std::shared_ptr<KQBindViewController> screen;
    std::shared_ptr<platform::NavigationController> stack;
    std::vector<bool> handled;
};

// The sport row tapped while the phone field is edited: the field's end of
// editing sends the form down as the picker sends it up, and the avatar
// stays hidden above the raised form until the picker closes.
TEST_F(BindTest, ThePickerOpenedFromAnEditedFieldKeepsTheAvatarOffThePhoneRow) {
    open();
    // The form's place is a share of the screen's height: 0.4 at rest and 0.2 while the picker is
    // open.
    const double H = platform::Device::screenSize().height;
    ASSERT_TRUE(tapView(*screen->firstTextField()));
    advance(0.6);
    EXPECT_TRUE(screen->firstTextField()->isFirstResponder());
    // A real tap, so the phone field's end of editing and the opening of the picker happen in one
    // go. Calling myPreference directly would not show how the two moves meet.
    ASSERT_TRUE(tapView(*screen->thirdTextField()));
    advance(1.0);
    ASSERT_TRUE(screen->sportSelectView());
    EXPECT_DOUBLE_EQ(screen->formView()->frame().y(), 0.2 * H);
    EXPECT_TRUE(screen->photoImageView()->isHidden());
    // Written while the picker is still up. The picture is not compared with another; the test
    // only needs the writing to succeed.
    ASSERT_TRUE(
        platform::writeScreenPNG(platform::joinPath(kqtest::artifactsDir("account"), "bind-sport-picker.png"), 2));

    ASSERT_TRUE(tapTitled(*screen->sportSelectView(), "完成"));
    advance(1.0);
    EXPECT_DOUBLE_EQ(screen->formView()->frame().y(), 0.4 * H);
    EXPECT_FALSE(screen->photoImageView()->isHidden());
}

// A key in the code field also regroups the phone: "138" gains its blank, and deleting the code's
// only digit takes the phone from "138 0013 8" to "138 0013 ". The code button wakes only at the
// full 13 characters, 11 digits and two blanks, and a twelfth digit is dropped.
TEST_F(BindTest, TypingInTheCodeFieldGroupsThePhoneToo) {
    open();
    typePhone("138");
    typeCode("5");
    EXPECT_EQ(screen->firstTextField()->text(), "138 ");
    typePhone("00138");
    EXPECT_EQ(screen->firstTextField()->text(), "138 0013 8");
    screen->secondTextField()->becomeFirstResponder();
    screen->secondTextField()->deleteBackward();
    EXPECT_EQ(screen->firstTextField()->text(), "138 0013 ");
    EXPECT_EQ(screen->secondTextField()->text(), "");
    EXPECT_FALSE(codeReady());
    typePhone("000");
    EXPECT_EQ(screen->firstTextField()->text(), "138 0013 000");
    typePhone("0");
    EXPECT_EQ(screen->firstTextField()->text(), "138 0013 0000");
    EXPECT_TRUE(codeReady());
    typePhone("1");
    EXPECT_EQ(screen->firstTextField()->text(), "138 0013 0000");
}

// The first row is selected when the screen opens. Beginning to edit another row must move both
// signs of the selection, the border and the icon, at once.
TEST_F(BindTest, OneRowIsRedAtATimeAndClearingLeavesEveryRowPlain) {
    open();
    // Each row's border and icon: "selected" or "plain".
    auto rows = [&] {
        std::string out;
        for (int i = 0; i < 3; ++i) {
            auto row = screen->view()->viewWithTag(KQAccountForm::kRowTag + i);
            auto icon = std::dynamic_pointer_cast<platform::ImageView>(
                screen->view()->viewWithTag(KQAccountForm::kIconTag + i));
            const double border = row->layer()->borderWidth();
            const bool iconOn = icon->image()->name().find("选中") != std::string::npos;
            // A row whose border and icon disagree reads "mixed", so a half-finished change fails
            // the comparison instead of passing as one of the two states.
            out += border == 1 && iconOn ? "on " : border == 0 && !iconOn ? "off " : "mixed ";
        }
        return out;
    };
    EXPECT_EQ(rows(), "on off off ");
    screen->textFieldDidBeginEditing(screen->secondTextField().get());
    EXPECT_EQ(rows(), "off on off ");
    screen->changeStateOftextF();
    EXPECT_EQ(rows(), "off off off ");
}

// The three hints, grey 85 in the system font 14, sit one point below the
// baseline over their whole length.
TEST_F(BindTest, ThePlaceholdersSitOnePointBelowTheBaseline) {
    open();
    const platform::TextField* fields[] = {screen->firstTextField().get(), screen->secondTextField().get(),
                                           screen->thirdTextField().get()};
    for (const auto* field : fields) {
        ASSERT_TRUE(field->attributedPlaceholder);
        const auto& hint = *field->attributedPlaceholder;
        SCOPED_TRACE(hint.text);
        // One run is enough, but it must span the whole hint; an offset on a part of it does not
        // count. The negative offset is what puts the text below the baseline.
        bool lowered = false;
        for (const auto& run : hint.runs)
            lowered |= run.location == 0 && run.length == hint.length() && run.baselineOffset == -1.0;
        EXPECT_TRUE(lowered);
    }
}

// Follows the code button through four requests: a bad number that is stopped before sending, a
// success, a failure without an answer and a refusal. Success and failure both run the full
// countdown, while a refusal frees the button at once.
TEST_F(BindTest, TheCodeRequestCountsDownThroughAFailureAndARefusalOffersTheButtonAgain) {
    open();
    // Has the right length and grouping but begins with 2, so the number itself is what is
    // refused.
    screen->firstTextField()->setText("238 0013 8000");
    screen->getIndenCode();
    EXPECT_EQ(toastText(screen->view()), "手机号码不正确");
    settle();
    EXPECT_TRUE(requestsTo("Auth/getValidationCode").empty());

    // Types nothing and only gives the phone field the focus, before its text is emptied and typed
    // anew.
    typePhone("");
    screen->firstTextField()->setText("");
    typePhone("13800138000");
    answer("Auth/getValidationCode", {{"code", "0"}});
    screen->getIndenCode();
    settle();
    auto sent = requestsTo("Auth/getValidationCode");
    ASSERT_EQ(sent.size(), 1u);
    // The field shows "138 0013 8000"; the blanks are taken out for the request.
    EXPECT_EQ(body(sent[0])["phone"], "13800138000");
    EXPECT_EQ(body(sent[0])["businessScenario"], "register");
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "60s重发");
    EXPECT_EQ(screen->getCodeButton()->currentTitleColor(), Color::rgb(153, 153, 153));
    typeCode("1");
    EXPECT_FALSE(codeReady());  // no second request while counting
    // One second more than the count of 60, so the last tick has passed.
    advance(61);
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "重新获取");
    EXPECT_TRUE(codeReady());

    // A request that fails without an answer is not reported: the countdown
    // runs to its end.
    fail("Auth/getValidationCode", platform::kURLErrorTimedOut);
    screen->getIndenCode();
    settle();
    EXPECT_EQ(toastText(screen->view()), "");
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "60s重发");
    EXPECT_FALSE(codeReady());
    advance(61);
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "重新获取");
    EXPECT_TRUE(codeReady());

    answer("Auth/getValidationCode", {{"code", "9"}, {"message", "发送太频繁"}});
    screen->getIndenCode();
    settle();
    // No advance comes before these checks: the button is ready again right after the refusal,
    // with the countdown cut short.
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "发送太频繁");
    EXPECT_TRUE(codeReady());
}

// Each call stops at the first gap, in the order phone, code, sport. The first two move the focus
// to the empty field; the missing sport shows a toast, and nothing is sent.
TEST_F(BindTest, BindingChecksTheFormFirst) {
    open();
    screen->nextStep();
    EXPECT_TRUE(screen->firstTextField()->isFirstResponder());
    screen->firstTextField()->setText("13800138000");  // pasted whole: accepted here
    screen->nextStep();
    EXPECT_TRUE(screen->secondTextField()->isFirstResponder());
    screen->secondTextField()->setText("1234");
    screen->nextStep();
    EXPECT_EQ(toastText(screen->view()), "请选择喜好");
    settle();
    EXPECT_TRUE(requestsTo("Auth/associateUserWithAccount").empty());

    pickSport();
    EXPECT_EQ(screen->thirdTextField()->text(), "篮球");
    EXPECT_EQ(KQUtility::getCurrentSportType(), "basketball");
}

// The reply carries its code as the number 0 and its session one level down, under data.token. The
// session must be stored from there, and the handler is then called three times.
TEST_F(BindTest, ABindWithIntegerCodeZeroOpensTheSessionAndReturns) {
    answer("Auth/associateUserWithAccount",
           {{"code", 0}, {"message", "绑定成功"}, {"data", {{"token", {{"token", "TK-B"}, {"userId", "909"}}}}}});
    answer("my/getUserInfo", {{"code", "0"}, {"data", {{"userId", "909"}, {"favoriteSportType", "basketball"}}}});
    // Without a union id the request still has its "uid", as an empty text.
    open(std::nullopt);
    typePhone("13800138000");
    typeCode("4321");
    pickSport();
    screen->nextStep();
    settle();
    auto sent = requestsTo("Auth/associateUserWithAccount");
    ASSERT_EQ(sent.size(), 1u);
    Json params = body(sent[0]);
    // The account type goes out as a number, the phone without its blanks, and the sport as
    // "basketball" although the field shows its Chinese name.
    EXPECT_EQ(params, (Json{{"accountType", 2},
                            {"account", "OPENID-1"},
                            {"validationCode", "4321"},
                            {"favoriteType", "basketball"},
                            {"phoneNum", "13800138000"},
                            {"uid", ""}}));
    EXPECT_EQ(KQUtility::token(), "TK-B");
    EXPECT_EQ(KQUtility::userId(), "909");
    EXPECT_EQ(KQUtility::isLogined(), "1");
    EXPECT_EQ(KQUtility::getFavoriteSport(), "basketball");
    settle();
    EXPECT_EQ(KQUtility::userInfo()["userId"], "909");
    // The record's answer returns at once; the timed returns follow at 1 s and 2 s.
    EXPECT_EQ(handled.size(), 1u);
    advance(1.0);
    EXPECT_EQ(handled.size(), 2u);
    advance(1.0);
    EXPECT_EQ(handled, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

// Without the record there is no return from its answer, so only the two timed ones at 1 s and 2 s
// remain: two calls where a full bind makes three. The session written before the record request
// stays.
TEST_F(BindTest, AFailedRecordRequestKeepsTheLogin) {
    answer("Auth/associateUserWithAccount",
           {{"code", "0"}, {"data", {{"token", {{"token", "TK-C"}, {"userId", "7"}}}}}});
    fail("my/getUserInfo", platform::kURLErrorTimedOut);
    open();
    typePhone("13800138000");
    typeCode("1");
    pickSport();
    screen->nextStep();
    advance(2.5);
    EXPECT_EQ(KQUtility::token(), "TK-C");
    EXPECT_EQ(KQUtility::isLogined(), "1");
    EXPECT_EQ(handled.size(), 2u);
}

TEST_F(BindTest, ARefusedBindKeepsTheForm) {
    // One code is a number and one a text that is no number; both must count as a refusal.
    for (Json code : {Json(5), Json("x")}) {
        answer("Auth/associateUserWithAccount", {{"code", code}, {"message", "验证码错误"}});
        open();
        typePhone("13800138000");
        typeCode("1");
        pickSport();
        screen->nextStep();
        settle();
        ASSERT_EQ(alerts().size(), 1u);
        EXPECT_EQ(alerts()[0]->message, "验证码错误");
        alerts()[0]->dismissWithClickedButtonIndex(0, false);
        EXPECT_EQ(screen->secondTextField()->text(), "1");
        EXPECT_FALSE(screen->activity);
        EXPECT_FALSE(KQUtility::isLogined());
        // Runs past the 1 s and 2 s at which a successful bind would have returned, to show that
        // no timer was started.
        advance(3);
        EXPECT_TRUE(handled.empty());
        root->dismissViewControllerAnimated(false);
        advance(0.6);
    }
}

}  // namespace

// The feedback form: validation of the QQ and phone fields, what is sent, the
// answers, and the hidden modes switched by their access codes.

#include <gtest/gtest.h>

#include <string>

#include "foundation/KQUtility.h"
#include "personal/KQFeedbackViewController.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "tests/personal/SettingsFixture.h"
#include "widgets/RyPlaceHolderTextView.h"

using namespace platform;
using kqtest::toastText;

namespace {

// The form is driven as a person would: type() fills a field, submit() taps the button and lets
// the answer in. The answer has to be queued before submit().
class SettingsFeedbackTest : public personaltest::PersonalScreenTest {
protected:
    std::shared_ptr<KQFeedbackViewController> form() { return open(KQFeedbackViewController::init()); }
    // Types into a field as the keyboard does, one character at a time.
    static void type(RyPlaceHolderTextView& field, const std::string& text) {
        // The focus comes first, so the field's editing rules and the keyboard apply as they would
        // after a tap.
        field.becomeFirstResponder();
        for (size_t i = 0, n = utf8Length(text); i < n; ++i) {
            // Cuts at character boundaries, not bytes: "球" is three bytes in UTF-8 and has to go
            // in whole.
            size_t a = utf8Offset(text, i), b = utf8Offset(text, i + 1);
            field.insertText(text.substr(a, b - a));
        }
    }
    void submit(const std::shared_ptr<KQFeedbackViewController>& screen) {
        EXPECT_TRUE(tapView(*screen->commitButton()));
        settle();
    }
};

TEST(SettingsFeedbackRules, ContactFieldsAreCheckedQQFirst) {
    struct Case {
        const char* qq;
        const char* phone;
        const char* problem;  // "" when both pass
    };
    // Both fields may be empty. A QQ number has 4 to 20 digits and does not begin with 0; a phone
    // number has 11 digits and begins with 1. When both are wrong, the QQ problem is the one
    // reported.
    const Case cases[] = {
        {"", "", ""},
        {"1", "", "请填写正确qq号码"},
        {"123", "", "请填写正确qq号码"},
        {"1234", "", ""},
        {"12345678901234567890", "", ""},
        {"123456789012345678901", "", "请填写正确qq号码"},
        {"01234", "", "请填写正确qq号码"},
        {"", "13800000000", ""},
        {"", "1380000000", "请填写正确手机号码"},
        {"", "138000000001", "请填写正确手机号码"},
        {"", "23800000000", "请填写正确手机号码"},
        {"012", "2380", "请填写正确qq号码"},
        {"5678", "2380", "请填写正确手机号码"},
    };
    for (const Case& c : cases) {
        // No value means no problem, and "" stands for that in the table.
        auto problem = KQFeedbackViewController::contactProblem(c.qq, c.phone);
        EXPECT_EQ(problem.value_or(""), c.problem) << "qq '" << c.qq << "' phone '" << c.phone << "'";
    }
}

TEST_F(SettingsFeedbackTest, SendsTheMessageWithTheFilledContactsAndClosesOnTheNumberZero) {
    struct Case {
        const char* qq;
        const char* phone;
        Json expected;
    };
    const std::string client = KQUtility::clientId();
    // A contact left empty is missing from the request altogether, not sent as an empty string.
    const Case cases[] = {
        {"", "", Json{{"clientId", client}, {"content", "画面很清楚"}}},
        {"123456", "13800000000",
         Json{{"clientId", client}, {"content", "画面很清楚"}, {"qq", "123456"}, {"mobile", "13800000000"}}},
    };
    for (const Case& c : cases) {
        forget();
        // The code here is the number 0, which the form takes as success; the test after this one
        // sends the string "0", which it does not.
        answer("CustomerService/addFeedback", Json{{"code", 0}, {"message", "感谢你的反馈"}});
        auto screen = form();
        type(*screen->contField(), "画面很清楚");
        type(*screen->qqField(), c.qq);
        type(*screen->phoneField(), c.phone);
        submit(screen);
        auto sent = requestsTo("CustomerService/addFeedback");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(body(sent[0]), c.expected);
        EXPECT_EQ(toastText(screen->view()), KQFeedbackViewController::kThanks);
        // The button stays off while the thanks are shown, so the same message cannot be sent
        // twice before the form closes.
        EXPECT_FALSE(screen->commitButton()->isEnabled());
        // The form is still up 2.9 seconds after settling and gone at 3.1, which pins its closing
        // to about three seconds.
        advance(2.9);
        EXPECT_EQ(top(), screen);
        advance(0.2);
        EXPECT_NE(top(), screen);
    }
}

TEST_F(SettingsFeedbackTest, OnlyTheNumberZeroIsSuccessAndAFailureSaysSo) {
    answer("CustomerService/addFeedback", Json{{"code", "0"}, {"message", "成功"}});
    auto screen = form();
    type(*screen->contField(), "建议增加回放速度");
    submit(screen);
    EXPECT_EQ(requestsTo("CustomerService/addFeedback").size(), 1u);
    EXPECT_NE(toastText(screen->view()), KQFeedbackViewController::kThanks);
    EXPECT_TRUE(screen->commitButton()->isEnabled());
    // Longer than the three seconds after which a success closes the form, so a closing started by
    // mistake would show here.
    advance(3.5);
    EXPECT_EQ(top(), screen);

    forget();
    fail("CustomerService/addFeedback", kURLErrorTimedOut);
    submit(screen);
    EXPECT_EQ(toastText(screen->view()), "未提交成功");
    // The text survives the failure and the button stays on, so the user can send it again without
    // retyping.
    EXPECT_EQ(screen->contField()->text(), "建议增加回放速度");
    EXPECT_TRUE(screen->commitButton()->isEnabled());
}

TEST_F(SettingsFeedbackTest, TheAnswerFindsTheFormAfterTheUserLeftAndShowsNothing) {
    // The answer is held back for a second, which leaves time to pop the form while the request is
    // still out.
    answer("CustomerService/addFeedback", Json{{"code", 0}, {"message", "感谢你的反馈"}}, 1.0);
    auto screen = form();
    const auto below = stack->viewControllers().front();
    type(*screen->contField(), "画面很清楚");
    submit(screen);
    stack->popViewControllerAnimated(false);
    settle();
    // With the form popped and the local pointer dropped, what still keeps the form alive is the
    // request.
    std::weak_ptr<KQFeedbackViewController> held = screen;
    screen.reset();
    EXPECT_FALSE(held.expired()) << "the request holds the form until its answer";
    advance(1.5);
    EXPECT_TRUE(held.expired()) << "and lets it go once answered";
    // Waits past the time a success would take to close the form. The bottom screen must remain,
    // since a late close must not pop something else.
    advance(3.5);
    EXPECT_EQ(top(), below);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(SettingsFeedbackTest, InvalidContactsShowTheFirstProblemAndSendNothing) {
    auto screen = form();
    type(*screen->contField(), "很好用");
    type(*screen->qqField(), "012");
    type(*screen->phoneField(), "2380");
    submit(screen);
    EXPECT_EQ(toastText(screen->view()), "请填写正确qq号码");
    // The check runs before the request is built, so a wrong contact stops the whole message, and
    // the field keeps what was typed for correction.
    EXPECT_TRUE(requestsTo("CustomerService/addFeedback").empty());
    EXPECT_EQ(screen->qqField()->text(), "012");
}

TEST_F(SettingsFeedbackTest, TheButtonFollowsTheMessageAndTheMessageStopsAt120) {
    auto screen = form();
    EXPECT_FALSE(screen->commitButton()->isEnabled());
    type(*screen->contField(), "好");
    EXPECT_TRUE(screen->commitButton()->isEnabled());
    // One character of 120 is used, which leaves 119.
    EXPECT_EQ(screen->textNumLabel()->text(), "还可输入119字");
    screen->contField()->deleteBackward();
    EXPECT_FALSE(screen->commitButton()->isEnabled());

    // A paste of 130 characters keeps the first 120.
    std::string pasted;
    // Alternates one-byte and three-byte characters, each a single UTF-16 unit. The limit
    // therefore has to count units: the 130 characters are 260 bytes.
    for (int i = 0; i < 130; ++i) pasted += (i % 2) ? "球" : "a";
    screen->contField()->insertText(pasted);
    EXPECT_EQ(utf16Length(screen->contField()->text()), 120u);
    EXPECT_EQ(screen->textNumLabel()->text(), "还可输入0字");
    // The contact fields leave the counter alone.
    type(*screen->qqField(), "12345");
    EXPECT_EQ(screen->textNumLabel()->text(), "还可输入0字");
    // The return key ends editing without a line break.
    screen->contField()->becomeFirstResponder();
    screen->contField()->insertNewline();
    EXPECT_EQ(screen->contField()->text().find('\n'), std::string::npos);
    EXPECT_FALSE(screen->contField()->isFirstResponder());
}

TEST_F(SettingsFeedbackTest, AChineseCompositionIsCutAndCountedOnlyOnceCommitted) {
    struct Case {
        const char* language;
        const char* whileComposing;  // the counter while "球队" is marked after 119 units
        size_t unitsWhileComposing;
    };
    // 119 letters and two marked characters make 121 units. In Chinese input the marked text may
    // pass the limit and is not counted, so 120 − 119 = 1 remains; in the other mode the text is
    // cut to 120 at once and nothing remains.
    const Case cases[] = {
        {"zh-Hans", "还可输入1字", 121},  // the composition runs on
        {"en-US", "还可输入0字", 120},    // any other input mode cuts at once
    };
    for (const Case& c : cases) {
        auto screen = form();
        Keyboard::setPrimaryLanguage(c.language);
        screen->contField()->becomeFirstResponder();
        screen->contField()->insertText(std::string(119, 'a'));
        screen->contField()->setMarkedText("球队");
        EXPECT_EQ(utf16Length(screen->contField()->text()), c.unitsWhileComposing) << c.language;
        EXPECT_EQ(screen->textNumLabel()->text(), c.whileComposing) << c.language;
        // Committing the composition applies the limit in both modes, so both end with 119 letters
        // and the first marked character.
        screen->contField()->unmarkText();
        EXPECT_EQ(screen->contField()->text(), std::string(119, 'a') + "球") << c.language;
        EXPECT_EQ(screen->textNumLabel()->text(), "还可输入0字") << c.language;
    }
}

TEST_F(SettingsFeedbackTest, AccessCodesSwitchTheHiddenModesAndSendNothing) {
    struct Case {
        const char* vipService;  // the service's codes ("" for none)
        const char* testService;
        const char* typed;
        const char* vipStored;  // what is stored ("" for nothing)
        const char* testStored;
        bool sent;
    };
    // A built-in code works while the service has given none; once it has, the built-in one is
    // sent as ordinary feedback. The match is exact, so a leading blank also makes it feedback.
    // When both service codes are the same, the first mode takes it. What is stored is the typed
    // text, under a fixed key for each mode.
    const Case cases[] = {
        {"", "", "dunefrog", "dunefrog", "", false}, {"", "", "orcapilot", "", "orcapilot", false},
        {"court42", "", "dunefrog", "", "", true},   {"court42", "", "court42", "court42", "", false},
        {"same", "same", "same", "same", "", false}, {"", "", " dunefrog", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A mode stored by one case would otherwise still be there in the next, where nothing is
        // expected. The service's codes are set after this reset.
        kqtest::resetState();
        forget();
        answer("CustomerService/addFeedback", Json{{"code", 0}});
        KQUtility::setStartUpStadiumLivePwd(c.vipService);
        KQUtility::setStartUpHideStadiumPwd(c.testService);
        auto screen = form();
        type(*screen->contField(), c.typed);
        // An invalid QQ number does not stop an access code.
        type(*screen->qqField(), c.sent ? "" : "01");
        submit(screen);
        UserDefaults::standard().reload();
        EXPECT_EQ(UserDefaults::standard().string("dunefrog"), c.vipStored);
        EXPECT_EQ(UserDefaults::standard().string("orcapilot"), c.testStored);
        EXPECT_EQ(requestsTo("CustomerService/addFeedback").size(), c.sent ? 1u : 0u);
        // The thanks appear whether the text was sent or taken as a code, and the form closes in
        // the same way.
        EXPECT_EQ(toastText(screen->view()), KQFeedbackViewController::kThanks);
        advance(3.1);
        EXPECT_NE(top(), screen);
    }
    // Puts both service codes back to no value, so they do not reach the tests that follow.
    KQUtility::setStartUpStadiumLivePwd(Json());
    KQUtility::setStartUpHideStadiumPwd(Json());
}

}  // namespace

namespace {

TEST_F(SettingsFeedbackTest, TheFormMovesUpOnlyForTheContactFields) {
    auto screen = form();
    // 667 − 394 − 64 − 10 = 199 points free; the keyboard takes 216.
    screen->contField()->becomeFirstResponder();
    advance(0.5);
    // 74 is the 64 and the 10 from the sum above. The message field leaves the form where it is,
    // even with the keyboard up.
    EXPECT_EQ(screen->bgView()->frame().y(), 74);
    screen->contField()->resignFirstResponder();
    advance(0.5);
    screen->phoneField()->becomeFirstResponder();
    advance(0.5);
    // The keyboard covers 216 − 199 = 17 points, and one more is added, so the form rises by 18 to
    // 56.
    EXPECT_EQ(screen->bgView()->frame().y(), 74 - (216 - 199 + 1));
    screen->tap();
    advance(0.5);
    EXPECT_EQ(screen->bgView()->frame().y(), 74);

    // The focus moving with the keyboard up: the form follows each field.
    const double lifted = 74 - (216 - 199 + 1);
    struct Step {
        std::shared_ptr<RyPlaceHolderTextView> field;
        double y;
    };
    // The last step goes from one contact field to the other: the form must stay at 56 and not
    // rise a second time.
    const Step steps[] = {{screen->contField(), 74},
                          {screen->qqField(), lifted},
                          {screen->contField(), 74},
                          {screen->phoneField(), lifted},
                          {screen->qqField(), lifted}};
    for (const auto& step : steps) {
        step.field->becomeFirstResponder();
        advance(0.5);
        EXPECT_EQ(screen->bgView()->frame().y(), step.y);
        // Both frames are compared in window coordinates, since the button lies inside the form
        // that moved.
        if (step.y != 74)
            EXPECT_LE(screen->commitButton()->convertRect(screen->commitButton()->bounds(), nullptr).maxY(),
                      Keyboard::frame().y())
                << "提交 above the keyboard";
    }
}

// The contact fields offer the number pad: letters typed into them, one by
// one or at once (an input method's commit), are not taken. The message's
// return key is "Done"; the pads have none.
TEST_F(SettingsFeedbackTest, TheContactFieldsTakeDigitsOnlyAndTheMessageEndsWithDone) {
    auto screen = form();
    EXPECT_EQ(screen->contField()->keyboardType, KeyboardType::Default);
    EXPECT_EQ(screen->contField()->returnKeyType, ReturnKeyType::Done);
    for (const auto& field : {screen->qqField(), screen->phoneField()}) {
        EXPECT_EQ(field->keyboardType, KeyboardType::NumberPad);
        // The letters are dropped one at a time, which leaves "12345". The mixed text inserted
        // next adds "678", and the line break adds nothing.
        type(*field, "abc12345");
        field->insertText("qq:678 号");
        field->insertNewline();
        EXPECT_EQ(field->text(), "12345678");
        EXPECT_TRUE(field->isFirstResponder()) << "the pad has no return key";
    }
}

}  // namespace

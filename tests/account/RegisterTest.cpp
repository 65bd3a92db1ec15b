// The registration screen: the phone grouping, the code button and its
// countdown, the register checks, answers and the session it stores.

#include <gtest/gtest.h>

#include "account/KQRegisterViewController.h"
#include "account/KQSportSelectView.h"
#include "foundation/KQUtility.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/account/AccountTestSupport.h"

using namespace accounttest;
using platform::Color;
using platform::Json;

namespace {

// Fills in the registration screen key by key, lets the network give prepared answers, and checks
// the form's rules, the requests, the stored session and the way the screen closes. Each test
// calls open first, since the field helpers read the screen it creates. Answers are set before the
// tap that asks for them, and settle or advance lets them and the timers run. The screen's handler
// writes each call into a list, so a test sees both how often it was called and with what. The
// phone is entered before code and password, because a change to it empties them.
class RegisterTest : public AccountTest {
protected:
    void open() {
        screen = KQRegisterViewController::initWithDismissHandler([this](bool flag) { handled.push_back(flag); });
        present(screen);
        // The countdown value is static and may carry over from an earlier screen. Setting it here
        // is early enough, as the countdown starts with a tap on the code button.
        KQRegisterViewController::second = 60;
    }
    platform::TextField& phone() { return *screen->numberTextField(); }
    platform::TextField& code() { return *screen->identycodeTextField(); }
    platform::TextField& password() { return *screen->passwordTextField(); }
    void deleteLast(platform::TextField& field, int times = 1) {
        // One call is one press of the delete key; the field may take a blank away along with the
        // digit.
        for (int i = 0; i < times; ++i) field.deleteBackward();
    }
    bool codeReady() {
        // Both the enabled state and the green must be there, so a false result can mean that just
        // one of them is missing.
        return screen->getCodeBGButton()->isEnabled() &&
               screen->getCodeButton()->backgroundColor() == Color::rgb(110, 174, 45);
    }
    // A form ready to register: phone, code, password, basketball, agreement.
    void fillForm(const std::string& number = "13800138000") {
        // The phone comes first: typed last, it would empty the code and the password again. The
        // agreement needs no tap, as it is checked when the screen opens.
        phone().becomeFirstResponder();
        typeEach(phone(), number);
        code().becomeFirstResponder();
        typeEach(code(), "123456");
        password().becomeFirstResponder();
        typeEach(password(), "abc123");
        screen->selectSport("basketball");
    }
    std::shared_ptr<KQRegisterViewController> screen;
    std::vector<bool> handled;
};

// The hints: the system font of 14 one point low, but the password's, whose
// rule after its head word is smaller and which is lifted 5 points.
TEST_F(RegisterTest, TheHintsSitLowButThePasswordsRuleIsSmallAndLifted) {
    open();
    // The three numbers are the size of the head word, the size of the text after it and the shift
    // from the baseline, negative for lower.
    EXPECT_EQ(hintLook(phone()), "14 14 -1");
    EXPECT_EQ(hintLook(code()), "14 14 -1");
    EXPECT_EQ(hintLook(password()), "14 12 5");
    EXPECT_EQ(hintLook(*screen->favoriteTextField()), "14 14 -1");
}

TEST_F(RegisterTest, PhoneDigitsGroupThreeFourFourAndDeleteWithTheirBlank) {
    open();
    struct Step {
        const char* typed;  // digits typed one by one, or "" for one deletion
        const char* shown;
    };
    // Each step goes on from the text the one before left, so the order matters. The blank comes
    // with the digit that opens a group: "138" stays as it is, and a 0 makes it "138 0".
    const Step steps[] = {
        {"138", "138"},       {"0", "138 0"},           {"013", "138 0013"},
        {"8", "138 0013 8"},  {"000", "138 0013 8000"}, {"5", "138 0013 8000"},  // a twelfth digit is refused
        {"", "138 0013 800"}, {"", "138 0013 80"},      {"", "138 0013 8"},
        {"", "138 0013"},  // the only digit of the third group goes with its blank
        {"", "138 001"},      {"", "138 00"},           {"", "138 0"},
        {"", "138"},  // likewise for the second group
        {"", "13"},
    };
    phone().becomeFirstResponder();
    for (const auto& step : steps) {
        if (*step.typed) {
            typeEach(phone(), step.typed);
        } else {
            deleteLast(phone());
        }
        EXPECT_EQ(phone().text(), step.shown) << "after '" << step.typed << "'";
    }
    // A run of digits pasted into an empty field lands unchanged.
    deleteLast(phone(), 2);
    // One insertion of eleven characters, not eleven keys, so the grouping by key does not apply.
    // The table ended at "13", which is why two deletions empty the field.
    phone().insertText("13800138000");
    EXPECT_EQ(phone().text(), "13800138000");
}

TEST_F(RegisterTest, ChangingThePhoneEmptiesCodeAndPassword) {
    open();
    code().becomeFirstResponder();
    typeEach(code(), "1234");
    password().becomeFirstResponder();
    typeEach(password(), "secret1");
    // The button beside the password is selected while the field holds text and goes back when the
    // field is emptied.
    EXPECT_TRUE(screen->pswLeftButton()->isSelected());
    phone().becomeFirstResponder();
    // A single digit is enough to empty both; the phone need not be complete.
    typeEach(phone(), "1");
    EXPECT_EQ(code().text(), "");
    EXPECT_EQ(password().text(), "");
    EXPECT_FALSE(screen->pswLeftButton()->isSelected());
}

TEST_F(RegisterTest, CodeButtonOnlyForThirteenCharactersAndNoCountdown) {
    open();
    phone().becomeFirstResponder();
    EXPECT_FALSE(codeReady());
    // Ten digits show as "138 0013 800", 12 characters; the eleventh makes the 13 that the button
    // asks for.
    typeEach(phone(), "1380013800");
    EXPECT_FALSE(codeReady());
    typeEach(phone(), "0");
    EXPECT_TRUE(codeReady());
    EXPECT_EQ(screen->getCodeButton()->currentTitleColor(), Color::white());
    deleteLast(phone());
    EXPECT_FALSE(codeReady());
    EXPECT_EQ(screen->getCodeButton()->currentTitleColor(), Color::rgb(136, 136, 136));
    typeEach(phone(), "0");

    answer("Auth/getValidationCode", {{"code", "0"}, {"message", "ok"}});
    screen->getIndenCode();
    EXPECT_FALSE(codeReady());
    deleteLast(phone());
    typeEach(phone(), "0");  // 13 characters again, but a countdown runs
    EXPECT_FALSE(codeReady());
    settle();
    auto sent = requestsTo("Auth/getValidationCode");
    ASSERT_EQ(sent.size(), 1u);
    // The blanks are gone from the phone that is sent. This request names the client "client_id",
    // while the registration sends it as "clientId".
    EXPECT_EQ(body(sent[0]),
              (Json{{"client_id", KQUtility::clientId()}, {"phone", "13800138000"}, {"businessScenario", "register"}}));
}

TEST_F(RegisterTest, CountdownOf61TicksEndsInAskingAgain) {
    open();
    phone().becomeFirstResponder();
    typeEach(phone(), "13800138000");
    answer("Auth/getValidationCode", {{"code", "0"}, {"message", "ok"}});
    screen->getIndenCode();
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "60s重发");
    EXPECT_EQ(screen->getCodeButton()->currentTitleColor(), Color::rgb(153, 153, 153));
    advance(1);
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "59s重发");
    // A second tap while counting starts nothing.
    EXPECT_FALSE(screen->getCodeBGButton()->isEnabled());
    // 1 + 59 seconds bring the title to 0, where the button is still locked; the tick after that
    // ends the countdown.
    advance(59);
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "0s重发");
    EXPECT_FALSE(codeReady());
    advance(1);
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "重新获取");
    EXPECT_TRUE(codeReady());
    // The value is put back to 60 at the end, so that the next tap counts from the top.
    EXPECT_EQ(KQRegisterViewController::second, 60);
    // The timer has to stop as well: if it went on, the title would change again within these five
    // seconds.
    advance(5);
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "重新获取");
    EXPECT_EQ(requestsTo("Auth/getValidationCode").size(), 1u);
}

TEST_F(RegisterTest, LeavingDuringTheCountdownComesBackWithout) {
    open();
    phone().becomeFirstResponder();
    typeEach(phone(), "13800138000");
    answer("Auth/getValidationCode", {{"code", "0"}});
    screen->getIndenCode();
    advance(5);
    // Covering the screen is enough to end its countdown; the screen itself stays alive beneath.
    screen->navigationController()->pushViewController(std::make_shared<platform::ViewController>(), false);
    advance(0.5);
    screen->navigationController()->popViewControllerAnimated(false);
    advance(0.5);
    // The first title returns, not "重新获取", since the countdown was cut off and did not run out.
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "发验证码");
    EXPECT_EQ(KQRegisterViewController::second, 60);
    EXPECT_TRUE(codeReady());  // the phone text is complete
    // Three more seconds show that the old timer does not pick up again on return.
    advance(3);
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "发验证码");
}

TEST_F(RegisterTest, TheCodeAnswerIsNotLookedAtTheCountdownRunsWhateverItSays) {
    open();
    phone().becomeFirstResponder();
    typeEach(phone(), "13800138000");
    const Json refused = {{"code", "1"}, {"message", "发送过于频繁"}};
    // The null pointer stands for a request that fails, and its cast gives both list entries one
    // type. The second round taps the button as the first countdown left it.
    for (const Json* reply : {&refused, static_cast<const Json*>(nullptr)}) {
        SCOPED_TRACE(reply ? "refused" : "no answer");
        if (reply) answer("Auth/getValidationCode", *reply);
        else fail("Auth/getValidationCode", platform::kURLErrorTimedOut);
        screen->getIndenCode();
        settle();
        // Neither a refusal nor a failure is shown to the user here, and neither shortens the
        // countdown.
        EXPECT_TRUE(alerts().empty());
        EXPECT_EQ(toastText(screen->view()), "");
        EXPECT_EQ(screen->getCodeButton()->currentTitle(), "60s重发");
        EXPECT_FALSE(codeReady());
        advance(61);
        EXPECT_EQ(screen->getCodeButton()->currentTitle(), "重新获取");
        EXPECT_TRUE(codeReady());
        EXPECT_EQ(KQRegisterViewController::second, 60);
    }
}

TEST_F(RegisterTest, CodeTapWithANumberThatIsNoMobile) {
    open();
    phone().becomeFirstResponder();
    typeEach(phone(), "23800138000");
    EXPECT_TRUE(codeReady());  // 13 characters: the button is offered
    // The number itself is checked at the tap. The leading 2 stops it before the request and
    // before the countdown, so the title stays.
    screen->getIndenCode();
    settle();
    EXPECT_EQ(toastText(screen->view()), "手机号码不正确");
    EXPECT_TRUE(requestsTo("Auth/getValidationCode").empty());
    EXPECT_EQ(screen->getCodeButton()->currentTitle(), "发验证码");
}

TEST_F(RegisterTest, RegisterChecksMoveTheFocusAndSendNothing) {
    open();
    // The checks go from phone to code to password, and the first that fails takes the focus. The
    // typing below relies on this: no field is focused by hand.
    screen->registerButtonPressed();
    EXPECT_TRUE(phone().isFirstResponder());
    typeEach(phone(), "13800138000");
    screen->registerButtonPressed();
    EXPECT_TRUE(code().isFirstResponder());
    // One digit passes the check for the code; its length is not looked at before sending.
    typeEach(code(), "1");
    screen->registerButtonPressed();
    EXPECT_TRUE(password().isFirstResponder());
    // Five characters are too few for a password, and the "3" typed next makes the six that pass.
    typeEach(password(), "abc12");
    screen->registerButtonPressed();
    EXPECT_TRUE(password().isFirstResponder());
    typeEach(password(), "3");
    screen->registerButtonPressed();  // no sport yet
    screen->selectSport("football");
    screen->protocalButtonPressed();  // agreement unchecked
    // The button only looks faded here; the press that follows has to be stopped by the check of
    // the agreement.
    EXPECT_EQ(screen->registerButton()->backgroundColor(), Color::black().withAlpha(0.5));
    screen->registerButtonPressed();
    settle();
    // Covers all six presses above, each stopped by a different state of the form or by the short
    // password.
    EXPECT_TRUE(requestsTo("Account/registerUser").empty());
    screen->protocalButtonPressed();
    EXPECT_EQ(screen->registerButton()->backgroundColor(), Color::rgb(255, 60, 60));
}

TEST_F(RegisterTest, RefusedRegistrationsShowTheirToastAndFocus) {
    struct Case {
        const char* code;
        const char* toast;
        int focus;  // 0 phone, 1 code, 2 password, -1 unchanged
    };
    const Case cases[] = {{"401", "验证码不正确", 1},   {"402", "验证码不正确", 1}, {"403", "手机号码不正确", 0},
                          {"404", "手机号码不正确", 0}, {"405", "密码不正确", 2},   {"500", "网络错误", -1}};
    open();
    fillForm();
    for (const auto& c : cases) {
        // Without this, the focus set by one case would still be there in the next. It also makes
        // -1 testable: no index equals it, so none of the three fields may have the focus.
        screen->view()->endEditing(true);
        answer("Account/registerUser", {{"code", c.code}, {"message", "x"}});
        // The form is filled once, as a refusal keeps what was typed and the next press can send
        // it again.
        screen->registerButtonPressed();
        settle();
        EXPECT_EQ(toastText(screen->view()), c.toast) << c.code;
        platform::TextField* fields[3] = {&phone(), &code(), &password()};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(fields[i]->isFirstResponder(), i == c.focus) << c.code << " field " << i;
        EXPECT_FALSE(screen->activity) << c.code;
    }
    EXPECT_FALSE(KQUtility::isLogined());
    EXPECT_TRUE(handled.empty());

    fail("Account/registerUser", platform::kURLErrorNotConnectedToInternet);
    screen->registerButtonPressed();
    settle();
    EXPECT_EQ(toastText(screen->view()), "未连接网络");
    EXPECT_FALSE(screen->activity);
}

TEST_F(RegisterTest, ASuccessfulRegistrationStoresTheSessionAndClosesOnceWithYes) {
    open();
    fillForm("13800138000");
    // Replaces the basketball that fillForm chose, so the request must carry the latest choice.
    screen->selectSport("other");
    // The role list stands beside "data" in the answer, not inside it.
    answer("Account/registerUser",
           {{"code", "0"}, {"data", {{"token", "TOKEN-1"}, {"userId", "90001"}}}, {"roleList", {"1", "2"}}});
    answer("my/getUserInfo", {{"code", "0"},
                              {"data",
                               {{"userId", "90001"},
                                {"phone", "13800138000"},
                                {"alias", nullptr},
                                {"photoUrl", "http://127.0.0.1:9/static/me.png"},
                                {"favoriteSportType", "football"}}}});
    platform::TableURLLoader::Answer picture;
    picture.body = "PNGBYTES";
    answerUrl("http://127.0.0.1:9/static/me.png", picture);

    screen->registerButtonPressed();
    // The activity shows from the press on, before any answer has come.
    EXPECT_TRUE(screen->activity);
    settle();

    auto sent = requestsTo("Account/registerUser");
    ASSERT_EQ(sent.size(), 1u);
    Json params = body(sent[0]);
    EXPECT_EQ(params["phone"], "13800138000");
    EXPECT_EQ(params["validationCode"], "123456");
    EXPECT_EQ(params["needToRegister"], "true");
    EXPECT_EQ(params["favoriteSportType"], "other");
    EXPECT_EQ(params["clientId"], KQUtility::clientId());
    ASSERT_TRUE(params["password"].is_string());
    // The password goes out encrypted: six characters become 172, and decrypting them gives the
    // typed text back.
    EXPECT_EQ(params["password"].get<std::string>().size(), 172u);
    EXPECT_EQ(decrypt(params["password"].get<std::string>()), "abc123");

    EXPECT_EQ(KQUtility::token(), "TOKEN-1");
    EXPECT_EQ(KQUtility::userId(), "90001");
    EXPECT_EQ(KQUtility::isLogined(), "1");
    auto info = requestsTo("my/getUserInfo");
    ASSERT_EQ(info.size(), 1u);
    // The user record is asked for with the id that the registration has just returned.
    EXPECT_EQ(body(info[0]), (Json{{"accountId", "90001"}, {"accountType", "1"}}));
    // The record had null for the alias; it is stored as empty text, so that readers get a string.
    EXPECT_EQ(KQUtility::userInfo()["alias"], "");
    auto photo = KQUtility::photoData();
    ASSERT_TRUE(photo);
    EXPECT_EQ(std::string(photo->begin(), photo->end()), "PNGBYTES");
    // "other" was chosen and sent, but the record says "football" and wins.
    EXPECT_EQ(KQUtility::getCurrentSportType(), "football");  // the record's sport, after the photo
    EXPECT_EQ(requestsTo("my/getPlayerRecordIndex").size(), 2u);

    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "注册成功！您已是青岚运动馆的球员，快去看自己的赛事吧");
    EXPECT_EQ(alerts()[0]->buttonTitleAtIndex(0), "进入用户中心");
    alerts()[0]->dismissWithClickedButtonIndex(0, false);
    // Closing takes a while after the alert's button: at 0.4 seconds the handler has not been
    // called, at 1.4 it has, once and with true.
    advance(0.4);
    EXPECT_TRUE(handled.empty());
    advance(1.0);
    EXPECT_EQ(handled, std::vector<bool>{true});
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(RegisterTest, TheSuccessTextFollowsTheRoles) {
    struct Case {
        Json roles;
        bool player;
    };
    // Role "2" decides for the player's text, alone or with others. The empty Json stands for an
    // answer with no role list at all, which reads like one without that role.
    const Case cases[] = {
        {Json::array({"2"}), true}, {Json::array({"1", "2"}), true}, {Json(), false}, {Json::array({"1"}), false}};
    open();
    fillForm();
    for (const auto& c : cases) {
        Json reply = {{"code", "0"}, {"data", {{"token", "T"}, {"userId", "1"}}}};
        if (!c.roles.is_null()) reply["roleList"] = c.roles;
        answer("Account/registerUser", reply);
        screen->registerButtonPressed();
        settle();
        ASSERT_FALSE(alerts().empty());
        EXPECT_EQ(alerts().back()->message, c.player ? "注册成功！您已是青岚运动馆的球员，快去看自己的赛事吧"
                                                     : "注册成功！恭喜您成为青岚运动馆一员");
        // Index -1 is no button, so this does not count as a tap on "进入用户中心", and the open form
        // serves the next case.
        for (auto& alert : alerts()) alert->dismissWithClickedButtonIndex(-1, false);
    }
}

TEST_F(RegisterTest, APasswordThatCannotBeEncryptedIsNotSent) {
    open();
    fillForm();
    password().becomeFirstResponder();
    // These 120 letters are beyond what can be encrypted, though they pass the check for the
    // shortest length. The press ends in a toast before anything is sent.
    password().insertText(std::string(120, 'a'));
    screen->registerButtonPressed();
    settle();
    EXPECT_EQ(toastText(screen->view()), "密码过长");
    EXPECT_TRUE(requestsTo("Account/registerUser").empty());
}

TEST_F(RegisterTest, TheCloseButtonNeverCallsTheHandler) {
    open();
    screen->rightItemPressed();
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    // The screen is gone, yet the handler heard nothing, so its caller cannot learn of a cancel
    // this way.
    EXPECT_TRUE(handled.empty());
}

TEST_F(RegisterTest, SportChooserFillsTheFavouriteRow) {
    open();
    screen->myPreference();
    ASSERT_TRUE(screen->sportSelectView());
    // The rows carry tags from 200 up: 201 holds the code, 202 the password and 203 the sport.
    auto row3 = screen->bgView()->viewWithTag(203);
    EXPECT_EQ(row3->layer()->borderWidth(), 1);
    advance(0.6);
    ASSERT_TRUE(tapTitled(*screen->sportSelectView(), "完成"));
    // The current sport was basketball: "完成" without moving the wheel reports it.
    EXPECT_EQ(screen->favoriteTextField()->text(), "篮球");
    EXPECT_EQ(screen->currentSportType(), "basketball");
    advance(0.6);
    EXPECT_FALSE(screen->sportSelectView());
    // Once the chooser is done, the highlight leaves the sport row and goes to the row tagged 200.
    EXPECT_EQ(screen->bgView()->viewWithTag(200)->layer()->borderWidth(), 1);
    EXPECT_EQ(row3->layer()->borderWidth(), 0);

    // The wheel starts at the sport stored in KQUtility, not at the one the screen last took:
    // basketball was chosen above, yet "完成" now reports "other".
    KQUtility::setCurrentSportType("other");
    screen->myPreference();
    advance(0.6);
    ASSERT_TRUE(tapTitled(*screen->sportSelectView(), "完成"));
    EXPECT_EQ(screen->favoriteTextField()->text(), "其它");
    EXPECT_EQ(screen->currentSportType(), "other");
}

TEST_F(RegisterTest, EditingAFieldHighlightsItsRowAndMasksThePassword) {
    open();
    password().becomeFirstResponder();
    // The password can be read while its own field is edited and is masked as soon as another
    // field takes the focus.
    EXPECT_FALSE(password().secureTextEntry);
    EXPECT_EQ(screen->bgView()->viewWithTag(202)->layer()->borderWidth(), 1);
    EXPECT_EQ(screen->bgView()->viewWithTag(200)->layer()->borderWidth(), 0);
    code().becomeFirstResponder();
    EXPECT_TRUE(password().secureTextEntry);
    EXPECT_EQ(screen->bgView()->viewWithTag(201)->layer()->borderWidth(), 1);
    EXPECT_EQ(screen->bgView()->viewWithTag(202)->layer()->borderWidth(), 0);
}

}  // namespace

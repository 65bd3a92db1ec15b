// The one-line input screen: its caps in UTF-16 units with and without a
// Chinese composition, the nickname saved through the service, and the
// callback of the other kinds.

#include <gtest/gtest.h>

#include "account/KQAliasViewController.h"
#include "foundation/KQUtility.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/account/AccountTestSupport.h"

using namespace accounttest;
using platform::Json;

namespace {

// Opens the input screen on a fresh stack and records what its callback reports. The screen is
// held here as well as by the stack, so a test can still read its field after it has been popped.
class AliasTest : public AccountTest {
protected:
    // The tests change the keyboard's language, which is shared state, so it is reset before the
    // base tears the window down.
    void TearDown() override {
        platform::Keyboard::reset();
        AccountTest::TearDown();
    }
    // Clears the record first, so a test that opens several screens in a loop sees only the calls
    // of the latest one. A call for type 2 with the text "7" is kept as "2:7".
    void open(int type, const std::string& content = "") {
        calls.clear();
        screen = KQAliasViewController::initWithInputContent(
            content, type, [this](int t, const std::string& text) { calls.push_back(std::to_string(t) + ":" + text); });
        stack = pushOnStack(screen);
    }
    std::shared_ptr<KQAliasViewController> screen;
    std::shared_ptr<platform::NavigationController> stack;
    std::vector<std::string> calls;
};

// The caps shown by the cases are 100 units for types 0 and 3, 20 for type 1, 6 for type 2 and 2
// for type 4. The cut must be the same whether the text comes character by character or in one
// piece.
TEST_F(AliasTest, EachTypeIsCappedInUtf16Units) {
    struct Case {
        int type;
        std::string typed;
        std::string kept;
    };
    const std::string hundred(100, 'a');
    const std::string twenty = "一二三四五六七八九十一二三四五六七八九十";
    // Under the cap of 6, two Chinese characters and two emoji make 2 + 2 + 2 = 6 and fit. With
    // three Chinese characters the first emoji brings 5 and the second would bring 7, so it is
    // dropped whole and 5 units remain. For the number, "1" and an emoji make 3 against a cap of
    // 2, which leaves "1".
    const std::vector<Case> cases = {
        {0, hundred + "b", hundred},
        {1, twenty + "多出来的字", twenty},
        {2, "星光雷霆篮球队", "星光雷霆篮球"},
        {3, hundred + "bc", hundred},
        {4, "123", "12"},
        // A character outside the basic plane counts two and is never split.
        {2, "球队😀😀", "球队😀😀"},
        {2, "球队球😀😀", "球队球😀"},
        {4, "1😀", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.typed);
        open(c.type);
        screen->aliasTextField()->setText("");
        typeEach(*screen->aliasTextField(), c.typed);
        EXPECT_EQ(screen->aliasTextField()->text(), c.kept);
        // Pasted at once: the same cut.
        screen->aliasTextField()->setText("");
        screen->aliasTextField()->insertText(c.typed);
        EXPECT_EQ(screen->aliasTextField()->text(), c.kept);
        // The root must be free again before the next case presents its own stack; the advance
        // lets the dismissal finish.
        root->dismissViewControllerAnimated(false);
        advance(0.6);
    }
}

// While a Chinese composition is open the field may run over its cap, since the marked letters are
// to be replaced by fewer characters. The cut comes when the composition ends.
TEST_F(AliasTest, AChineseCompositionIsCutOnlyOnceCommitted) {
    // (The number, type 4, has a number pad, which composes nothing.)
    for (int type : {0, 1, 2, 3}) {
        SCOPED_TRACE(type);
        size_t cap = KQAliasViewController::capOfType(type);
        // Filled exactly to the cap, so that one more committed character is already too many.
        open(type, std::string(cap, '7'));
        auto& field = *screen->aliasTextField();
        field.setText(std::string(cap, '7'));
        platform::Keyboard::setPrimaryLanguage("zh-Hans");
        field.setMarkedText("qiu");
        EXPECT_EQ(field.text(), std::string(cap, '7') + "qiu");  // composing runs past the cap
        // The chosen character takes the place of the three marked letters; once unmarked it is
        // the one unit over the cap and is cut.
        field.setMarkedText("球");
        field.unmarkText();
        EXPECT_EQ(field.text(), std::string(cap, '7'));
        // Another input mode cuts the composition at once.
        platform::Keyboard::setPrimaryLanguage("en-US");
        field.setMarkedText("x");
        EXPECT_EQ(field.text(), std::string(cap, '7'));
        root->dismissViewControllerAnimated(false);
        advance(0.6);
    }
}

// Three saves of the same new name: one refused, one that gets no answer and one accepted. Only
// the last may change the stored record, send the notification and close the screen.
TEST_F(AliasTest, TheNicknameIsSavedAndAnnounced) {
    KQUtility::setUserInfo({{"alias", "旧名"}, {"sex", "1"}});
    auto nickname = KQAliasViewController::initWithInputType(0);
    screen = nickname;
    stack = pushOnStack(screen);
    EXPECT_EQ(screen->aliasTextField()->text(), "旧名");
    EXPECT_TRUE(screen->aliasTextField()->isFirstResponder());
    // Declared before the token, so it is destroyed after it and the observer's reference stays
    // valid.
    std::vector<std::string> heard;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter().addObserver(
        "ALIAS", nullptr,
        [&](const platform::Notification& n) { heard.push_back(std::any_cast<std::string>(n.object)); }));

    answer("my/updateUserInfo", {{"code", "1"}, {"message", "昵称已存在"}});
    screen->aliasTextField()->setText("新名");
    screen->save();
    settle();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "昵称已存在");
    alerts()[0]->dismissWithClickedButtonIndex(0, false);
    // A refusal leaves the old name stored and the screen on top, so the user can try again.
    EXPECT_EQ(KQUtility::userInfo()["alias"], "旧名");
    EXPECT_EQ(stack->topViewController(), screen);

    fail("my/updateUserInfo", platform::kURLErrorTimedOut);
    screen->save();
    settle();
    EXPECT_EQ(toastText(screen->view()), "网络出错");
    EXPECT_EQ(stack->topViewController(), screen);

    answer("my/updateUserInfo", {{"code", "0"}});
    screen->save();
    settle();
    // The whole record travels under "user", with the other values as stored. Sending the alias
    // alone would lose "sex" from the request.
    EXPECT_EQ(body(requestsTo("my/updateUserInfo").back()), (Json{{"user", {{"alias", "新名"}, {"sex", "1"}}}}));
    EXPECT_EQ(heard, std::vector<std::string>{"新名"});
    EXPECT_EQ(KQUtility::userInfo(), (Json{{"alias", "新名"}, {"sex", "1"}}));
    advance(0.6);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

// The user leaves before the service answers: the request's callbacks keep
// the screen until they have run, so a nickname the service took is stored
// and announced (else the stored record keeps the old one, and the next
// profile change would send it back).
TEST_F(AliasTest, ANicknameSavedAfterTheUserLeftIsStoredAndAnnounced) {
    KQUtility::setUserInfo({{"alias", "旧名"}, {"sex", "1"}});
    screen = KQAliasViewController::initWithInputType(0);
    stack = pushOnStack(screen);
    std::vector<std::string> heard;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter().addObserver(
        "ALIAS", nullptr,
        [&](const platform::Notification& n) { heard.push_back(std::any_cast<std::string>(n.object)); }));
    // The answer is held back so that the screen is left first: it is still pending after 0.1 s
    // and 0.6 s, and has run after 3 s more.
    answer("my/updateUserInfo", {{"code", "0"}}, 2);
    screen->aliasTextField()->setText("新名");
    screen->save();
    advance(0.1);
    platform::Keyboard::reset();
    stack->popViewControllerAnimated(false);
    // Watches the screen without holding it. With the stack popped and the test's own pointer
    // reset, the pending request is what keeps it alive.
    std::weak_ptr<KQAliasViewController> left = screen;
    screen.reset();
    advance(0.6);
    EXPECT_FALSE(left.expired()) << "the pending request holds the screen";
    advance(3);
    settle();
    EXPECT_EQ(requestsTo("my/updateUserInfo").size(), 1u);
    EXPECT_EQ(heard, std::vector<std::string>{"新名"});
    EXPECT_EQ(KQUtility::userInfo(), (Json{{"alias", "新名"}, {"sex", "1"}}));
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(left.expired()) << "and lets it go once the answer has run";
}

// Types 1, 2 and 4 report their text and close, even when the text is empty, which gives "1:" for
// type 1. Type 3 only ends editing on save and stays open; leaving it with the left button reports
// nothing either.
TEST_F(AliasTest, OtherKindsGoBackThroughTheCallbackAndAPlayerNameStays) {
    for (int type : {1, 2, 4}) {
        open(type, "7");
        screen->aliasTextField()->setText("");
        screen->save();
        EXPECT_EQ(calls, std::vector<std::string>{std::to_string(type) + ":"});
        advance(0.6);
        EXPECT_EQ(stack->viewControllers().size(), 1u);
        root->dismissViewControllerAnimated(false);
        advance(0.6);
    }
    open(3, "张三");
    EXPECT_EQ(screen->aliasTextField()->text(), "张三");
    screen->save();
    advance(0.6);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(screen->aliasTextField()->isFirstResponder());
    EXPECT_EQ(stack->topViewController(), screen);
    screen->leftButtonPressed();
    advance(0.6);
    EXPECT_TRUE(calls.empty());
    // Gives a request time to go out before the test claims that there was none.
    settle();
    EXPECT_TRUE(requestsTo("my/updateUserInfo").empty());
}

}  // namespace

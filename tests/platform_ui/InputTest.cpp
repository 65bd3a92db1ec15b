#include <memory>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiTestSupport.h"

using namespace platform;

namespace {

class InputTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Keyboard::reset();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        for (const char* name : {KeyboardWillShowNotification, KeyboardDidShowNotification,
                                 KeyboardWillHideNotification, KeyboardDidHideNotification}) {
            tokens.emplace_back(NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const Notification& n) {
                    notices.push_back(n.name);
                    lastEnd = n.userInfo["UIKeyboardFrameEndUserInfoKey"];
                }));
        }
    }
    void TearDown() override {
        if (auto* r = Responder::currentFirstResponder()) r->resignFirstResponder();
        Keyboard::reset();
        UiTest::TearDown();
    }
    std::shared_ptr<Window> window;
    std::vector<ObserverToken> tokens;
    std::vector<std::string> notices;
    Json lastEnd;
};

// Keeps names to at most `max` characters and records the editing calls.
class Limit : public TextFieldDelegate {
public:
    size_t max = 4;
    std::vector<std::string> log;
    bool allowReturn = true;
    bool shouldChangeCharactersInRange(TextField* f, size_t loc, size_t len, const std::string& rep) override {
        return utf8Length(f->text()) - len + utf8Length(rep) <= max;
    }
    void textFieldDidBeginEditing(TextField*) override { log.push_back("begin"); }
    void textFieldDidEndEditing(TextField*) override { log.push_back("end"); }
    bool textFieldShouldReturn(TextField*) override {
        log.push_back("return");
        return allowReturn;
    }
};

TEST_F(InputTest, TapTakesTheKeyboardAndTypingRespectsTheDelegate) {
    auto field = std::make_shared<TextField>(Rect{20, 100, 200, 40});
    field->setPlaceholder("请输入手机号");
    auto limit = std::make_shared<Limit>();
    field->delegate = limit;
    int changes = 0, editingChanged = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(TextFieldTextDidChangeNotification, field.get(),
                                                                 [&](const Notification&) { ++changes; });
    field->addTarget(nullptr, [&](Control*, unsigned) { ++editingChanged; }, ControlEventEditingChanged);
    window->addSubview(field);

    window->simulateTap({50, 120});
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(Keyboard::isVisible());
    EXPECT_EQ(notices, std::vector<std::string>{"UIKeyboardWillShowNotification"});
    EXPECT_EQ(lastEnd, Json::array({0, 667 - 216, 375, 216}));
    advance(0.3);
    EXPECT_EQ(notices.back(), "UIKeyboardDidShowNotification");

    field->insertText("赛事");
    field->insertText("ab");
    field->insertText("c");  // a fifth character is refused
    EXPECT_EQ(field->text(), "赛事ab");
    field->deleteBackward();
    EXPECT_EQ(field->text(), "赛事a");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(editingChanged, 3);
    EXPECT_EQ(field->visibleText(), "赛事a");

    field->insertNewline();
    field->resignFirstResponder();
    EXPECT_FALSE(Keyboard::isVisible());
    EXPECT_EQ(limit->log, (std::vector<std::string>{"begin", "return", "end"}));
    advance(0.3);
    EXPECT_EQ(notices.back(), "UIKeyboardDidHideNotification");
    NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(InputTest, TextTypedOverACompositionAsksTheDelegateAndARefusalKeepsTheComposition) {
    auto field = std::make_shared<TextField>(Rect{20, 100, 200, 40});
    auto limit = std::make_shared<Limit>();
    field->delegate = limit;
    window->addSubview(field);
    field->becomeFirstResponder();
    field->insertText("赛事");
    field->setMarkedText("qiudui");  // a composition may run past the delegate's limit
    EXPECT_EQ(field->text(), "赛事qiudui");
    field->insertText("球队队");      // five characters: refused
    EXPECT_EQ(field->text(), "赛事qiudui");
    EXPECT_EQ(field->markedText(), "qiudui");
    field->insertText("球队");        // in the composition's place: four
    EXPECT_EQ(field->text(), "赛事球队");
    EXPECT_FALSE(field->hasMarkedText());

    auto view = std::make_shared<TextView>(Rect{20, 200, 200, 100});
    window->addSubview(view);
    view->becomeFirstResponder();
    view->setMarkedText("qiu");
    view->insertText("球");
    EXPECT_EQ(view->text(), "球");
    EXPECT_FALSE(view->hasMarkedText());
    view->setMarkedText("dui");
    view->setText("重来");  // the text set in code ends the composition
    EXPECT_FALSE(view->hasMarkedText());
    view->deleteBackward();
    EXPECT_EQ(view->text(), "重");
}

TEST_F(InputTest, MovingBetweenFieldsKeepsTheKeyboardUp) {
    auto a = std::make_shared<TextField>(Rect{0, 0, 100, 30});
    auto b = std::make_shared<TextField>(Rect{0, 50, 100, 30});
    window->addSubview(a);
    window->addSubview(b);
    a->becomeFirstResponder();
    b->becomeFirstResponder();
    EXPECT_FALSE(a->isEditing());
    EXPECT_TRUE(b->isEditing());
    advance(0.5);
    EXPECT_EQ(notices, (std::vector<std::string>{"UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification"}));
    window->endEditing(true);
    EXPECT_FALSE(Keyboard::isVisible());
}

TEST_F(InputTest, SecureEntryShowsBulletsAndClearButtonEmpties) {
    auto field = std::make_shared<TextField>(Rect{0, 0, 200, 40});
    field->secureTextEntry = true;
    field->clearButtonMode = TextFieldViewMode::WhileEditing;
    window->addSubview(field);
    field->becomeFirstResponder();
    field->insertText("pw12");
    EXPECT_EQ(field->displayedText(), "\u2022\u2022\u2022\u2022");
    EXPECT_TRUE(field->clearButtonShown());
    Rect c = field->clearButtonRect();
    window->simulateTap(field->convertPoint(c.center(), nullptr));
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->isFirstResponder());
}

class Counting : public TextViewDelegate {
public:
    int changes = 0;
    void textViewDidChange(TextView*) override { ++changes; }
};

TEST_F(InputTest, TextViewGrowsItsContentAndTellsItsDelegate) {
    auto tv = std::make_shared<TextView>(Rect{0, 0, 200, 60});
    tv->setFont(Font::systemFont(15));
    auto d = std::make_shared<Counting>();
    tv->setDelegate(d);
    window->addSubview(tv);
    window->simulateTap({20, 20});
    EXPECT_TRUE(tv->isFirstResponder());
    tv->insertText("第一行");
    tv->insertNewline();
    tv->insertText("第二行\n第三行\n第四行");
    EXPECT_EQ(d->changes, 3);
    tv->layoutIfNeeded();
    EXPECT_GT(tv->contentSize().height, 60);
    tv->editable = false;
    tv->insertText("x");
    EXPECT_EQ(d->changes, 3);
}

}  // namespace

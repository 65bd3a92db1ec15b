#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clipboard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/Taps.h"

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
            tokens.emplace_back(
                NotificationCenter::defaultCenter().addObserver(name, nullptr, [this](const Notification& n) {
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
    field->addTarget(
        nullptr, [&](Control*, unsigned) { ++editingChanged; }, ControlEventEditingChanged);
    window->addSubview(field);

    ASSERT_TRUE(kqtest::tapReaches(*window, {50, 120}, *field));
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
    field->insertText("球队队");  // five characters: refused
    EXPECT_EQ(field->text(), "赛事qiudui");
    EXPECT_EQ(field->markedText(), "qiudui");
    field->insertText("球队");  // in the composition's place: four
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

// A screen that takes its views away when the keyboard goes (a form that
// folds its panel): the field giving up the focus as its view leaves the
// window runs that while the window is being left.
TEST_F(InputTest, AViewThatLeavesTheWindowWhileItsFieldTypesMayLoseItsOtherViewsOnTheWay) {
    auto panel = std::make_shared<View>(Rect{0, 0, 375, 300});
    auto field = std::make_shared<TextField>(Rect{20, 100, 200, 40});
    auto hint = std::make_shared<View>(Rect{20, 150, 200, 20});
    auto note = std::make_shared<View>(Rect{20, 180, 200, 20});
    panel->addSubview(field);
    panel->addSubview(hint);
    panel->addSubview(note);
    window->addSubview(panel);
    ASSERT_TRUE(field->becomeFirstResponder());
    ObserverToken fold(NotificationCenter::defaultCenter().addObserver(
        KeyboardWillHideNotification, nullptr, [&](const Notification&) { hint->removeFromSuperview(); }));
    panel->removeFromSuperview();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->window(), nullptr);
    EXPECT_EQ(note->window(), nullptr);
    EXPECT_EQ(hint->superview(), nullptr);
    EXPECT_FALSE(Keyboard::isVisible());
}

// The focus moving to another input while the keyboard is up: the keyboard
// stays, and its will-show notice comes again, with the keyboard where it
// stands as both frames, once the new input is editing (a form that moves
// for the input being edited moves for it), as a phone posts it.
TEST_F(InputTest, MovingBetweenInputsKeepsTheKeyboardUpAndTellsItShowsAgain) {
    auto a = std::make_shared<TextField>(Rect{0, 0, 100, 30});
    auto b = std::make_shared<TextView>(Rect{0, 50, 100, 60});
    auto c = std::make_shared<TextField>(Rect{0, 150, 100, 30});
    for (const auto& v : std::vector<std::shared_ptr<View>>{a, b, c}) window->addSubview(v);
    std::vector<KeyboardInfo> shows;
    std::vector<const Responder*> editing;
    ObserverToken token(NotificationCenter::defaultCenter().addObserver(
        KeyboardWillShowNotification, nullptr, [&](const Notification& n) {
            shows.push_back(std::any_cast<KeyboardInfo>(n.object));
            editing.push_back(a->isEditing() ? a.get() : b->isEditing() ? static_cast<Responder*>(b.get()) : c.get());
        }));
    const Rect up = Keyboard::frame().offsetBy(0, -Keyboard::kHeight);
    a->becomeFirstResponder();
    advance(0.1);
    b->becomeFirstResponder();
    c->becomeFirstResponder();
    EXPECT_FALSE(a->isEditing());
    EXPECT_FALSE(b->isEditing());
    EXPECT_TRUE(c->isEditing());
    advance(0.5);
    EXPECT_EQ(notices, (std::vector<std::string>{"UIKeyboardWillShowNotification", "UIKeyboardWillShowNotification",
                                                 "UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification"}));
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(shows[0].frameEnd, up);
    EXPECT_EQ(shows[0].frameBegin, up.offsetBy(0, Keyboard::kHeight)) << "it comes up from below the screen";
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(shows[i].frameBegin, up) << i;
        EXPECT_EQ(shows[i].frameEnd, up) << i;
        EXPECT_EQ(shows[i].duration, shows[0].duration) << i;
    }
    EXPECT_EQ(editing, (std::vector<const Responder*>{a.get(), b.get(), c.get()}));
    EXPECT_TRUE(Keyboard::isVisible());
    // A second focus on the same input tells nothing.
    notices.clear();
    c->becomeFirstResponder();
    EXPECT_TRUE(notices.empty());
    window->endEditing(true);
    EXPECT_FALSE(Keyboard::isVisible());
}

// An input outside any window does not take the focus: one that asks as its
// screen is built takes it when it is shown, unless another took it since;
// one whose screen is gone never takes it from the input being typed in.
TEST_F(InputTest, AnInputOutsideAnyWindowTakesTheFocusOnlyOnceShown) {
    auto typing = std::make_shared<TextField>(Rect{0, 0, 100, 30});
    window->addSubview(typing);
    ASSERT_TRUE(typing->becomeFirstResponder());
    std::vector<std::shared_ptr<View>> gone = {std::make_shared<TextField>(Rect{0, 50, 100, 30}),
                                               std::make_shared<TextView>(Rect{0, 100, 100, 60})};
    for (const auto& input : gone) {
        window->addSubview(input);
        input->removeFromSuperview();
        notices.clear();
        EXPECT_FALSE(input->becomeFirstResponder());
        EXPECT_FALSE(input->isFirstResponder());
        EXPECT_TRUE(typing->isFirstResponder());
        EXPECT_TRUE(notices.empty()) << "the keyboard is not told";
        typing->insertText("a");
    }
    EXPECT_EQ(typing->text(), "aa");

    std::vector<std::shared_ptr<View>> built = {std::make_shared<TextField>(Rect{0, 50, 100, 30}),
                                                std::make_shared<TextView>(Rect{0, 100, 100, 60})};
    for (const auto& input : built) {
        ASSERT_TRUE(typing->becomeFirstResponder());
        auto screen = std::make_shared<View>(Rect{0, 0, 375, 300});
        screen->addSubview(input);
        EXPECT_FALSE(input->becomeFirstResponder());
        EXPECT_TRUE(typing->isFirstResponder());
        window->addSubview(screen);
        EXPECT_TRUE(input->isFirstResponder()) << "it takes the focus as it is shown";
    }

    auto late = std::make_shared<TextField>(Rect{0, 200, 100, 30});
    EXPECT_FALSE(late->becomeFirstResponder());
    ASSERT_TRUE(typing->becomeFirstResponder());
    window->addSubview(late);
    EXPECT_TRUE(typing->isFirstResponder()) << "a later focus wins";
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
    ASSERT_TRUE(kqtest::tapReaches(*window, field->convertPoint(c.center(), nullptr), *field));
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
    ASSERT_TRUE(kqtest::tapReaches(*window, {20, 20}, *tv));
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

// A form's background: its tap recogniser ends editing, as do touches that
// reach it (the screen's touchesBegan), the way the team form's does.
class FormBackground : public View {
public:
    using View::View;
    int taps = 0;
    int touchesSeen = 0;
    void touchesBegan(const TouchSet& touches, const Event* event) override {
        ++touchesSeen;
        endEditing(true);
    }
};

TEST_F(InputTest, FieldsTextViewsAndControlsUnderAnAncestorsTapRecognizerTakeTheirOwnTap) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<View>()> make;
        std::function<bool(View&)> acted;  // the view did what a tap on it does
    };
    int pressed = 0;
    const Case cases[] = {
        {"field",
         [] {
             return std::make_shared<TextField>(Rect{10, 10, 200, 40});
         },
         [](View& v) { return v.isFirstResponder(); }},
        {"text view",
         [] {
             return std::make_shared<TextView>(Rect{10, 10, 200, 77});
         },
         [](View& v) { return v.isFirstResponder(); }},
        {"button",
         [&] {
             auto b = std::make_shared<Button>(Rect{10, 10, 120, 40});
             b->addTarget(
                 nullptr, [&](Control*, unsigned) { ++pressed; }, ControlEventTouchUpInside);
             return b;
         },
         [&](View&) { return pressed == 1; }},
        {"switch",
         [] {
             return std::make_shared<Switch>(Rect{10, 10, 51, 31});
         },
         [](View& v) { return static_cast<Switch&>(v).isOn(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pressed = 0;
        // The recogniser sits two levels above the view, on the form's
        // background; the view lies in a box inside it.
        auto form = std::make_shared<FormBackground>(Rect{0, 100, 375, 400});
        auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) {
            ++form->taps;
            form->endEditing(true);
        });
        form->addGestureRecognizer(tap);
        auto box = std::make_shared<View>(Rect{15, 50, 345, 130});
        form->addSubview(box);
        auto view = c.make();
        box->addSubview(view);
        window->addSubview(form);

        ASSERT_TRUE(kqtest::tapReaches(*window, view->convertPoint(view->bounds().center(), nullptr), *view));
        EXPECT_TRUE(c.acted(*view));
        EXPECT_EQ(form->taps, 0) << "the background's recogniser left the tap to the view";

        // A tap on the background outside them still ends editing.
        auto other = std::make_shared<TextField>(Rect{15, 300, 200, 40});
        form->addSubview(other);
        other->becomeFirstResponder();
        ASSERT_TRUE(kqtest::tapReaches(*window, {300, 450}, *form));
        EXPECT_EQ(form->taps, 1);
        EXPECT_FALSE(other->isFirstResponder());
        EXPECT_FALSE(Keyboard::isVisible());
        form->removeFromSuperview();
        advance(0.5);
    }
}

TEST_F(InputTest, ASecondTapInTheEditedTextViewKeepsItsKeyboard) {
    // The form's touchesBegan ends editing; a tap in the text view being
    // edited does not reach it, so the keyboard neither goes nor comes back.
    auto form = std::make_shared<FormBackground>(Rect{0, 0, 375, 667});
    window->addSubview(form);
    auto tv = std::make_shared<TextView>(Rect{20, 100, 300, 77});
    form->addSubview(tv);
    ASSERT_TRUE(kqtest::tapReaches(*window, {100, 130}, *tv));
    ASSERT_TRUE(tv->isFirstResponder());
    advance(0.5);
    notices.clear();
    ASSERT_TRUE(kqtest::tapReaches(*window, {100, 130}, *tv));
    EXPECT_TRUE(tv->isFirstResponder());
    EXPECT_TRUE(notices.empty()) << notices.front();
    EXPECT_EQ(form->touchesSeen, 0);
    // A text view that cannot be edited passes its touches on.
    tv->editable = false;
    ASSERT_TRUE(kqtest::tapReaches(*window, {100, 130}, *form));
    EXPECT_EQ(form->touchesSeen, 1);
    EXPECT_FALSE(tv->isFirstResponder());
}

TEST_F(InputTest, TextViewScrollsToKeepItsCaretInView) {
    // The team brief's box: 77 points high, 14-point text.
    auto tv = std::make_shared<TextView>(Rect{20, 100, 329, 77});
    tv->setFont(Font::systemFont(14));
    window->addSubview(tv);
    tv->becomeFirstResponder();
    auto caretShown = [&] {
        tv->layoutIfNeeded();
        const Rect caret = tv->caretRect();
        const double top = tv->contentOffset().y;
        return caret.y() >= top - 0.5 && caret.maxY() <= top + tv->bounds().height() + 0.5;
    };
    std::string line;
    for (int i = 0; i < 20; ++i) line += "球";
    tv->insertText(line);
    EXPECT_TRUE(caretShown());
    EXPECT_EQ(tv->contentOffset().y, 0) << "one line fits";

    // Ten lines, as in the feedback form: the last ones and the caret show.
    for (int i = 2; i <= 10; ++i) tv->insertText("\n第" + std::to_string(i) + "行");
    EXPECT_TRUE(caretShown());
    EXPECT_GT(tv->contentOffset().y, 0);
    EXPECT_LE(tv->contentOffset().y, tv->maximumContentOffset().y);

    // 200 characters wrapping in the box.
    tv->setText("");
    std::string brief;
    for (int i = 0; i < 200; ++i) brief += "简";
    tv->insertText(brief);
    EXPECT_TRUE(caretShown());
    EXPECT_GT(tv->contentOffset().y, 0);

    // Taken back to one line, it scrolls back to its top.
    for (int i = 0; i < 190; ++i) tv->deleteBackward();
    EXPECT_TRUE(caretShown());
    EXPECT_EQ(tv->contentOffset().y, 0);
}

TEST_F(InputTest, CopyCutAndPasteGoThroughTheClipboard) {
    auto field = std::make_shared<TextField>(Rect{20, 100, 200, 40});
    auto limit = std::make_shared<Limit>();
    limit->max = 11;
    field->delegate = limit;
    window->addSubview(field);
    field->becomeFirstResponder();
    Clipboard::setText("");
    EXPECT_FALSE(field->canPerformAction("paste:"));
    EXPECT_FALSE(field->canPerformAction("copy:")) << "nothing to copy";

    // A paste is typed text: the delegate's limit holds, line breaks are blanks.
    Clipboard::setText("138\n0013");
    ASSERT_TRUE(field->canPerformAction("paste:"));
    field->performAction("paste:");
    EXPECT_EQ(field->text(), "138 0013");
    Clipboard::setText("800099999");
    field->performAction("paste:");
    EXPECT_EQ(field->text(), "138 0013") << "past the limit: refused whole";

    // A copy takes the whole text; a cut takes it away too.
    field->performAction("copy:");
    EXPECT_EQ(Clipboard::text(), "138 0013");
    field->insertText("8");
    field->performAction("cut:");
    EXPECT_EQ(Clipboard::text(), "138 00138");
    EXPECT_EQ(field->text(), "");
    field->performAction("paste:");
    EXPECT_EQ(field->text(), "138 00138");

    // A password is neither copied nor cut, but takes a paste.
    auto secret = std::make_shared<TextField>(Rect{20, 200, 200, 40});
    secret->secureTextEntry = true;
    window->addSubview(secret);
    secret->becomeFirstResponder();
    secret->insertText("pw1234");
    EXPECT_FALSE(secret->canPerformAction("copy:"));
    EXPECT_FALSE(secret->canPerformAction("cut:"));
    secret->performAction("cut:");
    EXPECT_EQ(secret->text(), "pw1234");
    EXPECT_EQ(Clipboard::text(), "138 00138");
    secret->performAction("paste:");
    EXPECT_EQ(secret->text(), "pw1234138 00138");

    // A text view keeps the line breaks it is given.
    auto tv = std::make_shared<TextView>(Rect{20, 300, 300, 77});
    window->addSubview(tv);
    tv->becomeFirstResponder();
    Clipboard::setText("第一行\r\n第二行");
    tv->performAction("paste:");
    EXPECT_EQ(tv->text(), "第一行\n第二行");
    tv->performAction("cut:");
    EXPECT_EQ(tv->text(), "");
    EXPECT_EQ(Clipboard::text(), "第一行\n第二行");
    tv->editable = false;
    EXPECT_FALSE(tv->canPerformAction("paste:"));
}

}  // namespace

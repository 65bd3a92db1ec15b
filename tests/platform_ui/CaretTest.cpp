// The caret and the selection of the text inputs (taps, the caret's keys,
// Shift with them, Backspace and Delete, typing, composing and pasting over
// a selection), what each keyboard type takes, the keyboard stand-in's hint
// and the one-line field's bound on what it holds.

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Clipboard.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardWindow.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/Taps.h"

using namespace platform;

namespace {

class CaretTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Keyboard::reset();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        if (auto* r = Responder::currentFirstResponder()) r->resignFirstResponder();
        Keyboard::setStandInShown(false);
        Keyboard::reset();
        UiTest::TearDown();
    }
    std::shared_ptr<Window> window;
};

// One step of a case: a key ("LEFT", "SHIFT+HOME", "BACKSPACE", "DELETE"),
// "type:TEXT", "compose:TEXT", "commit" or "paste:TEXT" (where \n is a
// line break).
void act(TextInput& input, EditActionTarget& target, const std::string& step) {
    static const std::pair<const char*, CaretMove> moves[] = {
        {"LEFT", CaretMove::Left}, {"RIGHT", CaretMove::Right},    {"UP", CaretMove::Up},
        {"DOWN", CaretMove::Down}, {"HOME", CaretMove::LineStart}, {"END", CaretMove::LineEnd}};
    const bool shift = step.rfind("SHIFT+", 0) == 0;
    const std::string key = shift ? step.substr(6) : step;
    for (const auto& [name, move] : moves)
        if (key == name) return input.moveCaret(move, shift);
    if (step == "BACKSPACE") return input.deleteBackward();
    if (step == "DELETE") return input.deleteForward();
    if (step == "commit") return input.unmarkText();
    const size_t colon = step.find(':');
    ASSERT_NE(colon, std::string::npos) << step;
    const std::string verb = step.substr(0, colon), text = step.substr(colon + 1);

    if (verb == "type") return input.insertText(text);
    if (verb == "compose") return input.setMarkedText(text);
    ASSERT_EQ(verb, "paste");
    std::string pasted = text;
    for (size_t at; (at = pasted.find("\\n")) != std::string::npos;) pasted.replace(at, 2, "\n");
    Clipboard::setText(pasted);
    target.performAction("paste:");
}

std::vector<std::string> steps(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string s; in >> s;) out.push_back(s);
    return out;
}

struct KeyCase {
    const char* steps;        // from the caret after the whole text
    const char* text;         // the text after them
    size_t selectionStart;    // characters
    size_t selectionLength;   // characters
    const char* marked = "";  // the composition left
};

TEST_F(CaretTest, TheCaretsKeysMoveSelectAndEditInAField) {
    // Characters of one, two and three bytes: no step splits one.
    const std::string start = "球队ab简介é";
    const KeyCase cases[] = {
        {"LEFT LEFT type:X", "球队ab简X介é", 6, 0},
        {"HOME type:X", "X球队ab简介é", 1, 0},
        {"UP type:X", "X球队ab简介é", 1, 0},
        {"HOME DOWN type:X", "球队ab简介éX", 8, 0},
        {"HOME LEFT LEFT type:X", "X球队ab简介é", 1, 0},
        {"END RIGHT type:X", "球队ab简介éX", 8, 0},
        {"HOME RIGHT RIGHT BACKSPACE", "球ab简介é", 1, 0},
        {"HOME DELETE DELETE", "ab简介é", 0, 0},
        {"END DELETE BACKSPACE", "球队ab简介", 6, 0},
        {"HOME RIGHT SHIFT+RIGHT SHIFT+RIGHT", "球队ab简介é", 1, 2},
        {"HOME RIGHT SHIFT+RIGHT SHIFT+RIGHT type:Z", "球Zb简介é", 2, 0},
        {"SHIFT+LEFT SHIFT+LEFT BACKSPACE", "球队ab简", 5, 0},
        {"SHIFT+LEFT SHIFT+LEFT SHIFT+RIGHT DELETE", "球队ab简介", 6, 0},
        {"SHIFT+HOME", "球队ab简介é", 0, 7},
        {"SHIFT+HOME LEFT type:X", "X球队ab简介é", 1, 0},
        {"HOME SHIFT+RIGHT SHIFT+RIGHT RIGHT type:X", "球队Xab简介é", 3, 0},
        {"HOME SHIFT+END paste:的", "的", 1, 0},
        {"LEFT SHIFT+LEFT paste:一\\n二", "球队ab简一 二é", 8, 0},
        {"HOME RIGHT compose:qiu", "球qiu队ab简介é", 4, 0, "qiu"},
        {"HOME RIGHT compose:qiu type:求", "球求队ab简介é", 2, 0},
        {"HOME RIGHT SHIFT+RIGHT compose:dui", "球duiab简介é", 4, 0, "dui"},
        {"HOME RIGHT compose:qiu BACKSPACE", "球qi队ab简介é", 3, 0, "qi"},
        {"HOME RIGHT compose:qiu LEFT type:X", "球qiXu队ab简介é", 4, 0},
        {"HOME RIGHT compose:qiu commit RIGHT type:X", "球qiu队Xab简介é", 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        auto field = std::make_shared<TextField>(Rect{20, 100, 300, 40});
        field->setText(start);
        window->addSubview(field);
        field->becomeFirstResponder();
        EXPECT_EQ(field->caretIndex(), 7u) << "the focus taken in code: the caret after the text";
        for (const auto& step : steps(c.steps)) act(*field, *field, step);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->selectionStartIndex(), c.selectionStart);
        EXPECT_EQ(field->selectionLength(), c.selectionLength);
        EXPECT_EQ(field->markedText(), c.marked);
        field->removeFromSuperview();
    }
}

TEST_F(CaretTest, TheCaretsKeysMoveSelectAndEditInATextView) {
    // Three lines; every CJK character is as wide as another, so Up and
    // Down keep to the column they started in.
    const std::string start = "第一行\n第二行长\n三";
    const KeyCase cases[] = {
        {"UP type:X", "第一行\n第X二行长\n三", 6, 0},
        {"UP UP type:X", "第X一行\n第二行长\n三", 2, 0},
        {"UP UP UP type:X", "X第一行\n第二行长\n三", 1, 0},
        {"UP UP DOWN DOWN type:X", "第一行\n第二行长\n三X", 11, 0},
        {"UP END DOWN type:X", "第一行\n第二行长\n三X", 11, 0},
        {"UP UP END DOWN type:X", "第一行\n第二行X长\n三", 8, 0},
        {"HOME type:X", "第一行\n第二行长\nX三", 10, 0},
        {"HOME BACKSPACE", "第一行\n第二行长三", 8, 0},
        {"UP END DELETE", "第一行\n第二行长三", 8, 0},
        {"HOME SHIFT+UP", "第一行\n第二行长\n三", 4, 5},
        {"HOME SHIFT+UP BACKSPACE", "第一行\n三", 4, 0},
        {"SHIFT+UP SHIFT+UP type:Z", "第Z", 2, 0},
        {"SHIFT+HOME paste:甲\\n乙", "第一行\n第二行长\n甲\n乙", 12, 0},
        {"UP HOME compose:yi", "第一行\nyi第二行长\n三", 6, 0, "yi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        auto view = std::make_shared<TextView>(Rect{20, 100, 300, 120});
        view->setFont(Font::systemFont(15));
        view->setText(start);
        window->addSubview(view);
        view->becomeFirstResponder();
        for (const auto& step : steps(c.steps)) act(*view, *view, step);
        EXPECT_EQ(view->text(), c.text);
        EXPECT_EQ(view->selectionStartIndex(), c.selectionStart);
        EXPECT_EQ(view->selectionLength(), c.selectionLength);
        EXPECT_EQ(view->markedText(), c.marked);
        view->removeFromSuperview();
    }
}

TEST_F(CaretTest, ATapPlacesTheCaretBetweenTheNearestCharacters) {
    const std::string text = "球队ab简介";
    const Font font = Font::systemFont(17);
    // Where the boundary before character `k` lies, from the text's start.
    auto edge = [&](size_t k) { return TextMeasure::singleLineWidth(utf8Prefix(text, k), font); };
    struct Case {
        const char* name;
        size_t character;  // the tap lands in this character...
        double part;       // ...this far across it
        size_t caret;      // the place between characters it takes
    };
    const Case cases[] = {
        {"the left of 队", 1, 0.3, 1},  {"the right of 队", 1, 0.7, 2}, {"the left of b", 3, 0.2, 3},
        {"the right of 简", 4, 0.8, 5}, {"past the end", 6, 3.0, 6},    {"the left of 球", 0, 0.1, 0},
    };
    for (bool view : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(view ? "text view, " : "field, ") + c.name);
            std::shared_ptr<View> input;
            Point origin;  // the text's start in the window
            if (view) {
                auto tv = std::make_shared<TextView>(Rect{20, 100, 300, 80});
                tv->setFont(font);
                tv->setText(text);
                input = tv;
                origin = {20 + tv->textContainerInset.left, 100 + tv->textContainerInset.top};
            } else {
                auto field = std::make_shared<TextField>(Rect{20, 100, 300, 40});
                field->setText(text);
                input = field;
                origin = {20, 100};
            }
            window->addSubview(input);
            const double w = c.character < 6 ? edge(c.character + 1) - edge(c.character) : 10;
            // The first tap takes the focus and the caret there; a second
            // one, after a move, takes it there again.
            const Point at{origin.x + edge(c.character) + w * c.part, view ? origin.y + 8 : 120};
            ASSERT_TRUE(kqtest::tapReaches(*window, at, *input));
            ASSERT_TRUE(input->isFirstResponder());
            auto* typing = dynamic_cast<TextInput*>(input.get());
            auto caret = [&] {
                return view ? static_cast<TextView&>(*input).caretIndex()
                            : static_cast<TextField&>(*input).caretIndex();
            };
            EXPECT_EQ(caret(), c.caret);
            typing->moveCaret(CaretMove::LineEnd, false);
            ASSERT_TRUE(kqtest::tapReaches(*window, at, *input));
            EXPECT_EQ(caret(), c.caret);
            typing->insertText("XY");
            const std::string expected = utf8Prefix(text, c.caret) + "XY" + text.substr(utf8Offset(text, c.caret));
            EXPECT_EQ(view ? static_cast<TextView&>(*input).text() : static_cast<TextField&>(*input).text(), expected);
            input->resignFirstResponder();
            input->removeFromSuperview();
        }
    }
}

TEST_F(CaretTest, TheSelectionIsDrawnBehindItsCharacters) {
    const Font font = Font::systemFont(17);
    auto field = std::make_shared<TextField>(Rect{20, 100, 300, 40});
    field->setText("球队ab简介");
    window->addSubview(field);
    field->becomeFirstResponder();
    field->select(1, 2);  // 队a
    uitest::Recorder drawn;
    field->drawRect(drawn, field->bounds());
    const double left = TextMeasure::singleLineWidth("球", font), right = TextMeasure::singleLineWidth("球队a", font);
    ASSERT_EQ(field->selectionRects().size(), 1u);
    const Rect sel = field->selectionRects()[0];
    EXPECT_NEAR(sel.x(), left, 0.5);
    EXPECT_NEAR(sel.maxX(), right, 0.5);
    ASSERT_FALSE(drawn.fills.empty());
    EXPECT_EQ(drawn.fills.front().first, sel) << "the selection is drawn before the text";
    EXPECT_LT(drawn.fills.front().second.a, 1) << "the text shows through it";
    for (const auto& [rect, color] : drawn.fills)
        EXPECT_TRUE(field->bounds().contains(rect)) << "nothing is drawn outside the field";

    // Over two lines of a text view: a rectangle on each.
    auto tv = std::make_shared<TextView>(Rect{20, 200, 300, 100});
    tv->setFont(font);
    tv->setText("第一行\n第二行");
    window->addSubview(tv);
    tv->becomeFirstResponder();
    tv->select(1, 5);  // 一行\n第二
    const auto rects = tv->selectionRects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_LT(rects[0].maxY(), rects[1].maxY());
    EXPECT_NEAR(rects[1].maxX() - tv->textContainerInset.left, TextMeasure::singleLineWidth("第二", font), 0.5);
    uitest::Recorder viewDrawn;
    tv->drawRect(viewDrawn, tv->bounds());
    ASSERT_GE(viewDrawn.fills.size(), 2u);
    EXPECT_EQ(viewDrawn.fills[viewDrawn.fills.size() - 2].first, rects[0]);
    EXPECT_EQ(viewDrawn.fills.back().first, rects[1]) << "no caret while a selection shows";

    // Without a selection, the caret alone.
    tv->moveCaret(CaretMove::Right, false);
    EXPECT_TRUE(tv->selectionRects().empty());
}

TEST_F(CaretTest, AWideFieldsTextMovesToShowTheCaret) {
    auto field = std::make_shared<TextField>(Rect{20, 100, 120, 40});
    window->addSubview(field);
    field->becomeFirstResponder();
    field->insertText("一二三四五六七八九十一二三四五六七八九十");
    auto inside = [&] {
        const Rect caret = field->caretRect();
        return caret.x() >= 0 && caret.maxX() <= 120;
    };
    EXPECT_TRUE(inside());
    for (int i = 0; i < 20; ++i) field->moveCaret(CaretMove::Left, false);
    EXPECT_TRUE(inside());
    EXPECT_NEAR(field->caretRect().x(), 0, 0.5) << "the text's start shows again";
    // A tap near the field's left edge lands at the text's start.
    ASSERT_TRUE(kqtest::tapReaches(*window, {22, 120}, *field));
    EXPECT_EQ(field->caretIndex(), 0u);
}

TEST_F(CaretTest, APadTakesOnlyWhatItCouldType) {
    struct Case {
        KeyboardType type;
        const char* typed;
        const char* pasted;
        const char* composed;
        const char* text;      // what the field holds after the three
        const char* viewText;  // what a text view holds (it keeps line breaks)
    };
    const Case cases[] = {
        {KeyboardType::NumberPad, "a7", "1 2b-3\n", "qiu", "7123", "7123"},
        {KeyboardType::PhonePad, "+86a", "138 0013*#,;x", "zhong", "+861380013*#,;", "+861380013*#,;"},
        {KeyboardType::DecimalPad, "3.5元", "-1,2", "", "3.512", "3.512"},
        {KeyboardType::ASCIICapable, "ab球", "c d\n", "pin", "abc d pin", "abc d\npin"},
        {KeyboardType::Default, "a7球", "é\n", "qiu", "a7球é qiu", "a7球é\nqiu"},
        {KeyboardType::EmailAddress, "a@b", "球", "", "a@b球", "a@b球"},
        {KeyboardType::NamePhonePad, "张3", "+", "", "张3+", "张3+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto field = std::make_shared<TextField>(Rect{20, 100, 300, 40});
        field->keyboardType = c.type;
        window->addSubview(field);
        field->becomeFirstResponder();
        field->insertText(c.typed);
        Clipboard::setText(c.pasted);
        field->performAction("paste:");
        field->setMarkedText(c.composed);
        field->unmarkText();
        EXPECT_EQ(field->text(), c.text);
        field->removeFromSuperview();
        // A text view asks for a keyboard as a field does.
        auto view = std::make_shared<TextView>(Rect{20, 100, 300, 80});
        view->keyboardType = c.type;
        window->addSubview(view);
        view->becomeFirstResponder();
        view->insertText(c.typed);
        view->performAction("paste:");
        view->setMarkedText(c.composed);
        view->unmarkText();
        EXPECT_EQ(view->text(), c.viewText);
        view->removeFromSuperview();
    }
    // Letters composed into a number field or view do not show, and a pad
    // has no return key: the return key types and tells nothing.
    auto number = std::make_shared<TextField>(Rect{20, 100, 300, 40});
    number->keyboardType = KeyboardType::NumberPad;
    auto numberView = std::make_shared<TextView>(Rect{20, 150, 300, 80});
    numberView->keyboardType = KeyboardType::NumberPad;
    window->addSubview(number);
    window->addSubview(numberView);
    int returns = 0;
    number->addTarget(
        this, [&returns](Control*, unsigned) { ++returns; }, ControlEventEditingDidEndOnExit);
    for (TextInput* input : std::initializer_list<TextInput*>{number.get(), numberView.get()}) {
        dynamic_cast<Responder*>(input)->becomeFirstResponder();
        input->insertText("12");
        input->setMarkedText("a");
        input->insertNewline();
        input->insertText("\n");
        EXPECT_FALSE(input->hasMarkedText());
    }
    EXPECT_EQ(number->text(), "12");
    EXPECT_EQ(numberView->text(), "12");
    EXPECT_EQ(returns, 0);
    EXPECT_TRUE(numberView->isFirstResponder());
}

// A box that refuses the edit menu, as the feedback and team forms' boxes do.
class RefusingBox : public TextView {
public:
    using TextView::TextView;
    bool canPerformAction(const std::string&) const override { return false; }
};

// The stand-in's texts are laid out a moment after the host turns it on
// only once an input has come into a window: a program that shows none
// never looks their fonts up.
TEST_F(CaretTest, TheKeyboardsStandInLaysOutItsTextsOnceAnInputIsShown) {
    Keyboard::setStandInShown(true);
    const size_t before = TextLayout::laidOutBytes();
    RunLoop::main().advance(1.5);
    EXPECT_EQ(TextLayout::laidOutBytes(), before) << "no input in a window: nothing laid out";
    window->addSubview(std::make_shared<TextField>(Rect{20, 100, 300, 40}));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(TextLayout::laidOutBytes(), before) << "not in the frames the input appears in";
    RunLoop::main().advance(1.0);
    EXPECT_GT(TextLayout::laidOutBytes(), before) << "laid out a moment after the input came";
}

TEST_F(CaretTest, TheKeyboardsHintNamesWhatTheFocusedInputOffers) {
    Keyboard::setStandInShown(true);
    Clipboard::setText("");  // the hint names what an input offers, whatever the clipboard holds
    auto field = std::make_shared<TextField>(Rect{20, 100, 300, 40});
    auto password = std::make_shared<TextField>(Rect{20, 150, 300, 40});
    password->secureTextEntry = true;
    auto box = std::make_shared<RefusingBox>(Rect{20, 200, 300, 80});
    auto readOnly = std::make_shared<TextView>(Rect{20, 300, 300, 80});
    auto plainView = std::make_shared<TextView>(Rect{20, 400, 300, 80});
    auto sending = std::make_shared<TextField>(Rect{20, 500, 300, 40});
    sending->returnKeyType = ReturnKeyType::Send;
    auto searching = std::make_shared<TextField>(Rect{20, 550, 300, 40});
    searching->returnKeyType = ReturnKeyType::Search;
    auto done = std::make_shared<TextView>(Rect{20, 600, 300, 40});
    done->returnKeyType = ReturnKeyType::Done;
    auto next = std::make_shared<TextField>(Rect{20, 640, 300, 20});
    next->returnKeyType = ReturnKeyType::Next;
    for (auto v :
         std::vector<std::shared_ptr<View>>{field, password, box, readOnly, plainView, sending, searching, done, next})
        window->addSubview(v);
    struct Case {
        const char* name;
        Responder* input;
        const char* hint;
    };
    const Case cases[] = {
        {"an empty field", field.get(), "Ctrl+C 复制　Ctrl+X 剪切　Ctrl+V 粘贴"},
        {"a password", password.get(), "Ctrl+V 粘贴"},
        {"a box that refuses the edit menu", box.get(), ""},
        {"a text view", plainView.get(), "Ctrl+C 复制　Ctrl+X 剪切　Ctrl+V 粘贴"},
        {"the field again", field.get(), "Ctrl+C 复制　Ctrl+X 剪切　Ctrl+V 粘贴"},
        {"the box again", box.get(), ""},
        {"a field whose return key sends", sending.get(), "Enter 发送　Ctrl+C 复制　Ctrl+X 剪切　Ctrl+V 粘贴"},
        {"a field whose return key searches", searching.get(), "Enter 搜索　Ctrl+C 复制　Ctrl+X 剪切　Ctrl+V 粘贴"},
        {"a text view whose return key is done", done.get(), "Enter 完成　Ctrl+C 复制　Ctrl+X 剪切　Ctrl+V 粘贴"},
        {"a field whose return key goes on", next.get(), "Enter 下一项　Ctrl+C 复制　Ctrl+X 剪切　Ctrl+V 粘贴"},
        {"a field of the default return key", field.get(), "Ctrl+C 复制　Ctrl+X 剪切　Ctrl+V 粘贴"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.input->becomeFirstResponder());
        ASSERT_TRUE(Keyboard::standIn());
        EXPECT_EQ(Keyboard::standIn()->hint(), c.hint);
        EXPECT_EQ(Keyboard::standIn()->title(), "⌨ 请用电脑键盘输入");
    }
    // Copy without cut or paste: a text view that shows its text only.
    box->resignFirstResponder();
    readOnly->editable = false;
    EXPECT_FALSE(readOnly->offersAction("paste:"));
    EXPECT_TRUE(readOnly->offersAction("copy:"));
    EXPECT_FALSE(box->offersAction("copy:"));
}

// The panel names a keyboard that types only some characters, for a field
// and a text view alike, and names no return key for a pad, which has none
// (whatever kind the input gives it).
TEST_F(CaretTest, TheKeyboardsStandInNamesItsPad) {
    Keyboard::setStandInShown(true);
    Clipboard::setText("");
    struct Case {
        KeyboardType type;
        bool view;
        const char* title;
        const char* hint;
    };
    const char* edits = "Ctrl+C 复制　Ctrl+X 剪切　Ctrl+V 粘贴";
    const Case cases[] = {
        {KeyboardType::NumberPad, false, "⌨ 数字键盘：请用电脑键盘输入数字", edits},
        {KeyboardType::NumberPad, true, "⌨ 数字键盘：请用电脑键盘输入数字", edits},
        {KeyboardType::DecimalPad, false, "⌨ 数字键盘：请用电脑键盘输入小数", edits},
        {KeyboardType::PhonePad, false, "⌨ 电话键盘：请用电脑键盘输入号码", edits},
        {KeyboardType::ASCIICapable, true, "⌨ 英文键盘：请用电脑键盘输入",
         "Enter 完成　Ctrl+C 复制　Ctrl+X 剪切　Ctrl+V 粘贴"},
        {KeyboardType::Default, true, "⌨ 请用电脑键盘输入", "Enter 完成　Ctrl+C 复制　Ctrl+X 剪切　Ctrl+V 粘贴"},
        {KeyboardType::EmailAddress, false, "⌨ 请用电脑键盘输入", "Enter 完成　Ctrl+C 复制　Ctrl+X 剪切　Ctrl+V 粘贴"},
    };
    std::vector<std::shared_ptr<View>> inputs;
    for (const auto& c : cases) {
        std::shared_ptr<View> input;
        if (c.view) {
            auto view = std::make_shared<TextView>(Rect{20, 100, 300, 80});
            view->keyboardType = c.type;
            view->returnKeyType = ReturnKeyType::Done;
            input = view;
        } else {
            auto field = std::make_shared<TextField>(Rect{20, 100, 300, 40});
            field->keyboardType = c.type;
            field->returnKeyType = ReturnKeyType::Done;
            input = field;
        }
        window->addSubview(input);
        inputs.push_back(input);
    }
    // From one input to the next with the keyboard up, then back to the first.
    for (size_t i = 0; i <= std::size(cases); ++i) {
        const Case& c = cases[i % std::size(cases)];
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(inputs[i % inputs.size()]->becomeFirstResponder());
        ASSERT_TRUE(Keyboard::standIn());
        EXPECT_EQ(Keyboard::standIn()->title(), c.title);
        EXPECT_EQ(Keyboard::standIn()->hint(), c.hint);
    }
}

TEST_F(CaretTest, APasteIsCutToTheFieldsBoundBeforeItIsLaidOut) {
    const size_t bound = TextField::characterBound();
    ASSERT_EQ(bound, 1000u) << "the documented default";
    auto field = std::make_shared<TextField>(Rect{20, 100, 300, 40});
    window->addSubview(field);
    field->becomeFirstResponder();
    // About a megabyte of three-byte characters, ten times.
    std::string megabyte;
    for (int i = 0; i < 350000; ++i) megabyte += "搜";
    Clipboard::setText(megabyte);
    const size_t laidBefore = TextLayout::laidOutBytes();
    for (int i = 0; i < 10; ++i) {
        field->performAction("paste:");
        EXPECT_EQ(utf8Length(field->text()), bound) << "paste " << i + 1;
        uitest::Recorder drawn;
        field->drawRect(drawn, field->bounds());
        for (const auto& t : drawn.texts) EXPECT_LE(t.size(), 3 * bound) << "only the cut text is laid out";
    }
    // Each paste lays out no more than the field holds (the first its text,
    // the others nothing new).
    EXPECT_LE(TextLayout::laidOutBytes() - laidBefore, 10 * 3 * bound);

    // A caret in the middle: the paste takes the room that is left.
    field->setText("");
    field->insertText("前后");
    field->moveCaret(CaretMove::Left, false);
    Clipboard::setText(megabyte);
    field->performAction("paste:");
    EXPECT_EQ(utf8Length(field->text()), bound);
    EXPECT_EQ(field->text().substr(0, 3), "前");
    EXPECT_EQ(field->text().substr(field->text().size() - 3), "后");

    // Set in code, typed and composed: no more either.
    field->setText(megabyte);
    EXPECT_EQ(utf8Length(field->text()), bound);
    field->setText("");
    field->setMarkedText(megabyte);
    EXPECT_EQ(utf8Length(field->text()), bound);

    // The bound is a setting.
    Settings::shared().set("text.fieldMaxCharacters", 5);
    field->setText("");
    field->insertText("一二三四五六七");
    EXPECT_EQ(field->text(), "一二三四五");
    Settings::shared().set("text.fieldMaxCharacters", nullptr);
}

TEST_F(CaretTest, ALongTextIsHeldLaidOutOnce) {
    // Ten pastes into a text view: the layouts kept for reuse hold about
    // the text that shows, not every text it held on the way.
    auto tv = std::make_shared<TextView>(Rect{20, 100, 300, 200});
    window->addSubview(tv);
    tv->becomeFirstResponder();
    std::string part;
    for (int i = 0; i < 250; ++i) part += "a long line of words that wraps ";
    Clipboard::setText(part);  // 8 KB
    for (int i = 0; i < 10; ++i) {
        tv->performAction("paste:");
        tv->layoutIfNeeded();
        uitest::Recorder drawn;
        tv->drawRect(drawn, tv->bounds());
    }
    EXPECT_EQ(tv->text().size(), 10 * part.size());
    EXPECT_LE(TextLayout::cachedBytes(), (256u << 10) + tv->text().size());
}

}  // namespace

// The bullet-comment bar, the colour board and the screen that uses them.

#include "live/KQBarrageInputView.h"
#include "live/KQBarrageViewController.h"
#include "live/KQColorBoardView.h"
#include "live/KQColorButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "tests/live/LiveTestSupport.h"

using namespace platform;
using namespace livetest;

namespace {

// These tests build the bullet-comment bar, the colour board and the screen that joins them, then
// check frames, colours and the calls that reach a listener. The early tests drive one view at a
// time with a recording listener. The later ones make the screen the window's root and follow a
// tap from the bar to the board and back.
class BarrageTest : public LiveTest {};

// All three callbacks write to one list, so a test can check their order across kinds as well as
// their content.
struct BarListener : KQBarrageInputDelegate {
    void barrageSendBtnClickedWithContent(const std::string& content) override { heard.push_back("send:" + content); }
    void barrageDidStartToInput() override { heard.push_back("start"); }
    void barrageColorBtnClicked() override { heard.push_back("color"); }
    std::vector<std::string> heard;
};

// Repeats are kept, so choosing one colour twice leaves two entries.
struct BoardListener : ColorButtonDelegate {
    void colorButtonClicked(Color color) override { heard.push_back(color); }
    std::vector<Color> heard;
};

// The order matters: the tests expect red at index 0 and blue at index 2.
const std::vector<Color> kFive = {Color::red(), Color(0, 1, 1, 1), Color::blue(), Color::green(), Color::orange()};

TEST_F(BarrageTest, BarLaysItsPartsOutFromItsSize) {
    auto bar = KQBarrageInputView::initWithFrame(Rect(0, 617, 375, 50));
    // Worked from the right edge: 375 - 10 - 64 = 301, and (50 - 34) / 2 = 8 centres the button
    // vertically.
    EXPECT_EQ(bar->sendButton()->frame(), Rect(301, 8, 64, 34));
    // The field runs from 10 to 291, which leaves a gap of 10 before the send button.
    EXPECT_EQ(bar->textField()->frame(), Rect(10, 8, 281, 34));
    // The colour button lies over the field's right end: 259 + 22 = 281, 10 short of the field's
    // edge at 291.
    EXPECT_EQ(bar->colorButton()->frame(), Rect(259, 14, 22, 22));
    EXPECT_EQ(bar->sendButton()->titleForState(ControlStateNormal), "发送");
    EXPECT_EQ(bar->sendButton()->backgroundColor(), Color::rgb(0, 114, 255));
    EXPECT_EQ(bar->textField()->backgroundColor(), Color::rgb(51, 51, 51));
    EXPECT_EQ(bar->textField()->borderStyle(), TextBorderStyle::RoundedRect);
    EXPECT_TRUE(bar->colorButton()->backgroundImageForState(ControlStateNormal));
    EXPECT_EQ(bar->backgroundColor(), Color::clear());
    // Added in order: backing, send button, field, colour button on top.
    ASSERT_EQ(bar->subviews().size(), 4u);
    EXPECT_EQ(bar->subviews()[0]->backgroundColor(), Color::black());
    EXPECT_EQ(bar->subviews()[3], bar->colorButton());
    // Later size changes leave the content where it was.
    bar->setFrame(Rect(0, 0, 500, 80));
    EXPECT_EQ(bar->sendButton()->frame(), Rect(301, 8, 64, 34));
}

TEST_F(BarrageTest, AnEmptyTextIsNotSentAndASentTextStays) {
    auto bar = KQBarrageInputView::initWithFrame(Rect(0, 617, 375, 50));
    auto listener = std::make_shared<BarListener>();
    bar->setDelegate(listener);
    host->addSubview(bar);
    // The tap itself must succeed, so the empty list below shows that the bar held the text back,
    // not that the tap missed.
    ASSERT_TRUE(tapView(*bar->sendButton()));
    EXPECT_TRUE(listener->heard.empty());
    bar->textField()->setText("abc");
    ASSERT_TRUE(tapView(*bar->sendButton()));
    ASSERT_TRUE(tapView(*bar->colorButton()));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"send:abc", "color"}));
    EXPECT_EQ(bar->textField()->text(), "abc");
    // Editing begins: the listener hears of it first.
    listener->heard.clear();
    EXPECT_TRUE(bar->textField()->becomeFirstResponder());
    EXPECT_EQ(listener->heard, std::vector<std::string>{"start"});
    EXPECT_TRUE(bar->textFieldShouldReturn(bar->textField().get()));
    // Without a listener nothing is told and nothing breaks.
    bar->setDelegate({});
    // The field still holds "abc", so this tap is not stopped by the empty-text rule and really
    // does exercise the missing listener.
    ASSERT_TRUE(tapView(*bar->sendButton()));
}

TEST_F(BarrageTest, TheFirstSwatchIsChosenSilentlyAndAChoiceMovesTheRings) {
    auto board = KQColorBoardView::initWithFrame(Rect(0, 451, 375, 216), kFive);
    EXPECT_EQ(board->backgroundColor(), Color::rgb(31, 30, 29));
    ASSERT_EQ(board->swatches().size(), 5u);
    // Swatches are 50 wide and start 80 apart, so the fifth ends at 4 * 80 + 50 = 370.
    EXPECT_EQ(board->contentScrollView()->contentSize(), Size(370, 50));
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(board->swatches()[i]->frame(), Rect(i * 80.0, 0, 50, 50));
        EXPECT_EQ(board->swatches()[i]->colorButton()->frame(), Rect(5, 5, 40, 40));
        // The insets make the rings: 2 points of the swatch's own background show around the black
        // view, then 3 points of black around the button.
        EXPECT_EQ(board->swatches()[i]->blackView()->frame(), Rect(2, 2, 46, 46));
    }
    EXPECT_EQ(board->chooseBtn(), board->swatches()[0]);
    EXPECT_EQ(board->swatches()[0]->backgroundColor(), Color::red());
    EXPECT_EQ(board->swatches()[0]->blackView()->backgroundColor(), Color::black());

    auto listener = std::make_shared<BoardListener>();
    board->setDelegate(listener);
    // The first swatch was chosen during construction, before a listener existed, and setting one
    // does not replay that choice.
    EXPECT_TRUE(listener->heard.empty());
    // The action is sent straight to the button because this board was never added to a window.
    board->swatches()[2]->colorButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(board->chooseBtn(), board->swatches()[2]);
    // Both the swatch and its black view must turn clear, or part of the old ring would stay
    // visible.
    EXPECT_EQ(board->swatches()[0]->backgroundColor(), Color::clear());
    EXPECT_EQ(board->swatches()[0]->blackView()->backgroundColor(), Color::clear());
    EXPECT_EQ(board->swatches()[2]->backgroundColor(), Color::blue());
    EXPECT_EQ(listener->heard, std::vector<Color>{Color::blue()});
    // The chosen swatch again: told again.
    board->swatches()[2]->colorButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(listener->heard.size(), 2u);
}

TEST_F(BarrageTest, TheSwatchRowIsCentredWhenItFitsAndScrollsWhenItDoesNot) {
    struct Case {
        double width;
        Rect row;
    };
    auto board = KQColorBoardView::initWithFrame(Rect(), kFive);
    // With a margin of 10 each side, 414 leaves 394, so the 370 row fits and starts at (414 - 370)
    // / 2 = 22. At 375 only 355 is left, so the row fills that and scrolls. One board takes both
    // widths in turn, so each reset must work the row out afresh.
    for (const Case& c : {Case{414, Rect(22, 83, 370, 50)}, Case{375, Rect(10, 83, 355, 50)}}) {
        board->resetFrameWithFrame(Rect(0, 451, c.width, 216));
        EXPECT_EQ(board->frame(), Rect(0, 451, c.width, 216));
        EXPECT_EQ(board->contentScrollView()->frame(), c.row);
        EXPECT_EQ(board->titleLabel()->frame(), Rect(0, 28, c.width, 25));
    }
    EXPECT_EQ(board->titleLabel()->text(), "选择字体颜色");
    // A board without colours has nothing chosen and does not fail.
    auto empty = KQColorBoardView::initWithFrame(Rect(0, 0, 375, 216), {});
    EXPECT_FALSE(empty->chooseBtn());
    // Nothing is asserted after this call; the test passes if laying out a row with no swatches
    // returns normally.
    empty->resetFrameWithFrame(Rect(0, 0, 375, 216));
}

TEST_F(BarrageTest, TheScreenPutsTheBoardInTheKeyboardsPlaceAndSwapsTheButtonsPicture) {
    auto screen = KQBarrageViewController::init();
    window->setRootViewController(screen);
    window->layoutIfNeeded();
    auto bar = screen->inputView();
    auto board = screen->colorBoard();
    EXPECT_EQ(bar->frame(), Rect(0, 617, 375, 50));
    EXPECT_EQ(board->colorArray().size(), 5u);
    // The chosen colour colours the text and the cursor.
    EXPECT_EQ(bar->textField()->textColor(), Color::red());

    bar->textField()->becomeFirstResponder();
    EXPECT_TRUE(Keyboard::isVisible());
    // The board takes the keyboard's exact place at the bottom of the 667-high screen, so the bar
    // can rest on either without moving.
    EXPECT_EQ(board->frame(), Rect(0, 667 - Keyboard::kHeight, 375, Keyboard::kHeight));
    EXPECT_EQ(board->contentScrollView()->frame(), Rect(10, 83, 355, 50));
    EXPECT_EQ(bar->frame().maxY(), board->frame().minY());
    // The picture shows what a tap will bring, not what is open: the colour picture while the
    // keyboard is up, the keyboard picture while the board shows.
    EXPECT_EQ(bar->colorButton()->backgroundImageForState(ControlStateNormal), Image::named("color.png"));

    ASSERT_TRUE(tapView(*bar->colorButton()));
    EXPECT_FALSE(board->isHidden());
    EXPECT_EQ(bar->colorButton()->backgroundImageForState(ControlStateNormal), Image::named("keyboard.png"));
    EXPECT_EQ(bar->frame().maxY(), board->frame().minY());

    // The choice goes from swatch to board to screen, which recolours the bar's field, both text
    // and caret.
    board->swatches()[3]->colorButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(bar->textField()->textColor(), Color::green());
    EXPECT_EQ(bar->textField()->tintColorForCaret, Color::green());

    ASSERT_TRUE(tapView(*bar->colorButton()));
    EXPECT_TRUE(Keyboard::isVisible());
    EXPECT_TRUE(board->isHidden());
    EXPECT_EQ(bar->colorButton()->backgroundImageForState(ControlStateNormal), Image::named("color.png"));
}

TEST_F(BarrageTest, SnapshotOfTheBarWithItsColourBoard) {
    auto screen = KQBarrageViewController::init();
    window->setRootViewController(screen);
    window->layoutIfNeeded();
    screen->view()->setBackgroundColor(Color::rgb(40, 70, 40));
    screen->inputView()->textField()->setText("好球！");
    // The keyboard was not raised first here, so the board is opened straight from the resting
    // bar.
    ASSERT_TRUE(tapView(*screen->inputView()->colorButton()));
    screen->colorBoard()->swatches()[1]->colorButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    // Only a non-empty result is checked; the picture itself is not compared with anything here.
    EXPECT_FALSE(writeSnapshot(screen->view(), "barrage_bar_and_colour_board").empty());
}

}  // namespace

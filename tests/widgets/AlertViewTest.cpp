// The alert and its queue: layout of one, two and three buttons, the
// completion's index and cancelled flag, the backdrop tap, one alert on
// screen at a time.

#include <optional>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/VNAlertView.h"
#include "widgets/WZAlertViewStack.h"

using namespace platform;
using widgettest::WidgetTest;

namespace {

// Builds alerts in the fixture's host view, presses or taps them, moves the clock on with advance,
// then checks the frames, the queue and what the completion was given. The showAlertWithTitle
// shortcuts put an alert up at once, while initWithTitle lays it out so that its frames can be
// read before show. The alerts share one WZAlertViewStack, so a closing alert needs its fade to
// run out before the queue is checked. Results land in an Outcome, whose index starts at -2
// because -1 reports a backdrop tap and 0 upward a button.
struct Outcome {
    bool called = false;
    bool cancelled = false;
    long long index = -2;
    int calls = 0;
};

// The returned completion holds a reference to the Outcome, not a copy, so the Outcome must still
// be in scope whenever the alert can call it.
VNAlertView::Completion recorder(Outcome& o) {
    return [&o](bool cancelled, long long index) {
        o.called = true;
        o.cancelled = cancelled;
        o.index = index;
        ++o.calls;
    };
}

// Fires the button's touch-up action directly, without hit testing, so a press does not depend on
// where the button lies or what covers it.
void press(const std::shared_ptr<Button>& button) { button->sendActionsForControlEvents(ControlEventTouchUpInside); }

class AlertTest : public WidgetTest {};

}  // namespace

TEST_F(AlertTest, SingleButtonShortcutIsOneFullWidthBoldButton) {
    auto alert = VNAlertView::showAlertWithTitle("提示", "网络不给力", host);
    ASSERT_EQ(alert->buttons().size(), 1u);
    auto button = alert->buttons()[0];
    EXPECT_EQ(button->titleForState(ControlStateNormal), "知道了");
    EXPECT_EQ(button, alert->cancelButton());
    EXPECT_EQ(button->frame(), Rect(0, alert->buttonsY(), 270, 44));
    EXPECT_GE(button->titleLabel()->font().weight(), 700);
    EXPECT_EQ(alert->superview(), host);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->alertView()->frame().width(), 270);
}

TEST_F(AlertTest, PressingTheSingleButtonReportsCancelledAtIndexZeroAfterTheFade) {
    Outcome o;
    auto alert = VNAlertView::showAlertWithTitle("提示", "消息", host, recorder(o));
    press(alert->buttons()[0]);
    // Visibility ends with the press itself, while the completion and the removal from the host
    // wait for the fade.
    EXPECT_FALSE(alert->isVisible());
    advance(0.1);
    EXPECT_FALSE(o.called) << "the completion runs when the 0.2 s fade ends";
    // Brings the total to 0.25 s, just past the 0.2 s fade that the first 0.1 s left unfinished.
    advance(0.15);
    EXPECT_TRUE(o.called);
    EXPECT_TRUE(o.cancelled);
    EXPECT_EQ(o.index, 0);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(alert->superview(), nullptr);
    EXPECT_TRUE(WZAlertViewStack::sharedInstance().alertViews().empty());
}

TEST_F(AlertTest, TwoButtonsStandSideBySideWithADivider) {
    Outcome o;
    auto alert = VNAlertView::showAlertWithTitle("提示", "使用流量播放？", std::string("取消"), std::string("继续"),
                                                 host, recorder(o));
    ASSERT_EQ(alert->buttons().size(), 2u);
    double by = alert->buttonsY();
    // Two buttons halve the 270-point panel: 135 each, the cancel button on the left from 0 and
    // the other from 135, where the divider also stands.
    EXPECT_EQ(alert->buttons()[0]->frame(), Rect(0, by, 135, 44));
    EXPECT_EQ(alert->buttons()[1]->frame(), Rect(135, by, 135, 44));
    EXPECT_LT(alert->buttons()[0]->titleLabel()->font().weight(), 700) << "the pair's cancel button is regular";
    ASSERT_TRUE(alert->verticalLine());
    EXPECT_EQ(alert->verticalLine()->frame(), Rect(135, by, 0.5, 44));
    EXPECT_NE(alert->verticalLine()->superlayer(), nullptr);
    EXPECT_EQ(alert->otherButton(), alert->buttons()[1]);

    press(alert->buttons()[1]);
    advance(0.3);
    EXPECT_FALSE(o.cancelled);
    EXPECT_EQ(o.index, 1);
}

TEST_F(AlertTest, AThirdSideBySideButtonTurnsThePairIntoRows) {
    auto alert = VNAlertView::initWithTitle("标题", "消息", std::string("取消"), {"一", "二"}, false, nullptr, host,
                                            nullptr);
    ASSERT_EQ(alert->buttons().size(), 3u);
    double by = alert->buttonsY();
    // Without stacking, rows follow the index order, so the cancel button stays on top: indexes 0,
    // 1 and 2 start at by, by + 44 and by + 88.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(alert->buttons()[i]->frame(), Rect(0, by + 44.0 * static_cast<double>(i), 270, 44)) << i;
    }
    // The divider object survives the change to rows; what shows it is gone is that it no longer
    // has a superlayer.
    EXPECT_EQ(alert->verticalLine()->superlayer(), nullptr) << "the divider is gone";
    // The first separator and one at buttonsY + 44.
    ASSERT_EQ(alert->separators().size(), 2u);
    EXPECT_EQ(alert->separators()[1]->frame(), Rect(0, by + 44, 270, 0.5));
}

TEST_F(AlertTest, StackedButtonsPutTheCancelButtonInTheBottomRow) {
    Outcome o;
    auto alert = VNAlertView::initWithTitle("标题", "消息", std::string("取消"), {"一", "二"}, true, nullptr, host,
                                            recorder(o));
    double by = alert->buttonsY();
    ASSERT_EQ(alert->buttons().size(), 3u);
    // Stacking moves the cancel button on screen but not in buttons(): index 1 takes the first
    // row, index 2 the second, and index 0 goes down to by + 88.
    EXPECT_EQ(alert->buttons()[1]->frame(), Rect(0, by, 270, 44));
    EXPECT_EQ(alert->buttons()[2]->frame(), Rect(0, by + 44, 270, 44));
    EXPECT_EQ(alert->buttons()[0]->frame(), Rect(0, by + 88, 270, 44));
    EXPECT_EQ(alert->otherButton(), alert->buttons()[2]);
    alert->show();
    press(alert->buttons()[2]);
    advance(0.3);
    EXPECT_EQ(o.index, 2);
    EXPECT_FALSE(o.cancelled);
}

TEST_F(AlertTest, EveryButtonReportsItsOwnIndex) {
    for (long long pressed = 0; pressed < 3; ++pressed) {
        // A fresh Outcome for each pass keeps calls at 1. The 0.3 s below outlasts the fade, so
        // the completion has run before this Outcome goes out of scope.
        Outcome o;
        auto alert = VNAlertView::showAlertWithTitle("标题", "消息", std::string("取消"),
                                                     std::vector<std::string>{"一", "二"}, host, recorder(o));
        press(alert->buttons()[static_cast<size_t>(pressed)]);
        advance(0.3);
        EXPECT_EQ(o.index, pressed);
        EXPECT_EQ(o.cancelled, pressed == 0);
        EXPECT_EQ(o.calls, 1);
    }
}

TEST_F(AlertTest, PanelHeightCountsTheRowsOfItsButtons) {
    // The rows value is the expected count, cancel button included: an unstacked pair shares one
    // row, a stacked pair takes two, and three buttons take three even unstacked.
    struct Case {
        std::vector<std::string> others;
        bool stack;
        int rows;
    };
    for (const Case& c :
         {Case{{}, false, 1}, Case{{"继续"}, false, 1}, Case{{"一", "二"}, false, 3}, Case{{"一"}, true, 2}}) {
        auto alert = VNAlertView::initWithTitle("标题", "消息", std::string("取消"), c.others, c.stack, nullptr, host,
                                                nullptr);
        double content = 0;
        // Adds up each subview that is not a Button with a 10-point gap, so the expected height
        // follows the text instead of fixing it. Three rows then add 3 * 44 + 10 = 142 to that
        // sum.
        for (const auto& sub : alert->alertView()->subviews()) {
            if (!std::dynamic_pointer_cast<Button>(sub)) content += sub->frame().height() + 10;
        }
        EXPECT_DOUBLE_EQ(alert->alertView()->frame().height(), content + 44.0 * c.rows + 10) << c.others.size();
    }
}

TEST_F(AlertTest, BackdropTapCancelsWithIndexMinusOneUnlessSwitchedOff) {
    Outcome o;
    auto alert = VNAlertView::showAlertWithTitle("提示", "消息", std::string("取消"), std::string("继续"), host,
                                                 recorder(o));
    advance(0.5);
    // The switch is changed on an alert already on screen, and the same tap is tried both ways, so
    // the setting has to be honoured at tap time.
    alert->setTapToDismissEnabled(false);
    EXPECT_TRUE(tapHost(Point(20, 30)));
    advance(0.5);
    EXPECT_FALSE(o.called);
    EXPECT_TRUE(alert->isVisible());

    alert->setTapToDismissEnabled(true);
    EXPECT_TRUE(tapHost(Point(20, 30)));
    advance(0.5);
    EXPECT_TRUE(o.called);
    EXPECT_TRUE(o.cancelled);
    // Both this and the cancel button report cancelled; the index tells them apart, -1 here
    // against 0 for the button.
    EXPECT_EQ(o.index, -1);
}

TEST_F(AlertTest, OneAlertOnScreenAtATimeAndThePreviousComesBack) {
    Outcome first, second;
    auto a = VNAlertView::showAlertWithTitle("一", "第一个", host, recorder(first));
    auto b = VNAlertView::showAlertWithTitle("二", "第二个", host, recorder(second));
    auto& stack = WZAlertViewStack::sharedInstance();
    // The hidden alert stays queued although it has left the host, which is what lets it return
    // later.
    ASSERT_EQ(stack.alertViews().size(), 2u);
    EXPECT_EQ(a->superview(), nullptr) << "the older alert is hidden";
    EXPECT_EQ(b->superview(), host);

    press(b->buttons()[0]);
    advance(0.3);
    EXPECT_TRUE(second.called);
    // Being covered by a newer alert is not a dismissal, so the older completion must stay silent
    // until its own button is pressed.
    EXPECT_FALSE(first.called);
    EXPECT_EQ(a->superview(), host) << "closing the newest brings the previous back";
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->alertView()->layer()->animation("showAlert")) << "with its show animation";
    ASSERT_EQ(stack.alertViews().size(), 1u);

    press(a->buttons()[0]);
    advance(0.5);
    EXPECT_TRUE(first.called);
    EXPECT_TRUE(stack.alertViews().empty());
    EXPECT_EQ(a->superview(), nullptr);
}

TEST_F(AlertTest, ShowingTwiceQueuesOnce) {
    auto alert = VNAlertView::showAlertWithTitle("提示", "消息", host);
    alert->show();
    EXPECT_EQ(WZAlertViewStack::sharedInstance().alertViews().size(), 1u);
    int inHost = 0;
    // Adds one for each time the alert occurs among the host's subviews, so a second insertion
    // would give 2.
    for (const auto& sub : host->subviews()) inHost += sub == alert;
    EXPECT_EQ(inHost, 1);
}

TEST_F(AlertTest, DismissWithAnIndexOutsideTheButtonsDoesNothing) {
    Outcome o;
    auto alert = VNAlertView::showAlertWithTitle("提示", "消息", std::string("取消"), std::string("好"), host,
                                                 recorder(o));
    // Two buttons make 0 and 1 the valid indexes, and -1 and 2 lie just outside them. The -1 that
    // a completion receives for a backdrop tap is not accepted as an argument here.
    alert->dismissWithClickedButtonIndex(-1, true);
    alert->dismissWithClickedButtonIndex(2, true);
    advance(0.5);
    EXPECT_FALSE(o.called);
    EXPECT_TRUE(alert->isVisible());
    // Passing false skips the fade: the completion has already run after 0.1 s, half of what the
    // animated dismissal needs.
    alert->dismissWithClickedButtonIndex(1, false);
    advance(0.1);
    EXPECT_EQ(o.index, 1);
}

TEST_F(AlertTest, ALongMessageScrollsWithinTheRoomLeft) {
    std::string message;
    for (int i = 0; i < 200; ++i) message += "很长的消息内容";
    auto alert = VNAlertView::initWithTitle("标题", message, std::string("取消"), {"继续"}, false, nullptr, host,
                                            nullptr);
    Rect area = alert->messageScrollView()->frame();
    double windowHeight = alert->alertWindow()->frame().height();
    // The message area takes what remains below its top once the 0.5 separator, the 44-point
    // button row and a further 50 points are set aside, that is windowHeight - y - 94.5.
    EXPECT_DOUBLE_EQ(area.height(), windowHeight - area.y() - (0.5 + 44) - 50);
    EXPECT_GT(alert->messageScrollView()->contentSize().height, area.height());
    EXPECT_LE(alert->alertView()->frame().height(), windowHeight);
}

TEST_F(AlertTest, ANullCancelTitleGivesTheDefaultButtonAndNoHostUsesTheAlertWindow) {
    Outcome o;
    // The nullopt is the cancel title and the nullptr the host; each has its own fallback, checked
    // in turn below.
    auto alert = VNAlertView::showAlertWithTitle("提示", "消息", std::nullopt, nullptr, recorder(o));
    EXPECT_EQ(alert->buttons()[0]->titleForState(ControlStateNormal), "知道了");
    ASSERT_TRUE(alert->alertWindow());
    EXPECT_EQ(alert->superview(), alert->alertWindow());
    EXPECT_DOUBLE_EQ(alert->alertWindow()->windowLevel(), WindowLevelAlert);
    press(alert->buttons()[0]);
    // The window is let go when the alert has finished closing, so the fade must pass before the
    // checks that follow.
    advance(0.5);
    EXPECT_TRUE(o.called);
    EXPECT_EQ(alert->alertWindow(), nullptr) << "released when the last alert closes";
    EXPECT_TRUE(window->isKeyWindow()) << "the main window is key again";
}

TEST_F(AlertTest, TheMainWindowIsDimmedWhileAnAlertIsUp) {
    auto alert = VNAlertView::showAlertWithTitle("提示", "消息", host);
    EXPECT_EQ(window->tintAdjustmentMode(), TintAdjustmentMode::Dimmed);
    press(alert->buttons()[0]);
    advance(0.5);
    EXPECT_EQ(window->tintAdjustmentMode(), TintAdjustmentMode::Automatic);
}

TEST_F(AlertTest, TheKeyboardMovesThePanelOutOfItsWayAndBack) {
    auto alert = VNAlertView::showAlertWithTitle("提示", "消息", host);
    // Taken before any keyboard appears, this frame is both the source of the panel's height and
    // the position it must return to.
    Rect panel = alert->alertView()->frame();
    Notification shown;
    // The rectangle is x, y, width, height, so the keyboard is 400 points tall. The handler is
    // called directly with it rather than through a posted notification.
    shown.userInfo = Json{{"UIKeyboardFrameBeginUserInfoKey", {0, 667, 375, 400}}};
    alert->keyboardWillShown(shown);
    advance(0.4);
    double available = 667 - 400;
    // The panel's bottom edge ends 20 points above the keyboard: with 267 points available, a
    // panel 150 high would start at 267 - 150 - 20 = 97.
    EXPECT_DOUBLE_EQ(alert->alertView()->frame().y(), available - panel.height() - 20);
    // Hiding needs no keyboard frame, so an empty notification is enough to restore the panel.
    alert->keyboardWillHide(Notification{});
    advance(0.4);
    EXPECT_EQ(alert->alertView()->frame(), panel);

    Notification small;
    // A height of 100 leaves 567 points free, so the handler must compare the room with the panel
    // before moving it.
    small.userInfo = Json{{"UIKeyboardFrameBeginUserInfoKey", {0, 667, 375, 100}}};
    alert->keyboardWillShown(small);
    advance(0.4);
    EXPECT_EQ(alert->alertView()->frame(), panel) << "a keyboard that leaves room changes nothing";
}

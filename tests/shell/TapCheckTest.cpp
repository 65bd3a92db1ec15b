// The screens' fixture's taps (kqtest::ScreenTest::tapView, tapTitled): they
// pass only when the touch reaches the view asked or a view inside it, so
// a view laid over a button (a tip, a dimmed board) fails them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/screens/ScreenTest.h"

using namespace platform;

namespace {

class TapCheckTest : public kqtest::ScreenTest {};

TEST_F(TapCheckTest, ATapReachesTheButtonOrItsOwnLabelAndNeverThroughAViewOverIt) {
    auto root = window->rootViewController()->view();
    int taps = 0;
    auto button = std::make_shared<Button>(Rect(100, 100, 120, 44));
    button->setTitle("关注");
    button->addTarget(
        nullptr, [&](Control*, unsigned) { ++taps; }, ControlEventTouchUpInside);
    root->addSubview(button);
    button->layoutIfNeeded();

    EXPECT_TRUE(tapView(*button));
    EXPECT_TRUE(tapTitled(*root, "关注"));
    EXPECT_EQ(taps, 2);
    // A label that takes touches takes them inside its button: the touch
    // still reached the button asked.
    button->titleLabel()->setUserInteractionEnabled(true);
    EXPECT_TRUE(tapView(*button));
    button->titleLabel()->setUserInteractionEnabled(false);

    // A view over it takes the touch: both checks fail and say where it went.
    const int reached = taps;
    auto mask = std::make_shared<Label>(Rect(0, 0, 375, 667));
    mask->setText("点这里发弹幕");
    mask->setUserInteractionEnabled(true);
    root->addSubview(mask);
    const auto covered = tapView(*button);
    EXPECT_FALSE(covered);
    EXPECT_NE(std::string(covered.message()).find("点这里发弹幕"), std::string::npos) << covered.message();
    EXPECT_FALSE(tapTitled(*root, "关注"));
    EXPECT_FALSE(tapTitled(*root, "取消关注"));

    // Nor does a tap pass where nothing takes it (a button off the window).
    mask->removeFromSuperview();
    button->setFrame(Rect(100, 700, 120, 44));
    EXPECT_FALSE(tapView(*button));
    EXPECT_EQ(taps, reached);
}

}  // namespace

/*
 * Shows alerts and an action sheet, closes them by a simulated tap or by a call, and checks which
 * button index reaches the delegate. One recorder stands in as delegate for both kinds, so each
 * test compares whole lists and thereby also catches missing or repeated reports. The fixture puts
 * up an ordinary key window first, which the alert covers and the sheet is shown in.
 */
#include <memory>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/Taps.h"

using namespace platform;

namespace {

class AlertTest : public uitest::UiTest {
protected:
    // The base set-up runs first. The window must be key before an alert shows, because the first
    // test ends by checking that key status has come back to it.
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
    }
    std::shared_ptr<Window> window;
};

class Clicks : public AlertViewDelegate, public ActionSheetDelegate {
public:
    std::vector<int> clicked, dismissed;
    void alertViewClickedButtonAtIndex(AlertView*, int i) override { clicked.push_back(i); }
    void alertViewDidDismissWithButtonIndex(AlertView*, int i) override { dismissed.push_back(i); }
    void actionSheetClickedButtonAtIndex(ActionSheet*, int i) override { clicked.push_back(i); }
};

TEST_F(AlertTest, ButtonTapTellsTheDelegateItsIndexAndCloses) {
    auto d = std::make_shared<Clicks>();
    auto alert = AlertView::make("提示", "网络不可用", d, "取消", {"重试", "设置"});
    // Cancel takes index 0 and the others follow in order, so "重试" is 1 and "设置" is 2.
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->buttonTitleAtIndex(2), "设置");
    alert->show();
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    auto alertWindow = alert->window();
    ASSERT_NE(alertWindow, nullptr);
    EXPECT_EQ(alertWindow->windowLevel(), WindowLevelAlert);
    EXPECT_TRUE(alertWindow->isKeyWindow());
    // Three buttons stack, cancel at the bottom; tap "重试".
    auto retry = alert->buttonViews()[1];
    Point p = retry->convertPoint(retry->bounds().center(), nullptr);
    EXPECT_TRUE(kqtest::tapReaches(*alertWindow, p, *retry));
    EXPECT_EQ(d->clicked, std::vector<int>{1});
    EXPECT_EQ(d->dismissed, std::vector<int>{1});
    EXPECT_FALSE(alert->isVisible());
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_TRUE(window->isKeyWindow());
}

TEST_F(AlertTest, DismissInCodeAndOutOfRangeIndex) {
    auto d = std::make_shared<Clicks>();
    auto alert = AlertView::make("", "消息", d, "知道了");
    alert->show();
    alert->dismissWithClickedButtonIndex(5, false);
    // The only button is 0, so 5 leaves the alert up. The list {0} below shows that 5 was not
    // reported either.
    EXPECT_TRUE(alert->isVisible());
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(d->clicked, std::vector<int>{0});
}

TEST_F(AlertTest, ActionSheetIndicesPutDestructiveFirstAndCancelLast) {
    auto d = std::make_shared<Clicks>();
    auto sheet = std::make_shared<ActionSheet>("分享到", d, "取消", "删除", std::vector<std::string>{"微信", "QQ"});
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    sheet->showInView(window);
    // Indices run 删除 0, 微信 1, QQ 2, 取消 3.
    auto qq = sheet->buttonViews()[2];
    ASSERT_TRUE(kqtest::tapReaches(*sheet->window(), qq->convertPoint(qq->bounds().center(), nullptr), *qq));
    EXPECT_EQ(d->clicked, std::vector<int>{2});
    EXPECT_FALSE(sheet->isVisible());
}

}  // namespace

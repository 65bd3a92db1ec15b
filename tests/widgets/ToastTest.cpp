// Toasts, the activity notice, the join notice and the loading overlay on the
// virtual clock: their lives, the toast tap, several toasts on one view.

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "tests/support/Taps.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/KQProgressHUD.h"
#include "widgets/ToastInfo.h"

using namespace platform;
using widgettest::WidgetTest;

namespace {

// The toasts are judged by whether they are still on the host. A test's own pointer keeps a
// removed toast alive, so its existence alone says nothing.
class ToastTest : public WidgetTest {
protected:
    bool inHost(const std::shared_ptr<View>& v) const { return v && v->superview() == host; }
    // Counts the host's direct subviews by tag. The activity notice has tag 0 and is therefore not
    // included.
    size_t toastCount() const {
        size_t n = 0;
        for (const auto& sub : host->subviews()) n += sub->tag() == ToastInfo::kToastTag;
        return n;
    }
};

}  // namespace

// With the flag set and no interval the toast leaves after 3 s, checked at 2.9 and 3.1. Its tap
// recognizer sits on the host and not on the toast, so it must be removed with the toast or the
// host would collect one per message.
TEST_F(ToastTest, TheTappableToastLastsThreeSecondsAndTakesItsTapAlong) {
    size_t recognizersBefore = host->gestureRecognizers().size();
    auto toast = ToastInfo::showInfo(host, "登录成功", true);
    ASSERT_TRUE(inHost(toast));
    EXPECT_EQ(toast->tag(), ToastInfo::kToastTag);
    EXPECT_EQ(toast->detailsLabelText(), "登录成功");
    // The text goes into the details label and the main label stays empty; the activity notice
    // does it the other way round.
    EXPECT_EQ(toast->labelText(), "");
    EXPECT_EQ(host->gestureRecognizers().size(), recognizersBefore + 1);
    advance(2.9);
    EXPECT_TRUE(inHost(toast));
    advance(0.2);
    EXPECT_FALSE(inHost(toast));
    EXPECT_EQ(host->gestureRecognizers().size(), recognizersBefore);
}

TEST_F(ToastTest, ATapAnywhereOnTheHostRemovesTheTappableToast) {
    size_t recognizersBefore = host->gestureRecognizers().size();
    auto toast = ToastInfo::showInfo(host, "发送成功", false);
    advance(10);
    EXPECT_TRUE(inHost(toast)) << "not auto-hidden: it stays";
    // The tap lands on the toast, which lies over the host.
    ASSERT_TRUE(kqtest::tapReaches(*window, host->convertPoint(Point(30, 600), nullptr), *toast));
    advance(0.5);
    EXPECT_FALSE(inHost(toast));
    EXPECT_EQ(host->gestureRecognizers().size(), recognizersBefore);
}

// An interval of 0 means the default of 1.5 s, not an endless toast and not the 3 s of the call
// without an interval. Other values are seconds. The early tap must not change when the toast
// leaves, which is checked 0.05 s to either side.
TEST_F(ToastTest, TheIntervalSetsTheLifeAndATapDoesNotShortenIt) {
    struct Case {
        unsigned interval;
        double life;
    };
    for (const Case& c : {Case{0, 1.5}, Case{5, 5}, Case{2, 2}}) {
        auto toast = ToastInfo::showInfo(host, "提示", true, c.interval);
        ASSERT_TRUE(tapHost(Point(30, 600)));
        advance(c.life - 0.05);
        EXPECT_TRUE(inHost(toast)) << c.interval;
        advance(0.1);
        EXPECT_FALSE(inHost(toast)) << c.interval;
    }
}

// Both toasts start at the same moment, so one run of the clock covers them. The null image means
// that the second shows text alone.
TEST_F(ToastTest, TheShortVariantsLiveOneSecond) {
    auto offset = ToastInfo::showInfoYOffset(host, "上移", true, -40);
    auto withFont = ToastInfo::showInfo(host, "字体", nullptr, true, Font::systemFont(20));
    EXPECT_DOUBLE_EQ(offset->yOffset(), -40);
    EXPECT_EQ(withFont->detailsLabelFont(), Font::systemFont(20));
    advance(0.95);
    EXPECT_TRUE(inHost(offset));
    EXPECT_TRUE(inHost(withFont));
    advance(0.1);
    EXPECT_FALSE(inHost(offset));
    EXPECT_FALSE(inHost(withFont));
}

// Both toasts have a recognizer on the same host, yet one tap may take only the older toast and
// its own recognizer. If the wrong one were removed, the newer toast would stay without a tap to
// dismiss it, which the second tap would reveal.
TEST_F(ToastTest, TwoToastsStackAndATapRemovesTheOlderWithItsOwnTap) {
    size_t recognizersBefore = host->gestureRecognizers().size();
    auto older = ToastInfo::showInfo(host, "一", false);
    auto newer = ToastInfo::showInfo(host, "二", false);
    EXPECT_EQ(toastCount(), 2u);
    EXPECT_EQ(host->gestureRecognizers().size(), recognizersBefore + 2);

    ASSERT_TRUE(tapHost(Point(30, 600)));
    advance(0.5);
    EXPECT_FALSE(inHost(older));
    EXPECT_TRUE(inHost(newer));
    EXPECT_EQ(host->gestureRecognizers().size(), recognizersBefore + 1);
    // ownedTap is weak, so it also shows that the newer toast's recognizer is still alive.
    auto remaining = newer->ownedTap.lock();
    ASSERT_TRUE(remaining);
    EXPECT_EQ(host->gestureRecognizers().back(), remaining) << "the tap that stays is the newer toast's";

    ASSERT_TRUE(kqtest::tapReaches(*window, host->convertPoint(Point(30, 600), nullptr), *newer));
    advance(0.5);
    EXPECT_FALSE(inHost(newer));
    EXPECT_EQ(host->gestureRecognizers().size(), recognizersBefore);
}

// The longer toast runs from 0 to 5 s and the shorter from 1 to 2 s. At 2.05 only the shorter may
// be gone, although the older one comes first on the host; at 5.05 both are.
TEST_F(ToastTest, EachTimerRemovesItsOwnToast) {
    auto longer = ToastInfo::showInfo(host, "五秒", true, 5);
    advance(1);
    auto shorter = ToastInfo::showInfo(host, "一秒", true, 1);
    advance(1.05);
    EXPECT_TRUE(inHost(longer)) << "the short toast's timer does not take the older toast";
    EXPECT_FALSE(inHost(shorter));
    advance(3);
    EXPECT_FALSE(inHost(longer));
}

TEST_F(ToastTest, TheActivityNoticeIsUntaggedAndGoneAfterTwoSeconds) {
    auto notice = ToastInfo::showInfo(host, "请稍候");
    EXPECT_EQ(notice->tag(), 0);
    EXPECT_EQ(notice->labelText(), "请稍候");
    EXPECT_EQ(notice->mode(), KQProgressHUD::Mode::Indeterminate);
    auto toast = ToastInfo::showInfo(host, "吐司", false, 0);
    // Both calls find toasts by their tag, so they pass over the notice, which leaves by its own
    // timer after 2 s.
    ToastInfo::bringHUDToFront(host);
    EXPECT_EQ(host->subviews().back(), toast);
    ToastInfo::removeHUD(host);
    EXPECT_FALSE(inHost(toast));
    EXPECT_TRUE(inHost(notice)) << "removeHUD does not see the untagged notice";
    advance(1.9);
    EXPECT_TRUE(inHost(notice));
    advance(0.5);
    EXPECT_FALSE(inHost(notice));
}

TEST_F(ToastTest, RemovingAToastSaysSoOnlyAmongTheDebugLines) {
    // Every toast that leaves says "remove HUD": a trace, shown only when
    // debug lines are.
    for (const auto& [level, shown] :
         {std::pair{platform::LogLevel::Info, false}, std::pair{platform::LogLevel::Debug, true}}) {
        platform::setLogLevel(level);
        ToastInfo::showInfo(host, "吐司", false, 0);
        ::testing::internal::CaptureStderr();
        ToastInfo::removeHUD(host);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(toastCount(), 0u);
        EXPECT_EQ(said.find("[debug] remove HUD") != std::string::npos, shown) << said;
        // The search without the level catches the message under another level too: at Info it
        // must not appear in any form.
        EXPECT_EQ(said.find("remove HUD") != std::string::npos, shown) << said;
    }
    // The level is set for the whole program, so it is put back for the tests that follow.
    platform::setLogLevel(platform::LogLevel::Info);
}

// The notice is added last and so lies on top at first. Afterwards the toast must be last in the
// list and the notice directly below it.
TEST_F(ToastTest, BringToFrontLeavesAnUntaggedNoticeWhereItIs) {
    auto toast = ToastInfo::showInfo(host, "吐司", false, 0);
    auto notice = ToastInfo::showInfo(host, "活动");
    ToastInfo::bringHUDToFront(host);
    ASSERT_EQ(host->subviews().back(), toast);
    EXPECT_EQ(host->subviews()[host->subviews().size() - 2], notice);
}

// Hiding the overlay also clears toasts without a timer. The empty recognizer list shows that the
// toast's tap went with it.
TEST_F(ToastTest, HidingTheLoadOverlayHidesToastsToo) {
    auto loading = ToastInfo::showLoadWithAnimated(host, false);
    EXPECT_EQ(loading->labelText(), "加载中...");
    auto toast = ToastInfo::showInfo(host, "吐司", false);
    ToastInfo::hideLoadWithAnimated(host, false);
    advance(0.5);
    EXPECT_FALSE(inHost(loading));
    EXPECT_FALSE(inHost(toast));
    EXPECT_TRUE(host->gestureRecognizers().empty());
    ToastInfo::hideLoadWithAnimated(host, true);  // nothing left: no effect
    ToastInfo::removeHUD(host);
    ToastInfo::bringHUDToFront(host);
}

// At heights 568 and 667 the label sits at 0.42 of the screen, 568 * 0.42 = 238.56, while 480 has
// its own place at 220 instead of 201.6. Across, it is centred: (320 - 150) / 2 = 85. The height
// is set before each call, since the label is placed when it is shown.
TEST_F(ToastTest, TheJoinLabelSitsByScreenHeightAndEachLivesItsOwnSecondAndAHalf) {
    struct Case {
        double screenHeight;
        double y;
    };
    for (const Case& c : {Case{480, 220}, Case{568, 238.56}, Case{667, 280.14}}) {
        Settings::shared().set("screen.width", 320);
        Settings::shared().set("screen.height", c.screenHeight);
        auto label = ToastInfo::showJoinTeam(host, "发送成功");
        EXPECT_NEAR(label->frame().y(), c.y, 1e-9) << c.screenHeight;
        EXPECT_EQ(label->frame().x(), 85);
        EXPECT_EQ(label->frame().size, Size(150, 45));
        EXPECT_EQ(label->textColor(), Color::rgb(187, 187, 187, 1));
        advance(2);
        EXPECT_FALSE(inHost(label));
    }
    // The first notice ends at 1.5 s and the second, started at 1 s, at 2.5 s. The checks at 1.55
    // and 2.55 show that neither timer takes the other's label.
    auto first = ToastInfo::showJoinTeam(host, "一");
    advance(1);
    auto second = ToastInfo::showJoinTeam(host, "二");
    advance(0.55);
    EXPECT_FALSE(inHost(first));
    EXPECT_TRUE(inHost(second));
    advance(1);
    EXPECT_FALSE(inHost(second));
}

// removeLabel takes the oldest join notice off at once; the loading
// activity is the animated loading overlay whatever its flag.
TEST_F(ToastTest, RemovingAJoinLabelAndTheLoadingActivity) {
    ToastInfo::removeLabel(host);  // none: nothing happens
    auto first = ToastInfo::showJoinTeam(host, "一");
    auto second = ToastInfo::showJoinTeam(host, "二");
    ToastInfo::removeLabel(host);
    // Checked without moving the clock, because this removal does not fade or wait. The second
    // label still leaves by its own timer.
    EXPECT_FALSE(inHost(first));
    EXPECT_TRUE(inHost(second));
    advance(2);
    EXPECT_FALSE(inHost(second));

    auto loading = ToastInfo::showLoadingActivity(host, false);
    ASSERT_TRUE(loading);
    EXPECT_TRUE(inHost(loading));
    EXPECT_EQ(loading->labelText(), "加载中...");
    ToastInfo::hideLoadWithAnimated(host, false);
    advance(0.5);
    EXPECT_FALSE(inHost(loading));
}

// An image switches the toast to its custom view. Unlike the variant with a font, this one keeps
// the 3 s life.
TEST_F(ToastTest, AToastWithAnImageShowsItAsTheCustomView) {
    auto image = Image::withColor(Color::red(), Size(20, 20));
    auto toast = ToastInfo::showInfo(host, "图", image, true);
    ASSERT_TRUE(toast->customView());
    EXPECT_EQ(toast->mode(), KQProgressHUD::Mode::CustomView);
    advance(3.1);
    EXPECT_FALSE(inHost(toast));
}

// The base screen: its error views of the five kinds (a tap on "load failed"
// and "poor network" retries), the loading view, the no-network alert and
// the JSON helper.

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalTransitionAnimator.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/KQRootViewController.h"
#include "widgets/VNAlertView.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Taps.h"

using platform::Rect;
using platform::RunLoop;
using ErrorType = KQRootViewController::ErrorType;

namespace {

// Counts the retries asked of the base screen. The base version still runs first, so the screen
// under test keeps its own behaviour and the override only adds the count.
class RetryingScreen : public KQRootViewController {
public:
    void ReStartRequest() override {
        KQRootViewController::ReStartRequest();
        ++restarts;
    }
    int restarts = 0;
};

// Puts the screen in a 375 x 667 window, and the frames and tap points in the tests are worked out
// from that size. The two helpers depend on the order of the error view's children: picture first,
// label second.
class RootViewControllerTest : public ::testing::Test {
protected:
    // The network status is forced before the screen exists, because a screen may raise the
    // no-network alert once it loads. Status 2 is the one for which the alert test below expects
    // none, so nothing covers the view or takes its taps. The zero-length run lets work queued by
    // showing the window finish before the test body starts.
    void SetUp() override {
        kqtest::resetState();
        platform::Reachability::forceStatus(2);
        screen = std::make_shared<RetryingScreen>();
        window = std::make_shared<platform::Window>(Rect(0, 0, 375, 667));
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        RunLoop::main().runFor(0);
    }
    // Passing nullopt lifts the forced status, which is static and would otherwise carry over into
    // the next test.
    void TearDown() override {
        window.reset();
        RunLoop::main().reset();
        platform::Reachability::forceStatus(std::nullopt);
    }
    // Looks the picture up afresh on each call, since the tests replace the error view as they go.
    // It needs an error view to be present, and gives null if the first child is not an image
    // view.
    std::shared_ptr<platform::ImageView> picture() const {
        return std::dynamic_pointer_cast<platform::ImageView>(screen->errorView->subviews().at(0));
    }
    std::shared_ptr<platform::Label> label() const {
        return std::dynamic_pointer_cast<platform::Label>(screen->errorView->subviews().at(1));
    }
    std::shared_ptr<RetryingScreen> screen;
    std::shared_ptr<platform::Window> window;
};

TEST_F(RootViewControllerTest, PicturesByKindAndBackground) {
    struct Case {
        ErrorType type;
        const char* light;
        const char* dark;
    };
    // The last two are no kind (a value cast from a number): no picture.
    const Case cases[] = {{ErrorType::NoData, "ico_无数据_浅色底", "bg_无数据_深色底"},
                          {ErrorType::LoadFailed, "ico_加载失败_浅色底", "ico_加载失败_深色底"},
                          {ErrorType::PoorNetwork, "ico_网络不流畅_浅色底", "ico_网络不流畅_深色底"},
                          {ErrorType::Loading, "ico_数据加载", "ico_数据加载"},
                          {ErrorType::NoSearchResult, "ico_搜索无结果_浅色底", "ico_搜索无结果_深色底"},
                          {static_cast<ErrorType>(5), "", ""},
                          {static_cast<ErrorType>(-1), "", ""}};
    for (const Case& c : cases) {
        // The number is printed on a mismatch, as it alone tells which row failed: these checks do
        // not stop the loop.
        const int kind = static_cast<int>(c.type);
        EXPECT_EQ(KQRootViewController::errorImageName(c.type, false), c.light) << kind;
        EXPECT_EQ(KQRootViewController::errorImageName(c.type, true), c.dark) << kind;
    }
}

// The picture is 100 wide and centred, so x = (375 - 100) / 2 = 137.5, and its y is the offset of
// 80 passed in. The label starts 20 below it: 80 + 100 + 20 = 200. The area's own y of 64 does not
// show up in these numbers, because both frames are relative to the error view.
TEST_F(RootViewControllerTest, ErrorViewLayoutAndColours) {
    screen->addErrorViewWithType(ErrorType::LoadFailed, screen->view(), Rect(0, 64, 375, 500), 80, false,
                                 "加载失败，点击重试");
    ASSERT_TRUE(screen->errorView);
    EXPECT_EQ(screen->errorView->superview(), screen->view());
    // Being last among the children puts the error view in front of whatever else the screen
    // holds.
    EXPECT_EQ(screen->view()->subviews().back(), screen->errorView);
    EXPECT_EQ(picture()->frame(), Rect(137.5, 80, 100, 100));
    EXPECT_TRUE(picture()->image());
    EXPECT_EQ(label()->frame().y(), 200);
    EXPECT_EQ(label()->frame().width(), 375);
    EXPECT_GT(label()->frame().height(), 0);
    EXPECT_EQ(label()->textColor(), platform::Color::rgb(85, 85, 85));

    // Added with no removal before it, so the helpers must now read the new view. With the
    // background flag true the text is light grey instead of dark, and an empty text gives the
    // label no height while the picture stays.
    screen->addErrorViewWithType(ErrorType::NoData, screen->view(), Rect(0, 0, 300, 300), 10, true, "");
    EXPECT_EQ(label()->frame().height(), 0);
    EXPECT_EQ(label()->textColor(), platform::Color::rgb(187, 187, 187));
    EXPECT_TRUE(picture()->image());

    // A value outside the five kinds still builds both children: the image view is there without
    // an image, and the text is shown as given.
    screen->addErrorViewWithType(static_cast<ErrorType>(9), screen->view(), Rect(0, 0, 300, 300), 10, true, "x");
    EXPECT_FALSE(picture()->image());
    EXPECT_EQ(label()->text(), "x");
}

// The same screen serves all five kinds, so the count is set back to zero for each. Two taps are
// sent per kind, hence 2 retries or none.
TEST_F(RootViewControllerTest, OnlyLoadFailedAndPoorNetworkRetryOnATap) {
    for (ErrorType type : {ErrorType::NoData, ErrorType::LoadFailed, ErrorType::PoorNetwork, ErrorType::Loading,
                           ErrorType::NoSearchResult}) {
        SCOPED_TRACE(static_cast<int>(type));
        screen->restarts = 0;
        screen->addErrorViewWithType(type, screen->view(), Rect(0, 0, 375, 667), 100, false, "text");
        RunLoop::main().runFor(0);
        // On the picture, then beside it.
        ASSERT_TRUE(kqtest::tapReaches(*window, platform::Point(187, 150), *screen->errorView));
        RunLoop::main().runFor(0.5);
        // With an offset of 100 the picture covers x 137.5 to 237.5 and y 100 to 200. This point
        // lies well outside it, so a retry here shows that the whole error view reacts and not
        // just the picture.
        ASSERT_TRUE(kqtest::tapReaches(*window, platform::Point(20, 500), *screen->errorView));
        RunLoop::main().runFor(0.5);
        EXPECT_EQ(screen->restarts, (type == ErrorType::LoadFailed || type == ErrorType::PoorNetwork) ? 2 : 0);
    }
}

TEST_F(RootViewControllerTest, LoadingAndErrorViewsReplaceEachOther) {
    screen->addErrorViewWithType(ErrorType::PoorNetwork, screen->view(), Rect(0, 0, 375, 667), 100, false, "");
    // The loading view is 100 x 100. Its y is centred in the area, 64 + (400 - 100) / 2 = 214,
    // while its x is (300 - 100) / 2 = 100 with the area's 50 left out.
    screen->addActivityOnSuperView(screen->view(), Rect(50, 64, 300, 400));
    EXPECT_FALSE(screen->errorView);
    ASSERT_TRUE(screen->activity);
    // Centred as if the area started at x = 0.
    EXPECT_EQ(screen->activity->frame(), Rect(100, 214, 100, 100));
    auto square = screen->activity->subviews().at(0);
    EXPECT_EQ(square->frame(), Rect(10, 15, 80, 80));
    // The animated picture is the second child, after the square. The next test looks it up by the
    // same position.
    auto frames = std::dynamic_pointer_cast<platform::ImageView>(screen->activity->subviews().at(1));
    ASSERT_TRUE(frames);
    EXPECT_TRUE(frames->isAnimating());
    EXPECT_EQ(frames->animationImages().size(), 42u);  // basketball by default

    screen->addErrorViewWithType(ErrorType::NoData, screen->view(), Rect(0, 0, 375, 667), 100, false, "");
    EXPECT_FALSE(screen->activity);
    // The second removal, and the removal of a loading view that the error view has already
    // replaced, must both pass without effect.
    screen->removeErrorView();
    screen->removeErrorView();
    screen->removeActivityView();
    EXPECT_FALSE(screen->errorView);
}

TEST_F(RootViewControllerTest, LoadingFramesFollowTheSport) {
    struct Case {
        const char* sport;
        size_t frames;
    };
    // Pictures of each sport's loading view under artifacts/shell/.
    const std::string dir = kqtest::artifactsDir("shell");
    // "other" stands for any stored value that is neither of the two named sports, and it has a
    // frame set of its own. The sport is stored before the loading view is added, since the frames
    // are checked straight after.
    for (const Case& c : {Case{"basketball", 42}, Case{"football", 39}, Case{"other", 40}}) {
        platform::UserDefaults::standard().setString("FAVORITESPORT", c.sport);
        screen->addActivityOnSuperView(screen->view(), Rect(0, 0, 375, 667));
        auto frames = std::dynamic_pointer_cast<platform::ImageView>(screen->activity->subviews().at(1));
        EXPECT_EQ(frames->animationImages().size(), c.frames) << c.sport;
        // Moves the clock on so that the saved picture shows the animation under way and not at
        // its start.
        RunLoop::main().advance(0.4);
        EXPECT_TRUE(platform::writeViewPNG(*screen->activity, dir + "/loading-" + c.sport + ".png", 2)) << c.sport;
    }
}

// The alert follows the local Wi-Fi: a phone on mobile data without Wi-Fi
// gets it too.
TEST(RootViewControllerNoNetTest, TheAlertFollowsTheLocalWiFi) {
    // In these rows the alert is expected when the flag is true and the status is not 2. Status 1
    // with the flag true therefore gives an alert just as status 0 does.
    struct Case {
        int status;
        bool flag;
        bool alert;
    };
    for (const Case& c : {Case{0, true, true}, Case{1, true, true}, Case{2, true, false}, Case{0, false, false},
                          Case{1, false, false}}) {
        SCOPED_TRACE(c.status);
        kqtest::resetState();
        platform::Reachability::forceStatus(c.status);
        // The shared delegate and its window are set up before the screen loads, so an alert
        // raised during loading has a window to go to.
        auto app = std::make_shared<AppDelegate>();
        AppDelegate::setShared(app);
        app->window = std::make_shared<platform::Window>(Rect(0, 0, 375, 667));
        app->window->makeKeyAndVisible();
        auto screen = std::make_shared<KQRootViewController>();
        screen->canShowNoNetAlert = c.flag;
        // Called for its side effect: asking for the view loads it. The flag has to be set before
        // this.
        screen->view();  // loads
        RunLoop::main().runFor(0.5);
        bool shown = false;
        // The alert may sit in the delegate's window or in another window of the application, so
        // both places are searched. Only direct children are looked at.
        for (const auto& view : app->window->subviews()) {
            if (std::dynamic_pointer_cast<VNAlertView>(view)) shown = true;
        }
        for (const auto& window : platform::Application::shared().windows()) {
            for (const auto& view : window->subviews()) {
                if (std::dynamic_pointer_cast<VNAlertView>(view)) shown = true;
            }
        }
        EXPECT_EQ(shown, c.alert);
        // Each round clears the delegate and the loop, so that an alert or pending work from one
        // row cannot count for the next.
        AppDelegate::setShared(nullptr);
        RunLoop::main().reset();
    }
    platform::Reachability::forceStatus(std::nullopt);
}

// A null value gives an empty result. The line break shows that the text is written indented, and
// comparing the parsed value keeps the check free of spacing and key order. The bytes ff fe are
// not valid UTF-8, so they cannot become a JSON string, and the result is empty instead of an
// exception.
TEST(RootViewControllerJsonTest, DataWithDict) {
    EXPECT_FALSE(KQRootViewController::dataWithDict(nullptr));
    auto text = KQRootViewController::dataWithDict({{"a", 1}, {"b", "x"}});
    ASSERT_TRUE(text);
    EXPECT_NE(text->find('\n'), std::string::npos);
    EXPECT_EQ(*platform::jsonParse(*text), (platform::Json{{"a", 1}, {"b", "x"}}));
    EXPECT_FALSE(KQRootViewController::dataWithDict({{"bad", std::string("\xff\xfe")}}));
}

}  // namespace

namespace {

// The presented screen refers to its transitioning delegate weakly, as the lock() below shows. The
// presenting screen therefore has to hold the animator, or it would be gone before the dismissal
// needs it.
TEST_F(RootViewControllerTest, AnimatedPresentSlidesTheScreenInFromTheRightAndKeepsItsAnimator) {
    auto shown = std::make_shared<platform::ViewController>();
    screen->doAnimationPresent(shown);
    ASSERT_TRUE(screen->animator);
    EXPECT_EQ(screen->animator->modalViewController(), shown);
    EXPECT_FALSE(screen->animator->bounces);
    EXPECT_EQ(screen->animator->direction, platform::ModalTransitionDirection::Right);
    EXPECT_EQ(shown->transitioningDelegate.lock(), screen->animator);
    EXPECT_EQ(shown->modalPresentationStyle, platform::ModalPresentationStyle::Custom);
    EXPECT_EQ(screen->presentedViewController(), shown);

    // Half way the screen is still partly off the right edge, then in place.
    RunLoop::main().advance(screen->animator->duration / 2);
    // A layer's position is its centre, so half the width, 187.5, is taken off to get the left
    // edge. The presentation layer is read because it holds the value in mid-animation, whereas
    // the view's frame may already be the final one.
    double x = shown->view()->layer()->presentation().position.x - 375 / 2.0;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 375);
    // Together with the half above this makes one and a half durations, well past the end of the
    // slide.
    RunLoop::main().advance(screen->animator->duration);
    EXPECT_EQ(shown->view()->frame(), Rect(0, 0, 375, 667));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(screen->view()->window(), window.get()) << "the screen beneath stays";

    // Dismissed, it slides back out to the right.
    shown->dismissViewControllerAnimated(true);
    RunLoop::main().advance(screen->animator->duration + 0.1);
    EXPECT_EQ(shown->view()->window(), nullptr);
    // The view ends one full screen width to the right, at 375, and has left the window. The
    // test's own pointer keeps it alive for these checks.
    EXPECT_EQ(shown->view()->frame().x(), 375);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

}  // namespace

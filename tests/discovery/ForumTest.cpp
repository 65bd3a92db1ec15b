// The forum page: the board loads only with a local Wi-Fi connection, the
// loading and error views, the retry, the return control a second after
// each set-up, and a failure after the page committed.

#include <memory>
#include <string>

#include "discovery/KQLiveDiscussionViewController.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/discovery/DiscoveryTestSupport.h"

using namespace platform;
using namespace discoverytest;

namespace {

const char* kBoard = "http://127.0.0.1:9/bbs/63";

class ForumTest : public DiscoveryTest {
protected:
    void SetUp() override {
        DiscoveryTest::SetUp();
        Settings::shared().set("discovery.forumUrl", kBoard);
    }
    void TearDown() override {
        forum.reset();
        Settings::shared().set("discovery.forumUrl", Json());
        DiscoveryTest::TearDown();
    }
    void answerBoard(double delay = 0, bool failing = false) {
        TableURLLoader::Answer a;
        a.body = "<html><head><title>约战</title></head><body><p>本周末约球</p></body></html>";
        a.headers = {{"Content-Type", "text/html"}};
        a.delay = delay;
        if (failing) a.error = URLError{"NSURLErrorDomain", kURLErrorCannotConnectToHost, "refused"};
        answerUrl(kBoard, a);
    }
    void open() {
        forum = KQLiveDiscussionViewController::init();
        show(forum);
        settle();
    }
    bool errorShown() const { return forum->errorView && forum->errorView->superview(); }
    bool loadingShown() const { return forum->activity && forum->activity->superview(); }
    // The error view's first subview of type T.
    template <typename T>
    std::shared_ptr<T> errorView() const {
        if (!forum->errorView) return nullptr;
        for (const auto& v : forum->errorView->subviews())
            if (auto t = std::dynamic_pointer_cast<T>(v)) return t;
        return nullptr;
    }
    bool controlShown() const {
        return forum->backToHomeView() && forum->backToHomeView()->superview() && !forum->backToHomeView()->isHidden();
    }
    std::shared_ptr<KQLiveDiscussionViewController> forum;
};

TEST_F(ForumTest, WithoutWiFiNothingLoadsUntilTheErrorViewIsTapped) {
    Reachability::forceStatus(0);
    answerBoard(0.5);
    open();
    EXPECT_TRUE(errorShown());
    EXPECT_TRUE(containsText(forum->errorView, "您的手机网络不太顺畅\n请检查网络设置或点击重试"));
    EXPECT_FALSE(forum->webView());
    EXPECT_TRUE(loader->requestsTo(kBoard).empty());
    Reachability::forceStatus(2);
    forum->ReStartRequest();
    settle();
    EXPECT_TRUE(loadingShown());
    EXPECT_FALSE(errorShown());
    advance(0.6);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(loader->requestsTo(kBoard).size(), 1u);
    EXPECT_EQ(forum->webView()->title(), "约战");
}

TEST_F(ForumTest, TheReturnControlComesASecondAfterEachSetUpAndReloadsTheBoard) {
    answerBoard();
    open();
    EXPECT_FALSE(controlShown());
    advance(1.0);
    ASSERT_TRUE(controlShown());
    EXPECT_DOUBLE_EQ(forum->backToHomeView()->frame().x(), 375.0 - 48);
    EXPECT_DOUBLE_EQ(forum->backToHomeView()->frame().y(), 667.0 - 93);
    forum->webView()->followLink("http://127.0.0.1:9/thread/1");
    forum->backToHomeButtonPressed();
    settle();
    EXPECT_EQ(forum->webView()->currentURL(), kBoard);
    EXPECT_EQ(loader->requestsTo(kBoard).size(), 2u);
    // Offline, the control shows the error view instead.
    Reachability::forceStatus(0);
    forum->backToHomeButtonPressed();
    EXPECT_TRUE(errorShown());
}

TEST_F(ForumTest, AFailedLoadHidesTheControlUntilTheRetryBuildsANewOne) {
    answerBoard(0, true);
    open();
    advance(1.0);
    // The load failed before the control came: it still comes, and a later
    // failure hides it.
    EXPECT_TRUE(errorShown());
    EXPECT_TRUE(controlShown());
    forum->ReStartRequest();
    settle();
    EXPECT_FALSE(controlShown());
    EXPECT_TRUE(errorShown());
    advance(1.0);
    EXPECT_TRUE(controlShown());
}

// A failure after the page committed: on the newer kind a finished load
// (the loading and error views go, the return control stays, the page
// stays); the older kind tells failures apart by nothing and shows its
// error view for a dark background, the control hidden.
TEST_F(ForumTest, AFailureAfterThePageCommittedIsAFinishedLoadOnTheNewerKind) {
    const URLError dropped{"NSURLErrorDomain", kURLErrorNetworkConnectionLost, "dropped"};
    for (const char* version : {"9.3", "7.1"}) {
        SCOPED_TRACE(version);
        const bool newer = std::string(version) == "9.3";
        Settings::shared().set("device.systemVersion", version);
        answerBoard(5);
        open();
        advance(1.0);
        ASSERT_TRUE(loadingShown());
        ASSERT_TRUE(controlShown());
        forum->didFailNavigation(forum->webView().get(), dropped);
        settle();
        EXPECT_EQ(errorShown(), !newer);
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(controlShown(), newer);
        if (!newer) {
            auto label = errorView<Label>();
            ASSERT_TRUE(label);
            EXPECT_EQ(label->textColor(), Color::rgb(187, 187, 187)) << "the dark background's";
        }
        // An error view shown before goes too.
        if (newer) {
            forum->ReStartRequest();
            settle();
            forum->didFailLoadWithError(forum->webView().get(), dropped);
            ASSERT_TRUE(errorShown());
            EXPECT_EQ(errorView<Label>()->textColor(), Color::rgb(85, 85, 85)) << "the light background's";
            forum->didFailNavigation(forum->webView().get(), dropped);
            EXPECT_FALSE(errorShown());
        }
        forum.reset();
    }
    Settings::shared().set("device.systemVersion", Json());
}

}  // namespace

// The share panel: the platforms it offers by what is installed, what it
// hands the sharing kit, and the share-log record it uploads.

#include <memory>

#include "api/KQApiContext.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/ShareKit.h"
#include "platform/net/Reachability.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/Button.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/KQShareView.h"

using namespace platform;
using widgettest::WidgetTest;

namespace {

using kqtest::kLogBase;

// Runs the panel against a local sharing kit and a loader with fixed answers. A test sets what is
// installed, makes a panel, presses a button, lets time pass, and then reads the kit's content and
// the uploaded record.
class ShareTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Settings::shared().set("log.base", kLogBase);
        kit = std::make_shared<LocalShareKit>();
        ShareKit::setShared(kit);
        loader = std::make_shared<TableURLLoader>();
        URLLoader::setShared(loader);
        // The answer is registered under the same base address as the log.base setting, so the
        // panel's upload finds it.
        loader->answerJson(std::string(kLogBase) + "log/uploadAppLog", R"({"code":"0"})");
        // The handler is shared by the panels and captures this fixture, so it has to be cleared
        // in TearDown or it would point at a destroyed object.
        KQShareView::hiddenTabbarHandler() = [this](bool hidden, bool animation) {
            tabBarCalls.push_back({hidden, animation});
        };
    }
    // Takes back what is shared across tests: the handler, the loader, the kit and the forced
    // network status. Without this one test's choices would reach the next.
    void TearDown() override {
        KQShareView::hiddenTabbarHandler() = nullptr;
        URLLoader::setShared(nullptr);
        ShareKit::setShared(nullptr);
        Reachability::forceStatus(std::nullopt);
        WidgetTest::TearDown();
    }
    // To be called before a panel is made, since the buttons are read right after that.
    void installed(bool wechat, bool qq) {
        Settings::shared().set("share.wechatInstalled", wechat);
        Settings::shared().set("share.qqInstalled", qq);
    }
    // The panel gets an empty controller pointer and is added to the host, which then holds it
    // too. Its disappearance is seen by superview() becoming null.
    std::shared_ptr<KQShareView> panel(long long shareType = KQShareView::Game, double width = 320) {
        auto p = KQShareView::initWithFrame(Rect(0, 0, width, 568), std::weak_ptr<ViewController>(), shareType);
        host->addSubview(p);
        return p;
    }
    std::vector<double> buttonXs(const KQShareView& p) {
        std::vector<double> xs;
        for (const auto& b : p.shareButtons()) xs.push_back(b->frame().x());
        return xs;
    }
    std::vector<int> buttonTags(const KQShareView& p) {
        std::vector<int> tags;
        for (const auto& b : p.shareButtons()) tags.push_back(b->tag());
        return tags;
    }
    // The one record of the last upload.
    Json lastRecord() {
        // Gives null when nothing was sent or the body cannot be parsed, so a test asserts
        // is_object() before it reads a key.
        auto sent = loader->requestsTo("log/uploadAppLog");
        if (sent.empty()) return nullptr;
        auto body = jsonParse(sent.back().body);
        if (!body) return nullptr;
        EXPECT_EQ(jsonText(*body, "appName"), "sharelog");
        EXPECT_EQ((*body)["logModels"].size(), 1u);
        return (*body)["logModels"][0];
    }

    std::shared_ptr<LocalShareKit> kit;
    std::shared_ptr<TableURLLoader> loader;
    // One pair of hidden and animation for each call, in the order the calls came.
    std::vector<std::pair<bool, bool>> tabBarCalls;
};

}  // namespace

TEST_F(ShareTest, PlatformsOfferedFollowWhatIsInstalled) {
    struct Case {
        bool wechat, qq;
        std::vector<int> tags;
        std::vector<double> xs;
    };
    // WeChat brings tags 200 and 201, QQ brings 202 and 203, and 204 is there in each case.
    // Buttons are 40 wide and spread evenly over 320: five start 60 apart from 20, three start 90
    // apart from 50, and a single one is centred at (320 - 40) / 2 = 140.
    for (const Case& c : {Case{true, true, {200, 201, 202, 203, 204}, {20, 80, 140, 200, 260}},
                          Case{true, false, {200, 201, 204}, {50, 140, 230}},
                          Case{false, true, {202, 203, 204}, {50, 140, 230}}, Case{false, false, {204}, {140}}}) {
        installed(c.wechat, c.qq);
        auto p = panel();
        EXPECT_EQ(buttonTags(*p), c.tags) << c.wechat << c.qq;
        EXPECT_EQ(buttonXs(*p), c.xs) << c.wechat << c.qq;
        for (const auto& b : p->shareButtons()) {
            EXPECT_DOUBLE_EQ(b->frame().y(), 80);
            EXPECT_EQ(b->frame().size, Size(40, 40));
        }
        // Takes the panel off the host, so the panels of earlier cases do not pile up under the
        // next one.
        p->removeFromSuperview();
    }
}

TEST_F(ShareTest, TheInvitationOffersWechatAndQQWhateverIsInstalled) {
    installed(false, false);
    // The other form of initWithFrame, with the invitation flag in second place. Two buttons of 40
    // leave 240 points, shared as three gaps of 80, hence 80 and 200.
    auto p = KQShareView::initWithFrame(Rect(0, 0, 320, 568), true, std::weak_ptr<ViewController>());
    EXPECT_TRUE(p->isPlayerInvitation());
    EXPECT_EQ(buttonTags(*p), (std::vector<int>{200, 202}));
    EXPECT_EQ(buttonXs(*p), (std::vector<double>{80, 200}));
}

TEST_F(ShareTest, TheBarSlidesUpOverADimmedScreen) {
    installed(true, true);
    auto p = panel();
    EXPECT_EQ(p->bgView()->frame(), Rect(0, 568 - 200, 320, 200));
    EXPECT_EQ(p->backgroundColor(), Color::black().withAlpha(0.4));
    // Centred across the panel: (320 - 30) / 2 = 145.
    EXPECT_EQ(p->closeButton()->frame(), Rect(145, 160, 30, 30));
}

TEST_F(ShareTest, AQQShareIsHandedToTheKitAndLoggedWithItsOutcome) {
    installed(true, true);
    // The local kit answers with a cancel unless told otherwise, so the success has to be set for
    // the record to show ShrStatus 1.
    Settings::shared().set("share.targetAnswerCode", ShareKit::kResponseSuccess);
    auto p = panel(KQShareView::Team);
    p->linkUrl = "http://example.invalid/team?id=7";
    p->qqTitle = "球队";
    p->qqContext = "来看看我的球队";
    // With both apps installed, index 2 is the button with tag 202.
    p->shareButtonPressed(*p->shareButtons()[2]);
    // The link already has a query, so the channel is joined to it with "&".
    EXPECT_EQ(kit->shareContent().qq.url, "http://example.invalid/team?id=7&channel=qq_friend");
    EXPECT_EQ(kit->shareContent().qq.title, "球队");
    EXPECT_EQ(kit->shareContent().qq.text, "来看看我的球队");
    EXPECT_EQ(kit->shareContent().qq.messageType, 0);
    advance(1);
    EXPECT_EQ(p->superview(), nullptr) << "the panel closes";
    // One call, asking for the tab bar to be shown again with animation.
    EXPECT_EQ(tabBarCalls, (std::vector<std::pair<bool, bool>>{{false, true}}));

    Json record = lastRecord();
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["Channel"], "qq_friend");
    EXPECT_EQ(record["Detail"], "来看看我的球队");
    EXPECT_EQ(record["ShrStatus"], 1);
    EXPECT_EQ(record["SubType"], "204");
    EXPECT_EQ(record["Type"], "shr");
    EXPECT_EQ(record["LogLevel"], "3");
    EXPECT_EQ(record["AppId"], "1000000");
    EXPECT_EQ(record["@version"], "1");
    EXPECT_EQ(record["@timestamp"], p->timeStamp());
    EXPECT_EQ(record["UserId"], "") << "nobody logged in";
    EXPECT_EQ(record["Sport"], 1);
    EXPECT_TRUE(record.contains("PhoneM"));
    EXPECT_TRUE(record.contains("ShrTime"));
}

TEST_F(ShareTest, RecordFieldsFollowShareTypeNetworkSportAndUser) {
    struct Case {
        long long shareType;
        const char* subType;
        int network;  // forced reachability status
        const char* sport;
        // An empty optional means the record must not have the key at all, which is different from
        // a key with some default value.
        std::optional<int> networkField;
        int sportField;
    };
    // Status 2 is logged as 1, status 1 as 2, and status 0 leaves the key out. "football" gives
    // sport 2; "basketball" and a word the log does not know both give 1.
    for (const Case& c : {Case{0, "202", 2, "basketball", 1, 1}, Case{1, "203", 1, "football", 2, 2},
                          Case{3, "205", 0, "other", std::nullopt, 1}, Case{4, "201", 2, "football", 1, 2}}) {
        // With WeChat alone the buttons are 200, 201 and 204, so index 1 pressed below is the
        // timeline button.
        installed(true, false);
        Reachability::forceStatus(c.network);
        UserDefaults::standard().setString("FAVORITESPORT", c.sport);
        UserDefaults::standard().setString("USERID", "u42");
        auto p = panel(c.shareType);
        p->wechatTimeLineContext = "朋友圈的话";
        p->linkUrl = "http://example.invalid/v?id=1";
        p->shareButtonPressed(*p->shareButtons()[1]);
        advance(1);
        Json record = lastRecord();
        ASSERT_TRUE(record.is_object()) << c.shareType;
        EXPECT_EQ(record["SubType"], c.subType);
        EXPECT_EQ(record["Channel"], "wc_moment");
        EXPECT_EQ(record["ShrStatus"], 0) << "the kit's default answer is a cancel";
        EXPECT_EQ(record["UserId"], "u42");
        EXPECT_EQ(record["Sport"], c.sportField) << c.sport;
        if (c.networkField) {
            EXPECT_EQ(record["Network"], *c.networkField) << c.network;
        } else {
            EXPECT_FALSE(record.contains("Network")) << "no network: no key";
        }
        EXPECT_EQ(kit->shareContent().wechatTimeline.url, "http://example.invalid/v?id=1&channel=wc_moment");
        EXPECT_EQ(kit->shareContent().wechatTimeline.messageType, 4);
        // Without this, a case that sent nothing would pass or fail on the record of the case
        // before it.
        loader->clearRequests();
    }
}

TEST_F(ShareTest, AnInvitationIsLoggedAsAGame) {
    installed(true, true);
    auto p = KQShareView::initWithFrame(Rect(0, 0, 320, 568), true, std::weak_ptr<ViewController>());
    host->addSubview(p);
    p->wechatTitle = "邀请";
    p->wechatSessionContext = "加入我的球队";
    p->linkUrl = "http://example.invalid/invite?t=1";
    p->shareButtonPressed(*p->shareButtons()[0]);
    advance(1);
    Json record = lastRecord();
    ASSERT_TRUE(record.is_object());
    // The same SubType as share type 0 in the table above; an invitation has no number of its own.
    EXPECT_EQ(record["SubType"], "202");
    EXPECT_EQ(record["Channel"], "wc_friend");
    EXPECT_EQ(kit->shareContent().wechatSession.title, "邀请");
}

TEST_F(ShareTest, SinaWeiboGetsNoLinkAndIsLoggedWhenItsComposerAnswers) {
    installed(false, false);
    Settings::shared().set("share.targetAnswerCode", ShareKit::kResponseSuccess);
    auto p = panel(KQShareView::Video);
    p->linkUrl = "http://example.invalid/v?id=2";
    p->sinaContext = "好球！http://example.invalid/v?id=2&channel=sina_weibo";
    // With neither app installed the only button is tag 204, so it stands at index 0.
    p->shareButtonPressed(*p->shareButtons()[0]);
    p.reset();  // the panel closes and leaves its host; the composer's answer still reaches it
    advance(2);
    Json record = lastRecord();
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["Channel"], "sina_weibo");
    // The text is logged as it was given. The link in it was written by the caller, and no second
    // channel is added.
    EXPECT_EQ(record["Detail"], "好球！http://example.invalid/v?id=2&channel=sina_weibo");
    EXPECT_EQ(record["ShrStatus"], 1);
    EXPECT_EQ(record["SubType"], "201");
    EXPECT_EQ(kit->supportedInterfaceOrientations(), ShareKit::kOrientationPortrait);
    EXPECT_TRUE(kit->shareContent().wechatSession.url.empty()) << "no platform record got the link";
}

TEST_F(ShareTest, AnswersOfOtherTypesAreIgnored) {
    installed(false, false);
    auto p = panel(KQShareView::Video);
    ShareResponse response;
    // The code says success, so it is the type alone that must keep the answer from being logged.
    response.responseType = ShareKit::kResponseTypeOauth;
    response.responseCode = ShareKit::kResponseSuccess;
    p->didFinishGetUMSocialDataInViewController(response);
    advance(0.5);
    EXPECT_TRUE(loader->requestsTo("log/uploadAppLog").empty());
}

TEST_F(ShareTest, ClosingWithoutAPlatformSendsNoRecord) {
    installed(true, true);
    auto p = panel();
    p->closeButtonPressed();
    advance(1);
    EXPECT_EQ(p->superview(), nullptr);
    EXPECT_TRUE(loader->requestsTo("log/uploadAppLog").empty());
    EXPECT_EQ(tabBarCalls.size(), 1u);

    auto q = panel();
    advance(0.6);
    // The bar begins at 568 - 200 = 368, so a tap at y 100 lands well above it.
    EXPECT_TRUE(tapHost(Point(160, 100))) << "a tap on the dimmed area";
    advance(1);
    EXPECT_EQ(q->superview(), nullptr);
    EXPECT_TRUE(loader->requestsTo("log/uploadAppLog").empty());
    // Each way of closing calls the handler once: one call after the button, two after the tap.
    EXPECT_EQ(tabBarCalls.size(), 2u);
}

TEST_F(ShareTest, TheShareImageIsABundleImageOrLoadedFromItsAddress) {
    installed(true, true);
    auto p = panel();
    p->setShareImageUrl("微博.png");
    EXPECT_TRUE(p->shareImage());
    p->setShareImageUrl("no such picture.png");
    // A name that finds no picture also clears the one set before; the old image does not stay.
    EXPECT_FALSE(p->shareImage());
    // The request itself succeeds with status 200 and only the decoding fails, which tells this
    // case from a failed download.
    loader->answer("http://example.invalid/logo.png", {200, "not a picture"});
    p->setShareImageUrl("http://example.invalid/logo.png");
    advance(0.5);
    EXPECT_FALSE(p->shareImage()) << "an image that cannot be decoded leaves none";
    EXPECT_EQ(loader->requestsTo("logo.png").size(), 1u);
}

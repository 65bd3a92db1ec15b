// The about page's contacts and the help page's loading, poor-network view
// and user agent.

#include <gtest/gtest.h>

#include "foundation/KQUtility.h"
#include "personal/KQAboutUsViewController.h"
#include "personal/KQHelperViewController.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/Pasteboard.h"
#include "platform/net/CurlURLLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "tests/personal/SettingsFixture.h"

using namespace platform;
using kqtest::alerts;
using kqtest::containsText;

namespace {

// Gives the pages known contacts and a known site address through the shared settings, so that the
// texts, the dialled number and the help address can be checked exactly.
class SettingsPagesTest : public personaltest::PersonalScreenTest {
protected:
    void SetUp() override {
        PersonalScreenTest::SetUp();
        Settings::shared().set("contact.qqGroup", "365981234");
        Settings::shared().set("contact.servicePhone", "400 820 1234");
        Settings::shared().set("share.mobileSite", "http://m.test.example");
    }
    void TearDown() override {
        // The settings are shared by the whole process. An empty value takes the override away,
        // and the shipped default applies again.
        for (const char* key : {"contact.qqGroup", "contact.servicePhone", "share.mobileSite"})
            Settings::shared().set(key, Json());
        PersonalScreenTest::TearDown();
    }
    static void answerHelp(const std::string& html) {
        TableURLLoader::Answer a;
        a.body = html;
        a.headers = {{"Content-Type", "text/html"}};
        // The answer is tied to the exact help address built from the site setting above, so the
        // two have to change together.
        loaderOf()->answer("http://m.test.example/help", a);
    }
    static std::shared_ptr<TableURLLoader> loaderOf() {
        return std::dynamic_pointer_cast<TableURLLoader>(URLLoader::shared());
    }
};

TEST_F(SettingsPagesTest, AboutShowsTheContactsAndActsOnThem) {
    auto page = open(KQAboutUsViewController::init());
    for (const char* text :
         {"关于青岚运动馆", "青岚运动馆", KQAboutUsViewController::kContactLine, "365981234", "400 820 1234"})
        EXPECT_TRUE(containsText(page->view(), text)) << text;
    // The content must be taller than its frame, or the page could not be scrolled.
    EXPECT_GT(page->scrollview()->contentSize().height, page->scrollview()->frame().height());

    // "取消" leaves the pasteboard as it was, though the alert says it was copied.
    Pasteboard::general().setString("earlier");
    page->contactus(KQAboutUsViewController::kQQTag);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->message, "QQ群号码已复制");
    // Button 1 is the cancel: it neither copies the number nor opens the other application. Button
    // 0 does both.
    alerts()[0]->dismissWithClickedButtonIndex(1, false);
    EXPECT_EQ(Pasteboard::general().string(), "earlier");
    EXPECT_TRUE(Application::shared().openedURLs().empty());
    page->contactus(KQAboutUsViewController::kQQTag);
    alerts()[0]->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(Pasteboard::general().string(), "365981234");
    EXPECT_EQ(Application::shared().openedURLs().back(), "mqq://");

    // The number is dialled without its blanks; the sheet's cancel dials nothing.
    page->contactus(KQAboutUsViewController::kPhoneTag);
    ASSERT_EQ(ActionSheet::visibleSheets().size(), 1u);
    EXPECT_EQ(ActionSheet::visibleSheets()[0]->buttonTitleAtIndex(0), "400 820 1234");
    ActionSheet::visibleSheets()[0]->dismissWithClickedButtonIndex(1, false);
    // The one address counted is still that of the QQ step, so cancelling the sheet added none.
    EXPECT_EQ(Application::shared().openedURLs().size(), 1u);
    page->contactus(KQAboutUsViewController::kPhoneTag);
    ActionSheet::visibleSheets()[0]->dismissWithClickedButtonIndex(0, false);
    // The sheet shows the number with its blanks, but the dialled address has them removed.
    EXPECT_EQ(Application::shared().openedURLs().back(), "tel://4008201234");
}

TEST_F(SettingsPagesTest, HelpOfflineShowsPoorNetworkAndItsTapLoads) {
    // Set before the page opens, because the page looks at the connection then. Offline it makes
    // no web view and sends no request, although an answer is waiting.
    Reachability::forceStatus(0);
    answerHelp("<html><head><title>帮助中心</title></head><body>如何观看直播</body></html>");
    auto page = open(KQHelperViewController::init());
    EXPECT_FALSE(page->webView());
    EXPECT_TRUE(page->errorView);
    EXPECT_TRUE(containsText(page->view(), KQHelperViewController::kPoorNetworkTip));
    EXPECT_TRUE(loader->requestsTo("http://m.test.example/help").empty());

    // The tap loads whatever the connection.
    page->ReStartRequest();
    settle();
    // The connection is still marked as missing here, so the retry did not look at it again.
    ASSERT_TRUE(page->webView());
    EXPECT_FALSE(page->errorView);
    EXPECT_TRUE(kqtest::containsTextPart(page->view(), "如何观看直播"));
}

TEST_F(SettingsPagesTest, TheShippedHelpAddressIsOneTheNetworkLayerLoadsAndTheSettingTakesAnyAddress) {
    Settings::shared().set("share.mobileSite", Json());  // the shipped default
    const std::string shipped = KQHelperViewController::helpUrl();
    EXPECT_EQ(shipped.rfind("https://", 0), 0u) << shipped;
    // checkLoadable() gives back a problem when there is one, so a false result means the address
    // can be loaded.
    EXPECT_FALSE(checkLoadable(shipped)) << shipped;
    // A slash at the end of the setting must not be doubled when the help path is added.
    Settings::shared().set("share.mobileSite", "http://m.test.example/");
    EXPECT_EQ(KQHelperViewController::helpUrl(), "http://m.test.example/help");
}

TEST_F(SettingsPagesTest, AFailedLoadCoversThePageAndARetryUncoversIt) {
    loader->fail("http://m.test.example/help", kURLErrorTimedOut);
    auto page = open(KQHelperViewController::init());
    // Unlike the offline case, the load was tried, so the web view exists and the tip lies over
    // it.
    ASSERT_TRUE(page->webView());
    EXPECT_TRUE(containsText(page->view(), KQHelperViewController::kPoorNetworkTip));
    forget();
    answerHelp("<html><body>常见问题</body></html>");
    // Kept to show that a retry builds a new web view and takes the old one out of the page,
    // instead of loading again in the same one.
    auto first = page->webView();
    page->ReStartRequest();
    settle();
    EXPECT_NE(page->webView(), first);
    EXPECT_FALSE(first->superview());
    EXPECT_FALSE(page->errorView);
}

TEST_F(SettingsPagesTest, TheHelpPageSendsTheApplicationsAgentOnceSuffixed) {
    answerHelp("<html><body>常见问题</body></html>");
    const std::string expected = std::string(WebView::kSystemUserAgent) + " KelvoApp/2.3.0";
    // The second opening finds the agent already suffixed by the first. If the page added to
    // whatever it found, the suffix would appear twice.
    for (int opening = 0; opening < 2; ++opening) {
        open(KQHelperViewController::init());
        EXPECT_EQ(UserDefaults::standard().string("UserAgent"), expected);
    }
    // Registered, not stored.
    EXPECT_FALSE(UserDefaults::standard().has("UserAgent"));
    auto requests = loader->requestsTo("http://m.test.example/help");
    ASSERT_EQ(requests.size(), 2u);
    // Both openings must have sent the suffixed agent in the request itself, not just registered
    // it.
    for (const auto& r : requests) {
        std::string agent;
        for (const auto& [name, value] : r.headers)
            if (name == "User-Agent") agent = value;
        EXPECT_EQ(agent, expected);
    }
}

}  // namespace

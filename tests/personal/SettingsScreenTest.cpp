// The settings screen: its rows, the mobile-data switch with its
// confirmation, the rows that open pages, and logout.

#include <gtest/gtest.h>

#include "foundation/KQUtility.h"
#include "personal/KQAboutUsViewController.h"
#include "personal/KQFeedbackViewController.h"
#include "personal/KQHelperViewController.h"
#include "personal/KQSetViewController.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/StoreProduct.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "tests/personal/SettingsFixture.h"

using namespace platform;
using kqtest::alerts;
using kqtest::containsText;
using kqtest::findView;

namespace {

// Adds to the common screen fixture what the settings cases share: opening a fresh screen, finding
// its switch, reading the stored rule and tapping a row.
class SettingsScreenTest : public personaltest::PersonalScreenTest {
protected:
    std::shared_ptr<KQSetViewController> openSettings() { return open(KQSetViewController::init()); }
    // Looks the switch up by its tag on each call. The cast gives null when the tagged view is
    // absent or is no switch, so check the result before using it.
    static std::shared_ptr<Switch> playbackSwitch(const std::shared_ptr<KQSetViewController>& screen) {
        return std::dynamic_pointer_cast<Switch>(screen->view()->viewWithTag(KQSetViewController::kSwitchTag));
    }
    // Read from the shared defaults on each call, so it tells what is stored at that moment and
    // not what the screen shows.
    static std::string rule() { return UserDefaults::standard().string(KQSetViewController::kNetStateKey); }
    // Taps the middle of a row, as a finger does.
    void tapRow(const std::shared_ptr<KQSetViewController>& screen, int row) {
        // An ASSERT in a helper ends only the helper. With no table or cell the failure is
        // recorded, but the calling test runs on.
        auto table = std::dynamic_pointer_cast<TableView>(findView(screen->view(), "TableView"));
        ASSERT_TRUE(table);
        auto cell = table->cellForRowAtIndexPath(IndexPath(0, row));
        ASSERT_TRUE(cell);
        EXPECT_TRUE(tapView(*cell));
    }
};

TEST_F(SettingsScreenTest, AGuestSeesTheSixRowsAndNoLogout) {
    auto screen = openSettings();
    // The row titles stand in table order, which the indexes given to tapRow depend on: 0 switch,
    // 1 about, 2 version, 3 feedback, 4 rating, 5 help. 2.3.0 is the version shown in row 2.
    for (const char* title : {"允许2G,3G,4G下播放视频", "关于青岚运动馆", "当前版本号", "2.3.0", "用户反馈",
                              "喜欢我们吗？给个评价吧", "帮助", "设置"})
        EXPECT_TRUE(containsText(screen->view(), title)) << title;
    EXPECT_FALSE(containsText(screen->view(), "退出登录"));
    // The first launch stored the Wi-Fi rule (or nothing): the switch shows off.
    ASSERT_TRUE(playbackSwitch(screen));
    EXPECT_FALSE(playbackSwitch(screen)->isOn());

    // The switch row and the version do nothing.
    tapRow(screen, 0);
    tapRow(screen, 2);
    settle();
    // Compared by pointer: the same screen object must still be on top, so a page pushed by either
    // tap would fail here.
    EXPECT_EQ(top(), screen);
}

TEST_F(SettingsScreenTest, RowHeightFollowsTheScreenHeight) {
    struct Case {
        double screenHeight, row, table;
    };
    // Both table heights are six rows plus 10: 6 * 46 + 10 = 286 and 6 * 50 + 10 = 310.
    for (const Case& c : {Case{480, 46, 286}, Case{667, 50, 310}}) {
        // The setting and the window frame get the same height before the screen is opened, so its
        // layout starts from values that agree.
        Settings::shared().set("screen.height", c.screenHeight);
        window->setFrame(Rect(0, 0, 375, c.screenHeight));
        auto screen = openSettings();
        EXPECT_EQ(screen->cellHeight(), c.row) << c.screenHeight;
        EXPECT_EQ(screen->tableview()->frame().height(), c.table) << c.screenHeight;
    }
}

TEST_F(SettingsScreenTest, TheSwitchAsksBeforeAllowingMobileData) {
    struct Case {
        int answer;
        const char* stored;
        bool on;
    };
    // Answer 0 is the cancel button: the Wi-Fi rule stays and the switch falls back to off. Answer
    // 1 is the continue button: the mobile-data rule is stored and the switch stays on.
    for (const Case& c :
         {Case{0, KQSetViewController::kAllowWifi, false}, Case{1, KQSetViewController::kAllowWWAN, true}}) {
        // Set anew in each round, so no round depends on the rule the one before it left.
        UserDefaults::standard().setString(KQSetViewController::kNetStateKey, KQSetViewController::kAllowWifi);
        auto screen = openSettings();
        auto toggle = playbackSwitch(screen);
        // Moves the switch first and then sends the event by hand, which together stand for the
        // user's tap. The screen has to find the new position when the event arrives.
        toggle->setOn(true);
        toggle->sendActionsForControlEvents(ControlEventValueChanged);
        settle();
        // Must hold before alerts()[0] is read. In the second round it also shows that the alert
        // answered in the first has left the list.
        ASSERT_EQ(alerts().size(), 1u);
        EXPECT_EQ(alerts()[0]->message, KQSetViewController::kConfirmText);
        EXPECT_EQ(alerts()[0]->buttonTitleAtIndex(0), "取消");
        EXPECT_EQ(alerts()[0]->buttonTitleAtIndex(1), "继续");
        // Nothing is stored while the question is up; the switch stays on.
        EXPECT_EQ(rule(), KQSetViewController::kAllowWifi);
        EXPECT_TRUE(toggle->isOn());
        alerts()[0]->dismissWithClickedButtonIndex(c.answer, false);
        settle();
        EXPECT_EQ(rule(), c.stored);
        EXPECT_EQ(toggle->isOn(), c.on);
        // Written out at once: a new start reads it back, and a new screen shows it.
        UserDefaults::standard().reload();
        EXPECT_EQ(rule(), c.stored);
        EXPECT_EQ(playbackSwitch(openSettings())->isOn(), c.on);
    }
}

TEST_F(SettingsScreenTest, SwitchingOffStoresTheWifiRuleWithoutAQuestion) {
    UserDefaults::standard().setString(KQSetViewController::kNetStateKey, KQSetViewController::kAllowWWAN);
    auto screen = openSettings();
    auto toggle = playbackSwitch(screen);
    // The screen takes the switch's first position from the stored rule. Were it off already,
    // switching it off below would prove nothing.
    ASSERT_TRUE(toggle->isOn());
    toggle->setOn(false);
    toggle->sendActionsForControlEvents(ControlEventValueChanged);
    settle();
    EXPECT_TRUE(alerts().empty());
    // No alert was there to answer, so the event alone must have changed the rule. Reloading first
    // makes the check read the saved value.
    UserDefaults::standard().reload();
    EXPECT_EQ(rule(), KQSetViewController::kAllowWifi);
}

TEST_F(SettingsScreenTest, RowsOpenTheirPagesAndTheStore) {
    auto screen = openSettings();
    tapRow(screen, 1);
    advance(0.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<KQAboutUsViewController>(top()));
    // Goes back without animation, so that the next tap lands on the settings screen and not on
    // the page just opened.
    stack->popToViewController(screen.get(), false);
    tapRow(screen, 3);
    advance(0.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<KQFeedbackViewController>(top()));
    stack->popToViewController(screen.get(), false);
    tapRow(screen, 5);
    advance(0.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<KQHelperViewController>(top()));
    stack->popToViewController(screen.get(), false);
    tapRow(screen, 4);
    // Checked first because back() needs at least one element. The rating row comes last as it
    // opens a link and leaves no page to pop.
    ASSERT_FALSE(Application::shared().openedURLs().empty());
    EXPECT_EQ(Application::shared().openedURLs().back(), "itms-apps://" + Settings::shared().string("store.host") +
                                                             "/app/id" + Settings::shared().string("store.appId"));
}

TEST_F(SettingsScreenTest, GiveStarPresentsTheStoreSheetOnlyOnceItsProductLoaded) {
    auto screen = openSettings();
    // A load error leaves the sheet unpresented, with no message.
    Settings::shared().set("store.productLoadError", "无法连接到 App Store");
    screen->giveStar();
    ASSERT_TRUE(screen->storeProduct());
    // Kept so that the failed sheet can still be inspected, and told apart from the new one, after
    // the second giveStar.
    auto failed = screen->storeProduct();
    advance(1);
    EXPECT_EQ(failed->presentingViewController(), nullptr);
    EXPECT_FALSE(failed->isViewLoaded());
    EXPECT_TRUE(alerts().empty());
    // The load was tried with the configured app id, so the missing sheet comes from the error and
    // not from a request that was never made.
    EXPECT_EQ(StoreProductViewController::log().last("loadProduct")["identifier"],
              Settings::shared().string("store.appId"));

    // Loaded: the sheet comes up over the screen, a new one each time.
    Settings::shared().set("store.productLoadError", "");
    screen->giveStar();
    auto sheet = screen->storeProduct();
    EXPECT_NE(sheet, failed);
    EXPECT_EQ(sheet->presentingViewController(), nullptr) << "not before its product has loaded";
    // Loading ends only as time advances. Straight after giveStar the sheet exists but has no
    // presenter; after this step it has one.
    advance(1);
    ASSERT_NE(sheet->presentingViewController(), nullptr);
    EXPECT_TRUE(sheet->isVisible());
    // The screen is cast to its delegate base so that both sides are pointers of the same type.
    EXPECT_EQ(sheet->delegate.lock().get(), static_cast<StoreProductViewControllerDelegate*>(screen.get()));
    EXPECT_TRUE(kqtest::containsTextPart(sheet->view(), Settings::shared().string("store.appId")));
    // Its "完成" dismisses it.
    EXPECT_TRUE(tapView(*sheet->doneButton()));
    advance(1);
    EXPECT_EQ(sheet->presentingViewController(), nullptr);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(top(), screen);
}

TEST_F(SettingsScreenTest, LogoutSendsBothRequestsWithTheOldSessionAndClearsIt) {
    logIn();
    // Read while the session is still there, so the expected request body does not depend on what
    // this gives after logout.
    const std::string alias = KQUtility::uniqueIdForjPush();
    // The service is unreachable: the session ends all the same.
    fail("my/logoutUser", kURLErrorNotConnectedToInternet);
    fail("Push/setAliasAndGroup", kURLErrorNotConnectedToInternet);
    auto screen = openSettings();
    ASSERT_TRUE(screen->logoutButton());
    EXPECT_TRUE(containsText(screen->view(), "退出登录"));
    EXPECT_TRUE(tapView(*screen->logoutButton()));
    advance(0.5);

    // The login flag is optional: both an unset flag and a value other than "1" count as logged
    // out.
    EXPECT_NE(KQUtility::isLogined().value_or(""), "1");
    EXPECT_EQ(KQUtility::userId(), "");
    EXPECT_EQ(KQUtility::token(), "");
    EXPECT_NE(top(), screen);

    auto logoutRequests = requestsTo("my/logoutUser");
    ASSERT_EQ(logoutRequests.size(), 1u);
    // The session is already empty here, yet the request carries the old user id and token. Logout
    // must therefore take both before it clears them.
    EXPECT_EQ(body(logoutRequests[0]), (Json{{"userId", "90001"}, {"token", "SAMPLETOKEN90001"}}));
    auto unbind = requestsTo("Push/setAliasAndGroup");
    ASSERT_EQ(unbind.size(), 1u);
    EXPECT_EQ(body(unbind[0]), (Json{{"appName", "青岚运动馆"},
                                     {"platforms", {"IOS"}},
                                     {"userId", "90001"},
                                     {"alias", alias},
                                     {"bindFlag", "0"}}));
}

// Ending the session behind an open screen splits its two views of it: viewWillAppear refreshes
// isLogin, while the logout button made at load stays on show.
TEST_F(SettingsScreenTest, TheLogoutButtonFollowsTheSessionAtLoadOnly) {
    logIn();
    auto screen = openSettings();
    KQUtility::quitLogin();
    screen->viewWillAppear(false);
    EXPECT_FALSE(screen->isLogin());
    EXPECT_TRUE(containsText(screen->view(), "退出登录"));
}

}  // namespace

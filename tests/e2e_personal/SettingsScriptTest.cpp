// Settings, about, help, feedback and logout in the running application,
// driven by automation scripts against the local service, opened as a user
// opens them: the fourth tab, then its settings button. The logout leaves
// the tab to a guest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/KQUtility.h"
#include "personal/KQMyViewController.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Keyboard.h"
#include "shell/AppDelegate.h"
#include "shell/KQTabBarController.h"
#include "tests/e2e_personal/PersonalAppTest.h"
#include "tests/service/LocalService.h"
#include "tests/support/screens/ScreenTest.h"

using platform::Json;

namespace {

class SettingsScriptTest : public personaltest::PersonalAppTest {
protected:
    void SetUp() override {
        PersonalAppTest::SetUp();
        if (HasFatalFailure()) return;
        platform::Settings::shared().set("share.mobileSite", service->host());
    }
    void TearDown() override {
        PersonalAppTest::TearDown();
        platform::Settings::shared().set("share.mobileSite", Json());
    }
    // The tab of a guest, then the settings.
    void openSettings() {
        start(false);
        ASSERT_TRUE(run("tab", openTab() + "expect \"登录/注册\"\n" + shot("personal-guest")));
        ASSERT_TRUE(run("settings", tapSettings() + "expect \"允许2G,3G,4G下播放视频\" WITHIN 10\n"));
    }
};

TEST_F(SettingsScriptTest, MobileDataSwitchAboutAndHelpOffline) {
    platform::UserDefaults::standard().setString("user_netState_key", "KQ_Allow_Wifi_PlayVideo");
    openSettings();
    ASSERT_TRUE(run("guest", "expect-not \"退出登录\"\n" + shot("settings-guest")));
    // The switch: on asks first; "继续" keeps it on and stores the rule.
    ASSERT_TRUE(run("switch",
                    "tap 342,99\n"
                    "expect \"在2G/3G/4G模式下使用会消耗您的流量，确认要开启吗？\" WITHIN 10\n" +
                        shot("settings-confirm") +
                        "tap \"继续\"\n"
                        "expect-not \"继续\" WITHIN 10\n"));
    platform::UserDefaults::standard().reload();
    EXPECT_EQ(platform::UserDefaults::standard().string("user_netState_key"), "KQ_Allow_WWAN_PlayVideo");

    ASSERT_TRUE(run("about",
                    "tap \"关于青岚运动馆\"\n"
                    "expect \"为每一位热爱运动的人\" WITHIN 10\n" +
                        shot("about") +
                        "drag 187,600 187,150 0.3\n"
                        "expect \"如果您需要青岚运动馆的服务,请联系\" WITHIN 10\n"
                        "wait 0.8\n" +
                        shot("about-contacts") +
                        "key ESCAPE\n"
                        "expect \"帮助\" WITHIN 10\n"));

    // Help without a connection: the poor-network view in place of the page.
    platform::Reachability::forceStatus(0);
    ASSERT_TRUE(run("help",
                    "tap \"帮助\"\n"
                    "expect \"您的手机网络不太顺畅\" WITHIN 10\n" +
                        shot("help-offline")));
    platform::Reachability::forceStatus(2);
    EXPECT_TRUE(service->requestsTo("/help").empty());
}

TEST_F(SettingsScriptTest, FeedbackWithAHiddenCodeIsStoredAndNotSent) {
    openSettings();
    ASSERT_TRUE(run("feedback",
                    "tap \"用户反馈\"\n"
                    "expect \"反馈内容\" WITHIN 10\n"
                    "tap 187,200\n"
                    "type \"orcapilot\"\n"
                    "expect \"还可输入111字\" WITHIN 10\n" +
                        shot("feedback") +
                        "tap \"提交\"\n"
                        "expect \"提交成功，谢谢您的反馈\" WITHIN 10\n"
                        "expect-not \"反馈内容\" WITHIN 10\n"));
    platform::UserDefaults::standard().reload();
    EXPECT_EQ(platform::UserDefaults::standard().string("orcapilot"), "orcapilot");
    EXPECT_TRUE(KQUtility::kelvoTest());
    EXPECT_TRUE(service->requestsTo("/api/CustomerService/addFeedback").empty());

    // Ordinary feedback goes to the service.
    ASSERT_TRUE(run("send",
                    "tap \"用户反馈\"\n"
                    "expect \"反馈内容\" WITHIN 10\n"
                    "tap 187,200\n"
                    "type \"回放很流畅\"\n"
                    "tap \"提交\"\n"
                    "expect \"提交成功，谢谢您的反馈\" WITHIN 10\n"));
    auto sent = bodies("/api/CustomerService/addFeedback");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["content"], "回放很流畅");
    EXPECT_FALSE(sent[0].contains("qq"));
}

TEST_F(SettingsScriptTest, AFeedbackComposedInChineseIsCutAndCountedOnlyOnceCommitted) {
    openSettings();
    std::string typed;
    for (int i = 0; i < 119; ++i) typed += "好";
    ASSERT_TRUE(run("composing",
                    "tap \"用户反馈\"\n"
                    "expect \"反馈内容\" WITHIN 10\n"
                    "tap 187,200\n"
                    "type \"" +
                        typed +
                        "\"\n"
                        "expect \"还可输入1字\" WITHIN 10\n"
                        // A pinyin composition past the 120 units: not cut, not counted.
                        "compose \"球队\"\n"
                        "expect \"好好球队\"\n"
                        "expect \"还可输入1字\"\n" +
                        shot("feedback-composing") +
                        "commit\n"
                        "expect \"还可输入0字\" WITHIN 10\n"
                        "expect-not \"好球队\"\n"
                        "expect \"好好球\"\n" +
                        shot("feedback-committed") +
                        "tap \"提交\"\n"
                        "expect \"提交成功，谢谢您的反馈\" WITHIN 10\n"));
    auto sent = bodies("/api/CustomerService/addFeedback");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["content"], typed + "球");
}

// The frame, in the window, of the first visible view of a dump that shows
// `text` (none: an empty rectangle).
platform::Rect shownFrame(const Json& node, const std::string& text) {
    if (!node.is_object() || node.value("hidden", false)) return {};
    if (node.value("text", "") == text) {
        const Json& f = node["frame"];
        return {f[0].get<double>(), f[1].get<double>(), f[2].get<double>(), f[3].get<double>()};
    }
    for (const char* key : {"windows", "children"}) {
        if (!node.contains(key)) continue;
        for (const Json& child : node[key])
            if (platform::Rect r = shownFrame(child, text); r.width() > 0) return r;
    }
    return {};
}

// After the message, a tap on the QQ field: the keyboard stays up, the
// form moves up for the field, so "提交" stands above the keyboard, and the
// panel names the number pad, which takes the digits only.
TEST_F(SettingsScriptTest, TheFeedbackFormLiftsForTheQQFieldAfterTheMessage) {
    openSettings();
    const std::string dump = artefacts + "/feedback-qq.json";
    ASSERT_TRUE(run("feedback",
                    "tap \"用户反馈\"\n"
                    "expect \"反馈内容\" WITHIN 10\n"
                    "tap 187,200\n"
                    "type \"画面很清楚\"\n"
                    "expect \"还可输入115字\" WITHIN 10\n"
                    "expect \"Enter 完成\"\n"
                    "wait 0.5\n" +
                        shot("feedback-message") +
                        // The QQ field, where it stands while the message is edited.
                        "tap 230,317\n"
                        "type \"abc12345\"\n"
                        "expect \"⌨ 数字键盘：请用电脑键盘输入数字\"\n"
                        "expect-not \"Enter 完成\"\n"
                        "expect \"12345\"\n"
                        "expect-not \"abc\"\n"
                        "wait 0.5\n" +
                        shot("feedback-qq") + "dump " + dump + "\n"));
    auto tree = platform::jsonParse(platform::readFile(dump).value_or(""));
    ASSERT_TRUE(tree);
    const platform::Rect commit = shownFrame(*tree, "提交");
    const platform::Rect keyboard = shownFrame(*tree, "⌨ 数字键盘：请用电脑键盘输入数字");
    ASSERT_GT(commit.width(), 0);
    ASSERT_GT(keyboard.width(), 0) << "the panel names the number pad";
    EXPECT_LE(commit.maxY(), platform::Keyboard::frame().y()) << "提交 above the keyboard";

    ASSERT_TRUE(run("send",
                    "tap \"提交\"\n"
                    "expect \"提交成功，谢谢您的反馈\" WITHIN 10\n"));
    auto sent = bodies("/api/CustomerService/addFeedback");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["content"], "画面很清楚");
    EXPECT_EQ(sent[0]["qq"], "12345");
}

TEST_F(SettingsScriptTest, LogoutSendsBothRequestsAndLeavesAGuestTab) {
    start(true);
    const std::string alias = KQUtility::uniqueIdForjPush();
    ASSERT_TRUE(run("tab", openTab() +
                               "expect \"球迷小王\" WITHIN 10\n"
                               "expect \"我的战绩\" WITHIN 10\n"
                               "wait 1\n" +
                               shot("personal-user")));
    ASSERT_TRUE(run("logout", tapSettings() + "expect \"退出登录\" WITHIN 10\n" + shot("settings-user") +
                                  "tap \"退出登录\"\n"
                                  "expect \"登录/注册\" WITHIN 10\n"
                                  "expect-not \"退出登录\" WITHIN 10\n"
                                  "wait 1\n" +
                                  shot("personal-after-logout")));
    EXPECT_NE(KQUtility::isLogined().value_or(""), "1");
    auto logout = bodies("/api/my/logoutUser");
    ASSERT_EQ(logout.size(), 1u);
    EXPECT_EQ(logout[0], (Json{{"userId", "90001"}, {"token", "SAMPLETOKEN90001"}}));
    // The start-up bound the alias; the logout unbinds it once.
    std::vector<Json> unbind;
    for (const auto& b : bodies("/api/Push/setAliasAndGroup"))
        if (b["bindFlag"] != "1") unbind.push_back(b);
    ASSERT_EQ(unbind.size(), 1u);
    EXPECT_EQ(unbind[0]["bindFlag"], "0");
    EXPECT_EQ(unbind[0]["alias"], alias);
    EXPECT_EQ(unbind[0]["userId"], "90001");

    // Back on the tab, rebuilt for a guest: the guest header and panel, no
    // record table, no name.
    auto tab = myTab();
    ASSERT_TRUE(tab);
    // The settings left the stack: the tabs are on top again.
    EXPECT_EQ(topScreen(), std::static_pointer_cast<platform::ViewController>(AppDelegate::shared()->tabBarController));
    ASSERT_TRUE(tab->topImageView() && tab->topImageView()->superview());
    EXPECT_TRUE(kqtest::containsText(tab->view(), "登录/注册"));
    EXPECT_FALSE(kqtest::containsText(tab->view(), "球迷小王"));
    EXPECT_FALSE(tab->userTableView());
    ASSERT_TRUE(tab->buttonsBGView() && tab->buttonsBGView()->superview());
    EXPECT_TRUE(kqtest::containsText(tab->view(), "我的战绩"));
}

}  // namespace

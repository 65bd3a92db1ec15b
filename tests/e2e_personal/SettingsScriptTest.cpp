// Settings, about, help, feedback and logout in the running application,
// driven by automation scripts against the local service (headless host,
// real clock, network loader). A test host stands where the personal tab
// opens the settings: a screen whose "设置" button pushes them and that
// says whether a user is logged in each time it comes into view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/KQUtility.h"
#include "personal/KQPersonalScreens.h"
#include "personal/KQSetViewController.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/KQShellScreens.h"
#include "tests/e2e_personal/SettingsHost.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;

namespace {

class SettingsScriptTest : public kqtest::HostedAppTest {
protected:
    SettingsScriptTest() : HostedAppTest("personal") {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        platform::Settings::shared().set("share.mobileSite", service->host());
        personal::registerScreens();
    }
    void start() { window = personaltest::showHost(); }

    void TearDown() override {
        RunLoop::main().runUntil([] { return false; }, 0.5);
        window.reset();
        HostedAppTest::TearDown();
        KQShellScreens::reset();
        for (const char* key : {"api.base", "log.base", "share.mobileSite"}) platform::Settings::shared().set(key, Json());
    }

    std::vector<Json> bodies(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& r : service->requestsTo(path)) {
            auto e = platform::jsonParse(r.body);
            out.push_back(e && e->contains("body") ? (*e)["body"] : Json());
        }
        return out;
    }

    std::shared_ptr<platform::Window> window;
};

TEST_F(SettingsScriptTest, MobileDataSwitchAboutAndHelpOffline) {
    platform::UserDefaults::standard().setString("user_netState_key", "KQ_Allow_Wifi_PlayVideo");
    start();
    ASSERT_TRUE(run("open", "tap \"设置\"\n"
                            "expect \"允许2G,3G,4G下播放视频\" WITHIN 5\n"
                            "expect-not \"退出登录\"\n"
                            "wait 0.6\n" +
                                shot("settings-guest")));
    // The switch: on asks first; "继续" keeps it on and stores the rule.
    ASSERT_TRUE(run("switch", "tap 342,99\n"
                              "expect \"在2G/3G/4G模式下使用会消耗您的流量，确认要开启吗？\" WITHIN 3\n" +
                                  shot("settings-confirm") +
                                  "tap \"继续\"\n"
                                  "expect-not \"继续\" WITHIN 3\n"));
    platform::UserDefaults::standard().reload();
    EXPECT_EQ(platform::UserDefaults::standard().string("user_netState_key"), "KQ_Allow_WWAN_PlayVideo");

    ASSERT_TRUE(run("about", "tap \"关于青岚运动馆\"\n"
                             "expect \"为每一位热爱运动的人\" WITHIN 5\n"
                             "wait 0.6\n" +
                                 shot("about") +
                                 "drag 187,600 187,150 0.3\n"
                                 "expect \"如果您需要青岚运动馆的服务,请联系\" WITHIN 3\n"
                                 "wait 0.8\n" +
                                 shot("about-contacts") +
                                 "key ESCAPE\n"
                                 "expect \"帮助\" WITHIN 5\n"
                                 "wait 0.6\n"));

    // Help without a connection: the poor-network view in place of the page.
    platform::Reachability::forceStatus(0);
    ASSERT_TRUE(run("help", "tap \"帮助\"\n"
                            "expect \"您的手机网络不太顺畅\" WITHIN 5\n"
                            "wait 0.6\n" +
                                shot("help-offline")));
    platform::Reachability::forceStatus(2);
    EXPECT_TRUE(service->requestsTo("/help").empty());
}

TEST_F(SettingsScriptTest, FeedbackWithAHiddenCodeIsStoredAndNotSent) {
    start();
    ASSERT_TRUE(run("feedback", "tap \"设置\"\n"
                                "expect \"用户反馈\" WITHIN 5\n"
                                "wait 0.6\n"
                                "tap \"用户反馈\"\n"
                                "expect \"反馈内容\" WITHIN 5\n"
                                "wait 0.6\n"
                                "tap 187,200\n"
                                "type \"orcapilot\"\n"
                                "expect \"还可输入111字\" WITHIN 2\n" +
                                    shot("feedback") +
                                    "tap \"提交\"\n"
                                    "expect \"提交成功，谢谢您的反馈\" WITHIN 3\n"
                                    "expect-not \"反馈内容\" WITHIN 6\n"));
    platform::UserDefaults::standard().reload();
    EXPECT_EQ(platform::UserDefaults::standard().string("orcapilot"), "orcapilot");
    EXPECT_TRUE(KQUtility::kelvoTest());
    EXPECT_TRUE(service->requestsTo("/api/CustomerService/addFeedback").empty());

    // Ordinary feedback goes to the service.
    ASSERT_TRUE(run("send", "tap \"用户反馈\"\n"
                            "expect \"反馈内容\" WITHIN 5\n"
                            "wait 0.6\n"
                            "tap 187,200\n"
                            "type \"回放很流畅\"\n"
                            "tap \"提交\"\n"
                            "expect \"提交成功，谢谢您的反馈\" WITHIN 5\n"));
    auto sent = bodies("/api/CustomerService/addFeedback");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["content"], "回放很流畅");
    EXPECT_FALSE(sent[0].contains("qq"));
}

TEST_F(SettingsScriptTest, LogoutSendsBothRequestsAndLeavesAGuest) {
    personaltest::logInSampleUser();
    start();
    const std::string alias = KQUtility::uniqueIdForjPush();
    ASSERT_TRUE(run("logout", "expect \"已登录\" WITHIN 3\n"
                              "tap \"设置\"\n"
                              "expect \"退出登录\" WITHIN 5\n"
                              "wait 0.6\n" +
                                  shot("settings-user") +
                                  "tap \"退出登录\"\n"
                                  "expect \"游客\" WITHIN 5\n"
                                  "wait 1\n"));
    EXPECT_NE(KQUtility::isLogined().value_or(""), "1");
    auto logout = bodies("/api/my/logoutUser");
    ASSERT_EQ(logout.size(), 1u);
    EXPECT_EQ(logout[0], (Json{{"userId", "90001"}, {"token", "SAMPLETOKEN90001"}}));
    auto unbind = bodies("/api/Push/setAliasAndGroup");
    ASSERT_EQ(unbind.size(), 1u);
    EXPECT_EQ(unbind[0]["bindFlag"], "0");
    EXPECT_EQ(unbind[0]["alias"], alias);
    EXPECT_EQ(unbind[0]["userId"], "90001");
}

}  // namespace

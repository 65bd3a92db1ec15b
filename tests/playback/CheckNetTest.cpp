// The network gate over every network status, mobile-data rule and refusal
// text: what it shows and how often the screen's handler runs.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "tests/support/TestSupport.h"

namespace {

// Puts the network gate through three forced network statuses, three stored rules and three texts,
// judging it by the visible alerts and a count of handler runs. Status and rule are set before the
// gate is built, because it acts on them during construction. Status 2 runs the handler at once,
// status 0 gives a notice, and status 1 either refuses or asks, depending on the rule. Forced
// status and alerts outlive a gate, so teardown clears both.
struct CheckNetTest : ::testing::Test {
    void SetUp() override { kqtest::resetState(); }
    void TearDown() override {
        closeAlerts();
        platform::Reachability::forceStatus(std::nullopt);
    }
    // Button 0 is the one expected to leave the handler unrun, so this cleanup does not call a
    // lambda whose captured locals are gone.
    static void closeAlerts() {
        for (auto& a : platform::AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
    }
};

}  // namespace

TEST_F(CheckNetTest, EveryStatusRuleAndText) {
    const std::string play = KQCheckNetForMediaPlay::kPlayRefusal;
    const std::string cache = KQCheckNetForMediaPlay::kCacheRefusal;
    const std::string other = "别的提示";
    const std::string confirm = "现在没有WIFI，再看要花费流量\n我是土豪，继续播放";
    // Rule "" means nothing stored.
    const std::string rules[] = {"KQ_Allow_Wifi_PlayVideo", "KQ_Allow_WWAN_PlayVideo", ""};
    const std::string texts[] = {play, cache, other};
    for (int status : {0, 1, 2}) {
        for (const auto& rule : rules) {
            for (const auto& text : texts) {
                SCOPED_TRACE("status " + std::to_string(status) + " rule '" + rule + "' text " + text);
                platform::Reachability::forceStatus(status);
                auto& defaults = platform::UserDefaults::standard();
                // The previous pass left its rule in the defaults, so the empty case has to remove
                // the key.
                if (rule.empty()) defaults.remove("user_netState_key");
                else defaults.setString("user_netState_key", rule);

                int runs = 0;
                bool ranInside = false;
                std::shared_ptr<KQCheckNetForMediaPlay> gate;
                // The gate is declared first and assigned here so that the handler can capture it:
                // while initWith is still running, the pointer is null, which is how ranInside
                // detects a synchronous call.
                gate = KQCheckNetForMediaPlay::initWith(
                    [&] {
                        ++runs;
                        ranInside = !gate;
                    },
                    text);
                auto alerts = platform::AlertView::visibleAlerts();

                // Status 2 ignores rule and text alike.
                if (status == 2) {
                    EXPECT_EQ(runs, 1);
                    EXPECT_TRUE(ranInside);
                    EXPECT_TRUE(alerts.empty());
                    EXPECT_FALSE(gate->alert);
                    continue;
                }
                ASSERT_EQ(alerts.size(), 1u);
                auto alert = alerts[0];
                // Having no network outranks the rule: the notice is the same for all three, and
                // the caller's text does not appear.
                if (status == 0) {
                    EXPECT_EQ(alert->title, "");
                    EXPECT_EQ(alert->message, "当前没有网络");
                    EXPECT_EQ(alert->numberOfButtons(), 1);
                    EXPECT_EQ(alert->buttonTitleAtIndex(0), "知道了");
                } else if (rule == "KQ_Allow_Wifi_PlayVideo") {
                    EXPECT_EQ(alert->title, "");
                    EXPECT_EQ(alert->message, text);
                    EXPECT_EQ(alert->numberOfButtons(), 1);
                } else {
                    // Reached with status 1 and either the WWAN rule or nothing stored, so a
                    // missing rule also means asking.
                    EXPECT_EQ(alert, gate->alert);
                    EXPECT_EQ(alert->title, text == play ? "是否观看" : text == cache ? "是否缓存" : "继续");
                    EXPECT_EQ(alert->message, confirm);
                    EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
                    EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
                    EXPECT_EQ(runs, 0);
                    // Confirming runs the handler once, after gate was assigned, so ranInside
                    // turns false.
                    alert->dismissWithClickedButtonIndex(1, false);
                    EXPECT_EQ(runs, 1);
                    EXPECT_FALSE(ranInside);
                    continue;
                }
                // Closes either one-button alert, which also keeps the next pass's count at one.
                alert->dismissWithClickedButtonIndex(0, false);
                EXPECT_EQ(runs, 0);
            }
        }
    }
}

TEST_F(CheckNetTest, CancelRunsNothingAndAGateWithoutHandlerIsHarmless) {
    platform::Reachability::forceStatus(1);
    platform::UserDefaults::standard().setString("user_netState_key", "KQ_Allow_WWAN_PlayVideo");
    int runs = 0;
    auto gate = KQCheckNetForMediaPlay::initWith([&] { ++runs; });
    ASSERT_TRUE(gate->alert);
    gate->alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());

    auto bare = KQCheckNetForMediaPlay::initWith(nullptr);
    ASSERT_TRUE(bare->alert);
    bare->alert->dismissWithClickedButtonIndex(1, false);  // "确定" with nothing to run
    // Status 2 takes the direct path, where a null handler must be skipped as well.
    platform::Reachability::forceStatus(2);
    KQCheckNetForMediaPlay::initWith(nullptr);
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
}

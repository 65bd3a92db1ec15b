// The profile screen in the running application, driven by automation
// scripts against the local service (headless host, real clock, network
// loader). Until the personal tab opens it, a test host stands where the
// tab will be: a screen with a "我的资料" button that pushes the profile
// from its slot. The user is logged in as the sample user.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/KQAccountScreens.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/KQShellScreens.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;

namespace {

// Where the personal tab will be: its button pushes the profile.
class TestHost : public platform::ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(platform::Color::white());
        auto open = std::make_shared<platform::Button>(platform::Rect(100, 300, 175, 44));
        open->setTitle("我的资料");
        open->setTitleColor(platform::Color::black());
        open->addTarget(this, [this](platform::Control*, unsigned) {
            if (auto* stack = navigationController()) stack->pushViewController(KQShellScreens::myInfo()(), true);
        }, platform::ControlEventTouchUpInside);
        view()->addSubview(open);
    }
};

class ProfileScriptTest : public kqtest::HostedAppTest {
protected:
    ProfileScriptTest() : HostedAppTest("account") {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        KQUtility::setToken("SAMPLETOKEN90001");
        KQUtility::setUseId("90001");
        KQUtility::setLogined("1");
        KQUtility::setUserInfo({{"userId", "90001"}, {"alias", "旧的昵称"}, {"sex", "1"}, {"birthday", ""}});
        account::registerScreens();
        window = std::make_shared<platform::Window>();
        auto navigation = std::make_shared<platform::NavigationController>(std::make_shared<TestHost>());
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    void TearDown() override {
        RunLoop::main().runUntil([] { return false; }, 0.5);
        window.reset();
        HostedAppTest::TearDown();
        KQShellScreens::reset();
        for (const char* key : {"api.base", "log.base"}) platform::Settings::shared().set(key, Json());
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

TEST_F(ProfileScriptTest, RefreshBirthdayAndNickname) {
    // Opened: the record comes again from the service.
    ASSERT_TRUE(run("open", "tap \"我的资料\"\n"
                            "expect \"个人资料\" WITHIN 5\n"
                            "expect \"球迷小王\" WITHIN 5\n"
                            "expect \"13800000000\"\n"
                            "wait 0.6\n" +
                                shot("profile")));
    EXPECT_EQ(KQUtility::userInfo()["alias"], "球迷小王");

    // The birthday overlay confirmed as it opens: the stored day goes back.
    ASSERT_TRUE(run("birthday", "tap \"生日\"\n"
                                "expect \"完成\" WITHIN 3\n"
                                "wait 0.7\n" +
                                    shot("profile-birthday") +
                                    "tap \"完成\"\n"
                                    "wait 1\n"));
    auto updates = bodies("/api/my/updateUserInfo");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]["user"]["birthday"], "1995-06-18");
    EXPECT_EQ(updates[0]["user"]["alias"], "球迷小王");

    // The nickname on the one-line input, then back on the profile.
    std::string erase;
    for (int i = 0; i < 4; ++i) erase += "key BACKSPACE\n";
    ASSERT_TRUE(run("nickname", "tap \"昵称\"\n"
                                "expect-not \"个人资料\" WITHIN 3\n"
                                "wait 0.6\n" +
                                    erase +
                                    "type \"周末球友\"\n"
                                    "tap \"完成\"\n"
                                    "expect \"个人资料\" WITHIN 5\n"
                                    "expect \"周末球友\" WITHIN 3\n"
                                    "wait 0.6\n" +
                                    shot("profile-nickname")));
    updates = bodies("/api/my/updateUserInfo");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1]["user"]["alias"], "周末球友");
    EXPECT_EQ(KQUtility::userInfo()["alias"], "周末球友");
}

}  // namespace

// The team screens in a headless window against the local service (real
// clock, network loader), opened from a test host standing where the teams
// tab will open them: the management screen of a manager with its invitation
// panel, and the team form creating a team with a random built-in logo, a
// located area and a name typed in a test input, the new id reaching the
// host when the form closes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/kits/LocationKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "players/KQPlayersScreens.h"
#include "shell/KQShellScreens.h"
#include "team_management/KQTeamManagementScreens.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"

using platform::Json;
using platform::RunLoop;

namespace {

// The one-line input screen until it exists: a field and "完成".
class TestInput : public platform::ViewController {
public:
    TestInput(int type, KQShellScreens::AliasSaved saved) : type_(type), saved_(std::move(saved)) {}
    void viewDidLoad() override {
        view()->setBackgroundColor(platform::Color::white());
        field_ = std::make_shared<platform::TextField>(platform::Rect(15, 80, 345, 44));
        view()->addSubview(field_);
        auto done = std::make_shared<platform::Button>(platform::Rect(295, 20, 80, 44));
        done->setTitle("完成");
        done->setTitleColor(platform::Color::black());
        done->addTarget(
            this,
            [this](platform::Control*, unsigned) {
                if (saved_) saved_(type_, field_->text());
                if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
            },
            platform::ControlEventTouchUpInside);
        view()->addSubview(done);
    }
    void viewDidAppear(bool) override { field_->becomeFirstResponder(); }

private:
    int type_;
    KQShellScreens::AliasSaved saved_;
    std::shared_ptr<platform::TextField> field_;
};

// Where the teams tab will open the team screens.
class TestHost : public platform::ViewController {
public:
    void viewDidLoad() override {
        view()->setBackgroundColor(platform::Color::white());
        add("管理球队", 100, [this] {
            auto& maker = KQShellScreens::playerManagement();
            push(maker(*KQTeamProfileModel::initWithDictionary(
                           platform::Json{{"teamId", "201"}, {"teamName", "雷霆"}, {"logoUrl", nullptr}}),
                       false));
        });
        add("创建球队", 200, [this] {
            auto& maker = KQShellScreens::teamForm();
            push(maker(0, KQTeamProfileModel(), [this](const std::string& id) { created->setText("新球队 " + id); }));
        });
        created = std::make_shared<platform::Label>(platform::Rect(20, 300, 300, 30));
        view()->addSubview(created);
    }
    std::shared_ptr<platform::Label> created;

private:
    void add(const std::string& title, double y, std::function<void()> action) {
        auto b = std::make_shared<platform::Button>(platform::Rect(20, y, 200, 44));
        b->setTitle(title);
        b->setTitleColor(platform::Color::black());
        b->addTarget(
            this, [action](platform::Control*, unsigned) { action(); }, platform::ControlEventTouchUpInside);
        view()->addSubview(b);
    }
    void push(const std::shared_ptr<platform::ViewController>& screen) {
        if (auto* stack = navigationController()) stack->pushViewController(screen, true);
    }
};

class TestHostScriptTest : public kqtest::HostedAppTest {
protected:
    TestHostScriptTest() : HostedAppTest("team_management") {}
    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        auto& settings = platform::Settings::shared();
        settings.set("location.servicesEnabled", true);
        settings.set("location.place", Json{{"province", "上海市"}, {"city", "上海市"}, {"district", "浦东新区"}});
        platform::LocationKit::shared().start("test-key");
        KQUtility::setUserInfo(Json{{"userName", "老王"}});
        // The province tree, as the shell's start-up stores it.
        KQUtility::requestAllProCityCountys();
        RunLoop::main().runUntil([] { return !KQUtility::storedProvinces().empty(); }, 5);
        players::registerScreens();
        team_management::registerScreens();
        KQShellScreens::aliasInput() = [](const std::string&, int type, KQShellScreens::AliasSaved saved) {
            return std::make_shared<TestInput>(type, std::move(saved));
        };
        showInNavigation(std::make_shared<TestHost>());
    }
    void TearDown() override {
        RunLoop::main().runFor(0.5);
        navigation.reset();
        window.reset();
        platform::Application::shared().reset();
        KQShellScreens::reset();
        for (const char* key : {"location.servicesEnabled", "location.place"})
            platform::Settings::shared().set(key, Json());
        HostedAppTest::TearDown();
    }
};

TEST_F(TestHostScriptTest, ManagerInvitesThroughThePanel) {
    ASSERT_TRUE(run("invite",
                    "tap \"管理球队\"\n"
                    "expect \"徐伟\" WITHIN 10\n"
                    "expect \"邀请球员\"\n"
                    "tap \"邀请球员\"\n"
                    "expect \"分享到\" WITHIN 10\n" +
                        // The picture waits for the panel's slide up.
                        shot("host-invitation")));
    EXPECT_EQ(service->requestsTo("/api/QueryGameData/getApplyRedDotByTeamId").size(), 1u);
}

TEST_F(TestHostScriptTest, CreateATeamWithALocatedAreaAndARandomLogo) {
    ASSERT_TRUE(run("create",
                    "tap \"创建球队\"\n"
                    "expect \"创建球队\" WITHIN 10\n"
                    "expect \"上海市浦东新区\" WITHIN 10\n"
                    "tap 187,179\n"  // the name row: 64 bar + 90 logo band + 25
                    "expect \"完成\" WITHIN 10\n"
                    "type \"猛龙\"\n"
                    "tap \"完成\"\n"
                    "expect \"猛龙\" WITHIN 10\n"
                    // The brief's box (64 bar + five rows + 49.5): a
                    // tap there takes the keyboard, though a tap on
                    // the form's background ends editing.
                    "tap 187,440\n"
                    "type \"每周六下午训练\"\n"
                    "expect \"还可输入193字\"\n" +
                        shot("host-form-filled") +
                        "tap \"立即创建\"\n"
                        "expect \"创建成功\" WITHIN 10\n"
                        "expect \"新球队 210\" WITHIN 10\n"));
    auto sent = bodies("/api/GameCommand/addTeam");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["teamName"], "猛龙");
    EXPECT_EQ(sent[0]["teamBrief"], "每周六下午训练");
    EXPECT_EQ(sent[0]["countyId"], "310115");
    EXPECT_EQ(sent[0]["proId"], "31");
    EXPECT_TRUE(sent[0].contains("logoUrl"));
    EXPECT_FALSE(sent[0].contains("photoData"));
}

}  // namespace

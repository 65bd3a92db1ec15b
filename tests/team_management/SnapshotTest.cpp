// Pictures of the form, the logo grid, the area wheel, the switcher and the
// management screen, kept under build/artifacts/team_management/.

#include <gtest/gtest.h>

#include "platform/core/Settings.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"
#include "team_management/KQAllPlayerManagementViewController.h"
#include "team_management/KQCreatTeamViewController.h"
#include "team_management/KQSelectTeamLogoViewController.h"
#include "team_management/KQSelectTeamViewController.h"
#include "team_management/KQTeamManagementScreens.h"
#include "tests/team_management/TeamManagementFixture.h"

using namespace platform;

namespace {

class SnapshotTest : public kqtest::TeamManagementTest {
protected:
    void SetUp() override {
        TeamManagementTest::SetUp();
        storeProvinces();
        Settings::shared().set("location.servicesEnabled", false);
        Json logos = Json::array();
        for (int i = 1; i <= 8; ++i) logos.push_back({{"logoUrl", "http://127.0.0.1:9/img/" + std::to_string(i) + ".png"}});
        answer("QueryGameData/getTeamDefaultLogoList", ok({{"logoList", logos}}));
        dir = kqtest::artifactsDir("team_management");
    }
    void TearDown() override {
        Settings::shared().set("location.servicesEnabled", Json());
        TeamManagementTest::TearDown();
    }
    void shoot(const std::string& name) {
        settle();
        window->layoutIfNeeded();
        EXPECT_TRUE(writeScreenPNG(dir + "/" + name + ".png", 1)) << name;
    }
    std::string dir;
};

TEST_F(SnapshotTest, FormLogoGridAndAreaWheel) {
    auto form = KQCreatTeamViewController::initWithOperateType(
        1,
        Json{{"teamId", "42"}, {"teamName", "雷霆"}, {"teamNameBrief", "雷"}, {"teamBrief", "周末在西湖边打球"},
             {"proName", "上海"}, {"proId", "31"}, {"cityName", "上海"}, {"cityId", 310100},
             {"countyName", "浦东新区"}, {"countyId", "310115"}},
        nullptr);
    auto stack = host(form);
    shoot("form-edit");
    form->buttonClicked(KQCreatTeamViewController::AreaRow);
    shoot("area-wheel");
    form->locationPicker->touchesBegan({}, nullptr);
    settle();
    form->buttonClicked(KQCreatTeamViewController::LogoRow);
    form->actionSheetClickedButtonAtIndex(form->logoSheet.get(), 0);
    shoot("logo-grid");
}

TEST_F(SnapshotTest, CreateForm) {
    auto form = KQCreatTeamViewController::initWithOperateType(0, Json(), nullptr);
    host(form);
    shoot("form-create");
}

TEST_F(SnapshotTest, SwitcherAndManagement) {
    team_management::registerScreens();
    auto sheet = KQShellScreens::teamSwitcher()(
        Json::array({Json{{"teamId", "1"}, {"teamName", "雷霆"}}, Json{{"teamId", "2"}, {"teamName", "猛龙"}},
                     Json{{"teamId", "3"}, {"teamName", "火箭"}}}),
        "2", nullptr);
    window->rootViewController()->presentViewController(sheet, false);
    shoot("switcher");
    window->rootViewController()->dismissViewControllerAnimated(false);
    settle();

    answer("QueryGameData/getApplyListByTeamId",
           ok({{"applyList", Json::array({application("90011", "新球员阿杰", "13911110001", 0),
                                          application("90012", "小周", "13911110002", "1")})}}));
    auto screen = KQShellScreens::playerManagement()(Json{{"teamId", "42"}}, true);
    host(screen);
    shoot("management-applications");
}

}  // namespace

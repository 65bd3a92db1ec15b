// Pictures of the form, the logo grid, the area wheel, the switcher and the
// management screen, kept under build/artifacts/team_management/. Each
// picture is checked for what it must show: drawn content (more than a few
// colours), and what an action opens changes the part of the screen where
// it opens.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/Settings.h"
#include "platform/render/Renderer.h"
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
#include "tests/support/Taps.h"

using namespace platform;

namespace {

// The tests measure the pictures with two rough gauges, colours() and changed(), and compare them
// with each other rather than with stored reference pictures. The PNG files that shoot() writes
// are never read back here.
class SnapshotTest : public kqtest::TeamManagementTest {
protected:
    void SetUp() override {
        TeamManagementTest::SetUp();
        storeProvinces();
        // With location services off, no located area can arrive between two pictures and alter
        // the form's area row on its own.
        Settings::shared().set("location.servicesEnabled", false);
        Json logos = Json::array();
        for (int i = 1; i <= 8; ++i)
            logos.push_back({{"logoUrl", "http://127.0.0.1:9/img/" + std::to_string(i) + ".png"}});
        // The answer is installed directly, not through the `answers` map. A call to serve() would
        // clear the loader and put back only what the maps hold, so this logo list would be lost.
        answer("QueryGameData/getTeamDefaultLogoList", ok({{"logoList", logos}}));
        dir = kqtest::artifactsDir("team_management");
    }
    void TearDown() override {
        // The settings are shared beyond this fixture, so the false set in SetUp is overwritten
        // with a null value.
        Settings::shared().set("location.servicesEnabled", Json());
        TeamManagementTest::TearDown();
    }
    // Writes the screen's picture (scale 1) and returns it.
    ImagePtr shoot(const std::string& name) {
        // Pending work runs first because it may still change the views; layout comes after it, so
        // that the picture shows final frames.
        settle();
        window->layoutIfNeeded();
        ImagePtr image = Renderer::snapshotScreen(1);
        // An expectation, not an assertion, so a missing picture is reported and still returned;
        // the && keeps it from being dereferenced. Callers assert on the result before they
        // measure it.
        EXPECT_TRUE(image && writeImagePNG(*image, dir + "/" + name + ".png")) << name;
        return image;
    }
    // The screen's area (points, at scale 1) clipped to the picture.
    static Rect clip(const Image& image, Rect area) {
        return area.intersection(Rect(0, 0, image.pixelWidth(), image.pixelHeight()));
    }
    // How many colours the area holds: a blank area holds one.
    static size_t colours(const Image& image, Rect area) {
        std::set<uint32_t> seen;
        area = clip(image, area);
        // Only every second pixel in each direction is read: a 100 x 100 area gives 50 x 50 = 2500
        // samples. A line one pixel wide can therefore be missed.
        for (int y = static_cast<int>(area.y()); y < static_cast<int>(area.maxY()); y += 2)
            for (int x = static_cast<int>(area.x()); x < static_cast<int>(area.maxX()); x += 2) {
                const Color c = image.pixelColor(x, y);
                // Packs red, green and blue into one 24-bit key and leaves alpha out. Each channel
                // is truncated to a whole level, so pure red becomes 255 << 16 = 16711680, and
                // shades within one level count as the same colour.
                seen.insert(static_cast<uint32_t>(c.r * 255) << 16 | static_cast<uint32_t>(c.g * 255) << 8 |
                            static_cast<uint32_t>(c.b * 255));
            }
        return seen.size();
    }
    // The share of the area's pixels that differ between two pictures.
    static double changed(const Image& a, const Image& b, Rect area) {
        // The area is clipped to `a` alone and `b` is read at the same coordinates, so both
        // pictures must have the same size.
        area = clip(a, area);
        size_t all = 0, differ = 0;
        for (int y = static_cast<int>(area.y()); y < static_cast<int>(area.maxY()); y += 2)
            for (int x = static_cast<int>(area.x()); x < static_cast<int>(area.maxX()); x += 2) {
                const Color p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                ++all;
                // The three channel differences are added before the comparison. Four levels in
                // each channel give 12/255 = 0.047 and are ignored; five in each give 15/255 =
                // 0.059 and count as a change.
                if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.05) ++differ;
            }
        // An empty area gives 0 instead of a division by zero, so a check for "more than" some
        // share fails on it.
        return all ? static_cast<double>(differ) / all : 0;
    }
    Rect screen() const { return window->bounds(); }
    std::string dir;
};

// The picture of the filled form is the baseline for both the wheel and the logo grid, so it has
// to be taken before either opens.
TEST_F(SnapshotTest, FormLogoGridAndAreaWheel) {
    auto form = KQCreatTeamViewController::initWithOperateType(1,
                                                               team(Json{{"teamId", "42"},
                                                                         {"teamName", "雷霆"},
                                                                         {"teamNameBrief", "雷"},
                                                                         {"teamBrief", "周末在西湖边打球"},
                                                                         {"proName", "上海"},
                                                                         {"proId", "31"},
                                                                         {"cityName", "上海"},
                                                                         {"cityId", 310100},
                                                                         {"countyName", "浦东新区"},
                                                                         {"countyId", "310115"}}),
                                                               nullptr);
    auto stack = host(form);
    auto edit = shoot("form-edit");
    ASSERT_TRUE(edit);
    EXPECT_GT(colours(*edit, screen()), 20u) << "the filled form's texts and pictures";
    form->buttonClicked(KQCreatTeamViewController::AreaRow);
    auto wheel = shoot("area-wheel");
    ASSERT_TRUE(wheel && form->locationPicker());
    // The picker's bounds are converted to window coordinates, which match the picture's pixels at
    // scale 1. This has to happen while the picker is open, as its place is read from the live
    // view.
    const Rect picker = form->locationPicker()->convertRect(form->locationPicker()->bounds(), nullptr);
    EXPECT_GT(changed(*edit, *wheel, picker), 0.3) << "the wheel covers the form where it opens";
    EXPECT_GT(colours(*wheel, picker), 4u) << "the wheel's rows";
    ASSERT_TRUE(
        kqtest::tapReaches(*window, Point(187, 100), *form->locationPicker()));  // a finger above the wheel closes it
    // Lets the closing of the wheel finish before the logo row opens its sheet.
    settle();
    form->buttonClicked(KQCreatTeamViewController::LogoRow);
    chooseInSheet("内置队徽");
    auto grid = shoot("logo-grid");
    ASSERT_TRUE(grid);
    EXPECT_GT(changed(*edit, *grid, screen()), 0.3) << "the logo grid replaces the form";
}

TEST_F(SnapshotTest, CreateForm) {
    // An empty profile leaves little more than the rows and titles to draw, so the colour count
    // asked for below is 10 instead of the filled form's 20.
    auto form = KQCreatTeamViewController::initWithOperateType(0, KQTeamProfileModel(), nullptr);
    host(form);
    auto create = shoot("form-create");
    ASSERT_TRUE(create);
    EXPECT_GT(colours(*create, screen()), 10u) << "the empty form's rows and titles";
}

TEST_F(SnapshotTest, SwitcherAndManagement) {
    // Registration comes first because both screens below are fetched through KQShellScreens and
    // not built by class.
    team_management::registerScreens();
    auto sheet = KQShellScreens::teamSwitcher()(
        teams(Json::array({Json{{"teamId", "1"}, {"teamName", "雷霆"}}, Json{{"teamId", "2"}, {"teamName", "猛龙"}},
                           Json{{"teamId", "3"}, {"teamName", "火箭"}}})),
        "2", nullptr);
    settle();
    // The bare screen is the baseline for the switcher; it is taken straight from the renderer, so
    // no file is written for it.
    auto before = Renderer::snapshotScreen(1);
    // Presented without animation, so the picture doesn't catch the sheet halfway to its place.
    window->rootViewController()->presentViewController(sheet, false);
    auto switcher = shoot("switcher");
    ASSERT_TRUE(before && switcher);
    EXPECT_GT(changed(*before, *switcher, screen()), 0.1) << "the switcher over the screen";
    EXPECT_GT(colours(*switcher, screen()), 10u) << "the teams' names";
    window->rootViewController()->dismissViewControllerAnimated(false);
    settle();

    // Installed before the screen is hosted, since host() settles and the screen's request may be
    // answered there. The two applications carry their state once as a number and once as text.
    answer("QueryGameData/getApplyListByTeamId",
           ok({{"applyList", Json::array({application("90011", "新球员阿杰", "13911110001", 0),
                                          application("90012", "小周", "13911110002", "1")})}}));
    auto managementScreen = KQShellScreens::playerManagement()(team(Json{{"teamId", "42"}}), true);
    host(managementScreen);
    auto management = shoot("management-applications");
    ASSERT_TRUE(management);
    // The comparison is with the switcher's picture, so the management screen has to differ from
    // what was last shown, not only from the bare screen.
    EXPECT_GT(changed(*switcher, *management, screen()), 0.3) << "the management screen";
    EXPECT_GT(colours(*management, screen()), 20u) << "the applications' rows";
}

}  // namespace

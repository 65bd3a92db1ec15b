// The venue list in the running application, driven by automation scripts
// against the local service over the network loader (headless host, real
// clock), opened where a user opens it: the discovery tab's "场馆" page,
// whose city button ("杭州") opens the filter sheet. The user is placed in
// Hangzhou, the chosen city.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "discovery/KQDiscoveryScreens.h"
#include "discovery/KQFindViewController.h"
#include "foundation/KQUtility.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/LocationKit.h"
#include "platform/ui/Application.h"
#include "shell/KQShellScreens.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"
#include "venues/KQVenuesScreens.h"

using platform::Json;
using platform::RunLoop;

namespace {

class VenuesScriptTest : public kqtest::HostedAppTest {
protected:
    VenuesScriptTest() : HostedAppTest("venues") {}

    void SetUp() override {
        HostedAppTest::SetUp();
        if (HasFatalFailure()) return;
        auto& settings = platform::Settings::shared();
        settings.set("location.servicesEnabled", true);
        settings.set("location.authorizationStatus", 3);
        settings.set("location.latitude", 30.2741);
        settings.set("location.longitude", 120.1551);
        settings.set("location.place", Json());
        platform::LocationKit::setShared(nullptr);
        platform::LocationKit::shared().start("e2e-key");
        platform::UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
        venues::registerScreens();
        discovery::registerScreens();

        // The cities come as the shell's start-up asks for them.
        KQUtility::requestUsefullCityList();
        ASSERT_TRUE(RunLoop::main().runUntil([] { return KQUtility::cityList().has_value(); }, 10));

        findTab = KQFindViewController::init();
        showInNavigation(findTab);
    }

    void TearDown() override {
        findTab.reset();
        HostedAppTest::TearDown();
        KQShellScreens::reset();
        platform::LocationKit::setShared(nullptr);
        for (const char* key :
             {"location.servicesEnabled", "location.authorizationStatus", "location.latitude", "location.longitude"})
            platform::Settings::shared().set(key, Json());
    }

    std::vector<Json> listRequests() const { return bodies("/api/BaseData/getCityStadiumList"); }

    std::shared_ptr<KQFindViewController> findTab;
};

TEST_F(VenuesScriptTest, NearestVenuesFirstThenPageTwoFiltersAndAnotherCity) {
    // Located in the chosen city: the nearest venues first, with distances.
    ASSERT_TRUE(run("list",
                    "tap \"场馆\"\n"
                    "expect \"星光篮球馆\" WITHIN 10\n"
                    "expect \"0m\"\n"
                    "expect-not \"内部测试场馆\"\n" +
                        shot("venue-list")));
    auto sent = listRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cityId"], 330100);
    EXPECT_EQ(sent[0]["lat"], "30.274100");
    EXPECT_EQ(sent[0]["sportType"], "basketball");

    // Pulling up past the end loads the second page (21 basketball venues).
    std::string pull;
    for (int i = 0; i < 6; ++i) pull += "drag 187,600 187,120 0.2\nwait 0.4\n";
    ASSERT_TRUE(run("page2", pull + "wait 1\n"));
    sent = listRequests();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[1]["pageIndex"], "2");

    // The filter sheet: live venues of 滨江区.
    ASSERT_TRUE(run("filter",
                    "tap \"杭州\"\n"
                    "expect \"支持赛事直播\" WITHIN 10\n"
                    "expect \"滨江区\" WITHIN 10\n" +
                        shot("filter-sheet") +
                        "tap \"滨江区\"\n"
                        "tap \"完成\"\n"
                        "wait 1\n"
                        "expect-not \"支持赛事直播\" WITHIN 10\n" +
                        shot("after-filter") +
                        "expect \"滨江篮球公园\" WITHIN 10\n"
                        "expect-not \"星光篮球馆\"\n"));
    sent = listRequests();
    EXPECT_EQ(sent.back()["countyId"], 330108);
    EXPECT_EQ(sent.back()["pageIndex"], "1");

    // Another city through the picker.
    ASSERT_TRUE(run("city",
                    "tap \"杭州\"\n"
                    "expect \"支持赛事直播\" WITHIN 10\n"
                    "tap 200,154\n"
                    "expect \"城市选择\" WITHIN 10\n"
                    "expect \"热门城市\"\n" +
                        shot("city-picker") +
                        "tap \"深圳\"\n"
                        "expect-not \"城市选择\" WITHIN 10\n" +
                        shot("picked-city") +
                        "expect \"南山区\" WITHIN 10\n"
                        "tap \"完成\"\n"
                        "expect \"南山科技园篮球场\" WITHIN 10\n"
                        "expect-not \"0m\"\n"
                        "wait 0.5\n" +
                        shot("venue-list-shenzhen")));
    sent = listRequests();
    EXPECT_EQ(sent.back()["cityId"], 440300);
    EXPECT_FALSE(sent.back().contains("countyId")) << "picking a city resets the county";
    EXPECT_EQ(platform::UserDefaults::standard().object("user_selectedCityId_key"), 440300);
}

}  // namespace

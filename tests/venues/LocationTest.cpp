// Where the venue list thinks the user is, on the virtual clock with the
// location kit's stand-in: the located city, the one-time switch prompt, the
// 4.0 s time-out, an unsupported city, the 600 s trust of the saved
// position and its single-precision round trip.

#include <memory>

#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/KQStadiumListPage.h"
#include "tests/venues/VenuesTestSupport.h"
#include "rows/venues/KQStadiumCell.h"
#include "venues/KQStadiumViewController.h"

using namespace platform;
using namespace venuestest;

namespace {

// Records the city names the page announces, in order, so a test can tell no announcement from a
// repeated one.
class Discovery : public StadiumDelegate {
public:
    std::vector<std::string> names;
    void updateCityName(const std::string& name) override { names.push_back(name); }
};

class LocationTest : public VenuesTest {
protected:
    void SetUp() override {
        VenuesTest::SetUp();
        loadCities();
        answerCounties(Json::array());
        // The distances lie on both sides of the change of unit: 999 is shown as "999m" and 2500
        // as "2.50km".
        answerVenues(Json::array({venue(1, "999", true), venue(2, "2500")}));
    }
    // The delegate is set before the load, so that a name announced during it is not missed. The
    // clock is not moved here; each test decides how much time the locating gets.
    void openAndLoad() {
        makePage();
        discovery = std::make_shared<Discovery>();
        page->setDelegate(discovery);
        page->loadDataWithReloadLocation();
    }
    static std::shared_ptr<AlertView> prompt() {
        auto alerts = AlertView::visibleAlerts();
        // The newest alert, or null when none is showing.
        return alerts.empty() ? nullptr : alerts.back();
    }
    std::vector<std::string> distances() {
        page->tableView->layoutIfNeeded();
        std::vector<std::string> out;
        for (int row = 0; row < page->tableView->numberOfRowsInSection(0); ++row) {
            auto cell = std::dynamic_pointer_cast<KQStadiumCell>(page->tableView->cellForRowAtIndexPath({0, row}));
            // A row without a cell or a distance label gives an empty text, the same as a row
            // whose label is empty.
            out.push_back(cell && cell->distanceLabel ? cell->distanceLabel->text() : "");
        }
        return out;
    }
    std::shared_ptr<Discovery> discovery;
};

TEST_F(LocationTest, LocatedInTheChosenCityShowsDistancesWithoutPrompt) {
    // 310100 is 上海市, the city that is located next, so there is nothing to ask.
    UserDefaults::standard().setInteger("user_selectedCityId_key", 310100);
    locateAt(31.230416, 121.473701, "上海市");
    openAndLoad();
    EXPECT_TRUE(page->activity) << "the loading indicator while locating";
    advance(0.5);
    EXPECT_FALSE(prompt());
    auto sent = bodies(kList);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cityId"], 310100);
    // The fresh position is sent with all its digits. A saved one comes back in single precision,
    // and this latitude would then end in 5.
    EXPECT_EQ(sent[0]["lat"], "31.230416");
    EXPECT_EQ(sent[0]["lng"], "121.473701");
    EXPECT_TRUE(page->isLocatedCity);
    EXPECT_EQ(distances(), (std::vector<std::string>{"999m", "2.50km"}));
    // Brings the total to 4.5 s, past the 4.0 s time-out.
    advance(4);
    EXPECT_EQ(bodies(kList).size(), 1u) << "the time-out does nothing once the phase is over";
}

TEST_F(LocationTest, AnotherSupportedCityPromptsOnceAndSwitchStoresIt) {
    // The chosen city is 杭州市 while the user is located in 上海市, and both are in the list, which is
    // the case that prompts.
    UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
    locateAt(31.23, 121.47, "上海市");
    openAndLoad();
    advance(0.5);
    auto alert = prompt();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "提示");
    EXPECT_EQ(alert->message, "系统定位您在上海市，是否切换？");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "切换");
    EXPECT_TRUE(bodies(kList).empty()) << "the answer waits for the prompt";
    // Button 1 is the switch. The city changes in every place that keeps it: the list request, the
    // stored id, the delegate, the remembered name and the county request.
    alert->dismissWithClickedButtonIndex(1, false);
    settle();
    auto sent = bodies(kList);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cityId"], 310100);
    EXPECT_EQ(UserDefaults::standard().object("user_selectedCityId_key"), 310100);
    EXPECT_EQ(discovery->names, std::vector<std::string>{"上海市"});
    EXPECT_EQ(page->lastChosenCityName(), "上海市");
    EXPECT_EQ(distances(), (std::vector<std::string>{"999m", "2.50km"}));
    EXPECT_EQ(bodies(kCounties).back()["cityId"], 310100);

    // The phase is over: a reload with a fresh position neither locates nor prompts.
    page->reloadStadiumData();
    // Long enough for both a position and the time-out, so a prompt would have appeared by now.
    // The total of two requests is one for each load.
    advance(5);
    EXPECT_FALSE(prompt());
    EXPECT_EQ(bodies(kList).size(), 2u);
}

TEST_F(LocationTest, CancelKeepsTheChosenCityWithoutDistances) {
    UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
    locateAt(31.23, 121.47, "上海市");
    openAndLoad();
    advance(0.5);
    ASSERT_TRUE(prompt());
    // Button 0 is the cancel. The list is then for a city the user is not in, so the distances are
    // left empty even though the service sends them.
    prompt()->dismissWithClickedButtonIndex(0, false);
    settle();
    auto sent = bodies(kList);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cityId"], 330100);
    EXPECT_FALSE(page->isLocatedCity);
    EXPECT_EQ(distances(), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(discovery->names.empty());
}

TEST_F(LocationTest, NoFixWithinFourSecondsLoadsTheChosenCityWithTheSavedPosition) {
    UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
    KQStadiumViewController::saveLocationWithLat("30.274100", "120.155100");
    // 700 s is past the 600 s of trust. The old position is no reason to skip locating, but it is
    // still what gets sent when locating brings nothing in time.
    VirtualClock::move(700);  // stale: locate again
    // The position arrives after 5.0 s, one second after the time-out.
    locateAt(31.23, 121.47, "上海市", 5.0);
    openAndLoad();
    // Stops just short of the time-out; the next 0.2 s take the clock to 4.1 s and over it.
    advance(3.9);
    EXPECT_TRUE(bodies(kList).empty());
    advance(0.2);
    auto sent = bodies(kList);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cityId"], 330100);
    // The saved 30.274100 went through single precision, whose nearest value prints as 30.274099.
    EXPECT_EQ(sent[0]["lat"], "30.274099");
    EXPECT_FALSE(page->isLocatedCity);
    // Takes the clock to 6.1 s, past the late position at 5.0 s.
    advance(2);
    EXPECT_FALSE(prompt()) << "the late fix is ignored";
    EXPECT_EQ(bodies(kList).size(), 1u);
}

TEST_F(LocationTest, UnsupportedCityWaitsForTheTimeOutWhileThePhaseIsOpen) {
    UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
    locateAt(36.07, 120.38, "青岛市");
    openAndLoad();
    advance(1);
    // The position is already known, yet no list is requested: an unsupported city neither prompts
    // nor ends the phase, so the time-out at 4.0 s has to load the chosen city.
    EXPECT_TRUE(bodies(kList).empty());
    EXPECT_EQ(page->locationCity(), "青岛市");
    advance(3.1);
    ASSERT_EQ(bodies(kList).size(), 1u);
    EXPECT_EQ(bodies(kList)[0]["cityId"], 330100);
}

TEST_F(LocationTest, UnsupportedCityAfterThePhaseStillLoadsAList) {
    UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
    locateAt(30.27, 120.15, "杭州市");
    openAndLoad();
    // The user is in the chosen city, so this first load ends the phase without a prompt. The rest
    // of the test depends on that.
    advance(5);
    ASSERT_EQ(bodies(kList).size(), 1u);
    ASSERT_TRUE(page->hasAskUserToSwithCity());

    // Ten minutes on the position is stale; the user is now in a city the
    // service does not cover.
    VirtualClock::move(601);
    locateAt(36.07, 120.38, "青岛市");
    page->reloadStadiumData();
    EXPECT_FALSE(page->activity) << "no loading indicator after the phase";
    advance(1);
    auto sent = bodies(kList);
    ASSERT_EQ(sent.size(), 2u);
    // The list stays with the chosen city, but the position sent is the new one in 青岛市.
    EXPECT_EQ(sent[1]["cityId"], 330100);
    EXPECT_EQ(sent[1]["lat"], "36.070000");
    // With the phase over there must be no time-out left that sends a second request for the same
    // load.
    advance(5);
    EXPECT_EQ(bodies(kList).size(), 2u) << "one request per load";
}

TEST_F(LocationTest, SavedPositionIsTrustedForSixHundredSeconds) {
    UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
    locateAt(30.27, 120.15, "杭州市");
    openAndLoad();
    advance(5);
    ASSERT_TRUE(page->hasAskUserToSwithCity());
    // The position is kept in the secure store as text with six decimals, together with the time
    // that its age is measured from.
    const Json saved = UserDefaults::secure().object("locationLatAndLng");
    EXPECT_EQ(saved["loactionLat"], "30.270000");
    EXPECT_EQ(saved["locationLng"], "120.150000");
    EXPECT_TRUE(saved.contains("locationDate"));

    struct Step {
        double wait;
        bool locates;
    };
    // The 5 s already passed count towards the age: 5 + 594 = 599 s, so the first step trusts the
    // position. Its own 5 s and the 2 s of the next step bring the age to about 606 s, and the
    // second step locates again.
    for (const auto& step : {Step{599 - 5, false}, Step{2, true}}) {
        VirtualClock::move(step.wait);
        // The user has moved, so the latitude that is sent shows which position was used: 30.27 is
        // the saved one and 31.23 a new one.
        locateAt(31.23, 121.47, "上海市");
        page->reloadStadiumData();
        advance(5);
        EXPECT_EQ(bodies(kList).back()["lat"], step.locates ? "31.230000" : "30.270000") << step.wait;
    }
}

TEST_F(LocationTest, SecondLoadWhileThePhaseIsOpenLocatesAgain) {
    UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
    locateAt(36.07, 120.38, "青岛市");
    openAndLoad();
    advance(5);  // unsupported: the time-out loaded the chosen city, the phase stays open
    // An unsupported city leaves this flag unset, and it is the flag, not the age of the position,
    // that decides here. The position is just 5 s old.
    ASSERT_FALSE(page->hasAskUserToSwithCity());
    locateAt(31.23, 121.47, "上海市");
    page->reloadStadiumData();
    advance(0.5);
    EXPECT_TRUE(prompt()) << "located again although the position is fresh";
}

TEST_F(LocationTest, LocationOffOrNoNetworkLoadsTheChosenCityAtOnce) {
    UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
    // Saved just now, so it is fresh. It differs from the 杭州市 position offered below, which would
    // be sent if the page located after all.
    KQStadiumViewController::saveLocationWithLat("31.230416", "121.473701");
    struct Case {
        std::string what;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"denied", [] { Settings::shared().set("location.authorizationStatus", 2); }},
        {"services off", [] { Settings::shared().set("location.servicesEnabled", false); }},
        {"no network", [] { Reachability::forceStatus(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        locateAt(30.27, 120.15, "杭州市");
        // Runs after locateAt, so that the setting that prevents locating is the last one made.
        c.arrange();
        loader->clearRequests();
        openAndLoad();
        settle();
        auto sent = bodies(kList);
        ASSERT_EQ(sent.size(), 1u);
        // In single precision 31.230416 becomes about 31.2304153 and prints as 31.230415, while
        // 121.473701 becomes about 121.4737015 and keeps its six decimals.
        EXPECT_EQ(sent[0]["lat"], "31.230415") << "single precision";
        EXPECT_EQ(sent[0]["lng"], "121.473701");
        EXPECT_FALSE(page->isLocatedCity);
        // Puts the network back for the case that follows.
        Reachability::forceStatus(2);
    }
}

// No city chosen yet and a city list that spells the default city with its
// suffix, as the service does: located there or not, the list is that city's.
TEST_F(LocationTest, WithoutAChosenCityTheListsOwnBeijingLoads) {
    loadCities(Json::array({{{"id", 330100}, {"name", "杭州市"}}, {{"id", 110100}, {"name", "北京市"}}}));
    struct Case {
        std::string what;
        bool locate;
        bool located;
    };
    for (const auto& c : {Case{"located in Beijing", true, true}, Case{"location off", false, false}}) {
        SCOPED_TRACE(c.what);
        // The load stores the default city, so the id is removed in each round; otherwise the
        // second case would start with a chosen city.
        UserDefaults::standard().remove("user_selectedCityId_key");
        loader->clearRequests();
        if (c.locate) locateAt(39.9042, 116.4074, "北京市");
        else noLocating();
        openAndLoad();
        advance(0.5);
        EXPECT_FALSE(prompt());
        auto sent = bodies(kList);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["cityId"], 110100);
        EXPECT_EQ(page->cityName(), "北京市") << "the filter sheet's city";
        EXPECT_EQ(page->isLocatedCity, c.located);
        // The default is stored as if it had been chosen, under the id that the city list gives
        // it.
        EXPECT_EQ(UserDefaults::standard().object("user_selectedCityId_key"), 110100);
        EXPECT_EQ(page->lastChosenCityName(), "北京市");
        auto counties = bodies(kCounties);
        ASSERT_EQ(counties.size(), 1u) << "the counties of the city stored";
        EXPECT_EQ(counties[0]["cityId"], 110100);
    }
}

TEST_F(LocationTest, MobileDataLocatesAsWifiDoes) {
    Reachability::forceStatus(1);
    UserDefaults::standard().setInteger("user_selectedCityId_key", 330100);
    locateAt(30.27, 120.15, "杭州市");
    openAndLoad();
    advance(1);
    ASSERT_EQ(bodies(kList).size(), 1u);
    // The located latitude in the request proves that the page did locate and did not just fall
    // back to the chosen city.
    EXPECT_EQ(bodies(kList)[0]["lat"], "30.270000");
    EXPECT_TRUE(page->isLocatedCity);
}

}  // namespace

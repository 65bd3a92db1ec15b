/*
 * Drives the local location kit from request to callback with the clock under the test's control.
 * Settings supply the position, the permission state and the place; a service or geocoder made by
 * the kit gets a listener, and the main run loop is advanced by hand until the answer comes.
 * Settings are shared by the whole process, so the fixture clears them before and after each test.
 * A geocoder takes requests only once its kit has been started with a key, while the location
 * services here work on kits that were not started.
 */
#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/kits/LocationKit.h"
#include "platform/kits/SettingsKeys.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

// Plays the application's part for both services. A search's place and code are pushed together,
// so places[i] and codes[i] belong to the same answer; a search without a result leaves an empty
// optional beside its code.
struct Listener : LocationServiceListener, GeoCodeSearchListener {
    std::vector<LocationCoordinate> fixes;
    std::vector<LocationError> failures;
    std::vector<std::optional<ReverseGeoCodeResult>> places;
    std::vector<int> codes;
    void didUpdateUserLocation(const LocationCoordinate& c) override { fixes.push_back(c); }
    void didFailToLocateUserWithError(const LocationError& e) override { failures.push_back(e); }
    void onGetReverseGeoCodeResult(const std::optional<ReverseGeoCodeResult>& r, int code) override {
        places.push_back(r);
        codes.push_back(code);
    }
};

class LocationKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        Settings::shared().clear();
        kit = std::make_shared<LocalLocationKit>();
        listener = std::make_shared<Listener>();
    }
    void TearDown() override { Settings::shared().clear(); }
    std::shared_ptr<LocalLocationKit> kit;
    std::shared_ptr<Listener> listener;
};

TEST_F(LocationKitTest, StartRecordsTheKeyAndRefusesAnEmptyOne) {
    EXPECT_FALSE(kit->start(""));
    EXPECT_TRUE(kit->start("Kq7mP2xR9tW4vB6nH8jL3sDf"));
    EXPECT_EQ(kit->log().last("start")["key"], "Kq7mP2xR9tW4vB6nH8jL3sDf");
    EXPECT_TRUE(kit->isStarted());
}

TEST_F(LocationKitTest, FixArrivesAfterTheDelayFromTheSettingsPosition) {
    Settings::shared().set(keys::kLocationLatitude, 31.2304);
    Settings::shared().set(keys::kLocationLongitude, 121.4737);
    auto service = kit->makeLocationService();
    service->setDelegate(listener);
    service->startUserLocationService();
    // Nothing may arrive by 0.1 s. The next step brings the clock to 0.3 s in total, so the delay
    // has to end between those two moments.
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(listener->fixes.empty());
    RunLoop::main().advance(0.2);
    ASSERT_EQ(listener->fixes.size(), 1u);
    EXPECT_DOUBLE_EQ(listener->fixes[0].latitude, 31.2304);
    EXPECT_DOUBLE_EQ(listener->fixes[0].longitude, 121.4737);
}

TEST_F(LocationKitTest, StoppedOrDetachedServiceSendsNothing) {
    auto service = kit->makeLocationService();
    service->setDelegate(listener);
    service->startUserLocationService();
    service->stopUserLocationService();
    RunLoop::main().advance(1);
    EXPECT_TRUE(listener->fixes.empty());

    service->startUserLocationService();
    // Detaching after the start shows that a fix already under way is dropped, not sent to the
    // listener that was set when the service started.
    service->setDelegate({});
    RunLoop::main().advance(1);
    EXPECT_TRUE(listener->fixes.empty());
    EXPECT_EQ(kit->log().count("startUserLocationService"), 2u);
    EXPECT_EQ(kit->log().count("stopUserLocationService"), 1u);
}

TEST_F(LocationKitTest, FailsWhenNotAllowedOrNoPositionIsSet) {
    struct Case {
        bool enabled;
        int status;
        bool position;
        int code;
    };
    // Both conditions must hold: status 3 with the services switched off is denied, just as status
    // 2 or 1 is with them switched on.
    const Case cases[] = {
        {false, 3, true, LocationService::kErrorDenied},
        {true, 2, true, LocationService::kErrorDenied},
        {true, 1, true, LocationService::kErrorDenied},
        {true, 4, false, LocationService::kErrorUnknownPosition},
    };
    for (const auto& c : cases) {
        Settings::shared().set(keys::kLocationServicesEnabled, c.enabled);
        Settings::shared().set(keys::kLocationAuthorizationStatus, c.status);
        // A text where a number belongs leaves the kit without a usable position. Only the last
        // case gets that far, since the others are refused for permission first.
        Settings::shared().set(keys::kLocationLatitude, c.position ? Json(30.0) : Json("none"));
        // A new listener for each case, so that the counts below cover this case's callbacks
        // alone.
        listener = std::make_shared<Listener>();
        auto service = kit->makeLocationService();
        service->setDelegate(listener);
        service->startUserLocationService();
        RunLoop::main().advance(1);
        EXPECT_TRUE(listener->fixes.empty());
        ASSERT_EQ(listener->failures.size(), 1u);
        EXPECT_EQ(listener->failures[0].code, c.code);
        EXPECT_EQ(kit->locationServicesEnabled(), c.enabled);
        EXPECT_EQ(static_cast<int>(kit->authorizationStatus()), c.status);
    }
}

TEST_F(LocationKitTest, ReverseGeocodingFromTheTableAndTheSettings) {
    // Without this start reverseGeoCode would return false and the loop would stop at its first
    // case.
    kit->start("k");
    struct Case {
        double lat, lng;
        Json place;
        std::string city;  // "" = no result
    };
    const Case cases[] = {
        {31.22, 121.48, nullptr, "上海市"},
        {39.95, 116.30, nullptr, "北京市"},
        {0, 0, nullptr, ""},
        {0, 0, Json{{"province", "浙江省"}, {"city", "宁波市"}, {"district", "海曙区"}}, "宁波市"},
    };
    for (const auto& c : cases) {
        // A null place lets the kit's own table answer. The last two cases ask for the same point,
        // 0, 0: with null there is no result, with a place set that place is the answer.
        Settings::shared().set(keys::kLocationPlace, c.place);
        listener = std::make_shared<Listener>();
        auto geo = kit->makeGeoCodeSearch();
        geo->setDelegate(listener);
        ASSERT_TRUE(geo->reverseGeoCode({c.lat, c.lng}));
        // The return value above says only that the request was taken; the result comes on the
        // next pass of the run loop.
        RunLoop::main().advance(0);
        ASSERT_EQ(listener->places.size(), 1u);
        if (c.city.empty()) {
            EXPECT_FALSE(listener->places[0]);
            EXPECT_EQ(listener->codes[0], GeoCodeSearch::kErrorNoResult);
        } else {
            ASSERT_TRUE(listener->places[0]);
            EXPECT_EQ(listener->places[0]->addressDetail.city, c.city);
            EXPECT_EQ(listener->codes[0], 0);
        }
    }
    // The loop's last case left a place set, which would answer in front of the list tried next.
    Settings::shared().set(keys::kLocationPlace, nullptr);
    Settings::shared().set(
        keys::kLocationPlaces,
        Json::array({{{"latitude", 1.0}, {"longitude", 1.0}, {"province", "P"}, {"city", "C"}, {"district", "D"}}}));
    // The point is 0.01 degrees from the listed one, so entries match by nearness, not by
    // equality. placeAt is static and answers at once, without a started kit or a run loop pass.
    auto r = LocalLocationKit::placeAt({1.01, 1.0});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->addressDetail.district, "D");
    // The address is province, city and district joined without separators: "P", "C" and "D" give
    // "PCD".
    EXPECT_EQ(r->address, "PCD");
}

TEST_F(LocationKitTest, GeocoderOfAKitNotStartedTakesNoRequest) {
    auto geo = kit->makeGeoCodeSearch();
    geo->setDelegate(listener);
    EXPECT_FALSE(geo->reverseGeoCode({31.2, 121.4}));
    RunLoop::main().advance(1);
    EXPECT_TRUE(listener->places.empty());
}

}  // namespace

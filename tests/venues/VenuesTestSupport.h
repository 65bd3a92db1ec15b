#pragma once
// The screen fixture answering the venue requests (one answer a path, until
// replaced), a host screen in a navigation stack that hosts the venue
// list as the discovery tab does, and makers of venue dictionaries.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/TableURLLoader.h"
#include "tests/support/screens/ScreenTest.h"

class KQStadiumViewController;
namespace platform {
class NavigationController;
}

namespace venuestest {

using kqtest::kApiBase;
constexpr const char* kList = "BaseData/getCityStadiumList";
constexpr const char* kCounties = "BaseData/getCityCountys";

// The sample cities: 杭州市 330100, 上海市 310100, 北京 110100 (spelt as the
// list's default city), 宁波市 330200; hot: 杭州市, 上海市.
platform::Json sampleCities();
platform::Json sampleHotCities();

class VenuesTest : public kqtest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Loads the city lists as the start-up request does.
    void loadCities(const platform::Json& cities = sampleCities(), const platform::Json& hot = sampleHotCities());
    // Location services off: the list loads at once with the saved position.
    void noLocating();
    // The kit's position and the city the geocoder answers.
    void locateAt(double latitude, double longitude, const std::string& city, double fixDelay = 0.2);

    // Each path has one answer, given to every request until replaced.
    void answer(const std::string& path, const platform::Json& envelope, double delay = 0);
    void answer(const std::string& path, const platform::TableURLLoader::Answer& answer);
    // {"code":"0","data":{"stadiumList": venues}}
    void answerVenues(const platform::Json& venues, double delay = 0);
    void answerCounties(const platform::Json& counties);
    void fail(const std::string& path, long code, double delay = 0);
    // The "body" of each request to `path`, in order.
    std::vector<platform::Json> bodies(const std::string& path) const;

    // The host screen in a navigation stack, with the venue page in it; the
    // page's first load is left to the test.
    std::shared_ptr<KQStadiumViewController> makePage();

    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<platform::ViewController> host;
    std::shared_ptr<KQStadiumViewController> page;

private:
    std::map<std::string, platform::TableURLLoader::Answer> answers_;
};

// One venue dictionary.
platform::Json venue(int id, const std::string& distance = "", bool live = false);
// `count` venues with ids from `first`.
platform::Json venues(int count, int first = 1);

using kqtest::containsTextPart;
using kqtest::texts;

}  // namespace venuestest

/*
 * Prepares the surroundings for tests of the venue list: canned replies, a simulated position and
 * a host screen that holds the page. Replies are kept in one table by path, and the helpers for
 * venues, counties, cities and failures all end in the same answer() overload, which refills the
 * loader from that table. A test sets its replies and its position first, then calls makePage()
 * and triggers the load, and afterwards reads what was sent through bodies(). Location values live
 * in shared settings, so TearDown has to clear them for the next test.
 */
#include "tests/venues/VenuesTestSupport.h"

#include "foundation/KQUtility.h"
#include "foundation/KQUtilityState.h"
#include "platform/core/Settings.h"
#include "platform/kits/LocationKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "venues/KQStadiumViewController.h"

using namespace platform;

namespace venuestest {

Json sampleCities() {
    return Json::array({{{"id", 330100}, {"name", "杭州市"}},
                        {{"id", 310100}, {"name", "上海市"}},
                        {{"id", 110100}, {"name", "北京"}},
                        {{"id", 330200}, {"name", "宁波市"}}});
}

Json sampleHotCities() {
    return Json::array({{{"id", 330100}, {"name", "杭州市"}}, {{"id", 310100}, {"name", "上海市"}}});
}

// The base fixture comes first. Dropping the shared location kit makes the next shared() call
// create a new one, so a position from an earlier test cannot leak in.
void VenuesTest::SetUp() {
    ScreenTest::SetUp();
    kqstate::resetAllMemory();
    LocationKit::setShared(nullptr);
    LocationKit::shared().start("test-key");
}

// Open alerts are closed first, then the page is released before its host and the host before the
// navigation stack, all while the base fixture still stands.
void VenuesTest::TearDown() {
    for (const auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    page.reset();
    host.reset();
    navigation.reset();
    ScreenTest::TearDown();
    LocationKit::setShared(nullptr);
    // These settings outlive the fixture. Left in place, they would give the next test this one's
    // position or switched-off services.
    for (const char* key : {"location.servicesEnabled", "location.authorizationStatus", "location.latitude",
                            "location.longitude", "location.place", "location.fixDelay"})
        Settings::shared().set(key, Json());
    kqstate::resetAllMemory();
}

void VenuesTest::loadCities(const Json& cities, const Json& hot) {
    answer("BaseData/getUsefullCityList",
           Json{{"code", "0"}, {"data", {{"versionNo", "1"}, {"allCities", cities}, {"hotCities", hot}}}});
    KQUtility::requestUsefullCityList();
    settle();
    // Forgets the city request, so a test counts only its own. The reply for that path stays in
    // the table.
    loader->clearRequests();
}

void VenuesTest::noLocating() { Settings::shared().set("location.servicesEnabled", false); }

void VenuesTest::locateAt(double latitude, double longitude, const std::string& city, double fixDelay) {
    Settings::shared().set("location.servicesEnabled", true);
    Settings::shared().set("location.authorizationStatus", 3);
    Settings::shared().set("location.latitude", latitude);
    Settings::shared().set("location.longitude", longitude);
    Settings::shared().set("location.fixDelay", fixDelay);
    // An empty city stores a null place, leaving a position without a city name. Otherwise the
    // same name serves as province and city, with an empty district.
    if (city.empty()) Settings::shared().set("location.place", Json());
    else Settings::shared().set("location.place", Json{{"province", city}, {"city", city}, {"district", ""}});
}

void VenuesTest::answer(const std::string& path, const Json& envelope, double delay) {
    TableURLLoader::Answer a;
    a.body = envelope.dump();
    a.delay = delay;
    answer(path, a);
}

// Stores the reply under its path, then clears the loader and registers the whole table again. The
// path's earlier reply is thereby replaced and the other paths keep theirs.
void VenuesTest::answer(const std::string& path, const TableURLLoader::Answer& a) {
    answers_[path] = a;
    loader->clear();
    for (const auto& [p, each] : answers_) loader->answer(std::string(kApiBase) + p, each);
}

void VenuesTest::answerVenues(const Json& list, double delay) {
    answer(kList, Json{{"code", "0"}, {"message", ""}, {"data", {{"stadiumList", list}}}}, delay);
}

void VenuesTest::answerCounties(const Json& counties) { answer(kCounties, Json{{"code", "0"}, {"data", counties}}); }

// Status 0 with an error stands for a request that got no HTTP response at all.
void VenuesTest::fail(const std::string& path, long code, double delay) {
    TableURLLoader::Answer a;
    a.status = 0;
    a.error = URLError{"NSURLErrorDomain", code, "failed"};
    a.delay = delay;
    answer(path, a);
}

std::vector<Json> VenuesTest::bodies(const std::string& path) const {
    std::vector<Json> out;
    for (const auto& r : requestsTo(path)) {
        auto parsed = jsonParse(std::string(r.body.begin(), r.body.end()));
        // A request that cannot be parsed or has no "body" gives null instead of being skipped, so
        // positions in the result still match the order of the requests.
        out.push_back(parsed && parsed->contains("body") ? (*parsed)["body"] : Json());
    }
    return out;
}

// The host is put on screen and settled before the page is created, so the page joins a host that
// is already showing. The child is added first, then its view, and didMoveToParentViewController
// closes the sequence.
std::shared_ptr<KQStadiumViewController> VenuesTest::makePage() {
    host = std::make_shared<ViewController>();
    navigation = std::make_shared<NavigationController>(host);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    settle();
    page = KQStadiumViewController::initWithStadiumDataArray({}, host);
    host->addChildViewController(page);
    host->view()->addSubview(page->view());
    page->didMoveToParentViewController(host.get());
    settle();
    return page;
}

Json venue(int id, const std::string& distance, bool live) {
    Json v = {{"id", std::to_string(id)},
              {"name", "场馆" + std::to_string(id)},
              {"cityName", "杭州市"},
              {"address", "杭州市西湖区文三路 " + std::to_string(id) + " 号"},
              {"images", ""}};
    // Without a distance the key is left out altogether, not sent as empty text.
    if (!distance.empty()) v["distance"] = distance;
    // A live venue lists one ready 直播 business; the others get an empty list.
    v["businessList"] = live ? Json::array({{{"businessType", "直播"}, {"isReady", "1"}}}) : Json::array();
    return v;
}

// For example, venues(3, 21) gives ids "21", "22" and "23", none of them live or with a distance.
Json venues(int count, int first) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(venue(first + i));
    return list;
}

}  // namespace venuestest

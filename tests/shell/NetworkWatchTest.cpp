// The network watch (debounced "checkNet"), the lifecycle notices and the
// upload of visit records on entering the background.

#include "foundation/KQUtility.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "tests/shell/ShellTestSupport.h"

using platform::Json;
using platform::Reachability;
using platform::RunLoop;

namespace shelltest {
namespace {

// Runs the shell's network watch and lifecycle callbacks with forced statuses and a run loop
// advanced by hand, and compares the notices that come out with an expected list. The forced
// statuses are 2 for Wi-Fi, 1 for mobile data and 0 for no network. The visit tests store records
// in the user defaults, start the upload and then check both the request and what is left under
// the key.
class NetworkWatchTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // With the empty name the callback gets notices of other kinds too, so it keeps only the
        // six names below; without the filter, start-up notices would spoil the exact comparisons.
        token_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
            "", nullptr, [this](const platform::Notification& n) {
                static const std::set<std::string> watched = {"checkNet",         "VN_APP_RESIGNACTIVE",
                                                              "insertBackground", "outBackground",
                                                              "VN_GoHome_MSG",    "VN_APP_BECOMEACTIVE"};
                if (!watched.count(n.name)) return;
                std::string entry = n.name;
                // The pointer form of any_cast gives null instead of throwing, so a notice without
                // an int is listed by its bare name and one with a status as "checkNet 2".
                if (auto status = std::any_cast<int>(&n.object)) entry += " " + std::to_string(*status);
                posted.push_back(entry);
            }));
    }
    std::vector<std::string> posted;
    platform::ObserverToken token_;
};

// Nothing has come at 0.19 s, one notice has at 0.21 s, and ten more seconds add none.
TEST_F(NetworkWatchTest, FirstReportIsPostedOnceAfterTheDebounce) {
    app->checkNetWork();
    RunLoop::main().advance(0.19);
    EXPECT_TRUE(posted.empty());
    RunLoop::main().advance(0.02);
    EXPECT_EQ(posted, (std::vector<std::string>{"checkNet 2"}));
    RunLoop::main().advance(10);
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(NetworkWatchTest, ChangesWithinTheDebounceAreMergedAndOnlyANewStatusIsPosted) {
    app->checkNetWork();
    RunLoop::main().advance(0.3);
    // Drops the first report, so the list holds only what the changes below cause.
    posted.clear();
    // Wi-Fi to mobile data and back within 0.2 s: one reading, unchanged.
    Reachability::forceStatus(1);
    RunLoop::main().advance(0.1);
    Reachability::forceStatus(2);
    // The two changes are 0.1 s apart, so the debounce reads the status once, after the second. It
    // finds 2, the value already posted, and stays silent.
    RunLoop::main().advance(0.3);
    EXPECT_TRUE(posted.empty());
    // Mobile data, then none.
    Reachability::forceStatus(1);
    // This wait is longer than the debounce, so status 1 is posted before 0 replaces it; a shorter
    // one would merge the two.
    RunLoop::main().advance(0.3);
    Reachability::forceStatus(0);
    RunLoop::main().advance(0.3);
    EXPECT_EQ(posted, (std::vector<std::string>{"checkNet 1", "checkNet 0"}));
    EXPECT_EQ(app->lastPostedNetworkStatus(), 0);
}

TEST_F(NetworkWatchTest, AFirstStatusOfNoNetworkIsNotPosted) {
    Reachability::forceStatus(0);
    app->checkNetWork();
    RunLoop::main().advance(1);
    EXPECT_TRUE(posted.empty());
}

// Four callbacks give five notices, and their order is part of what observers may rely on.
TEST_F(NetworkWatchTest, LifecycleNoticesInOrder) {
    app->checkNetWork();
    RunLoop::main().advance(0.3);
    posted.clear();
    app->applicationWillResignActive();
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    app->applicationDidBecomeActive();
    EXPECT_EQ(posted, (std::vector<std::string>{"VN_APP_RESIGNACTIVE", "insertBackground", "outBackground",
                                                "VN_GoHome_MSG", "VN_APP_BECOMEACTIVE"}));
    // The watch ran first so that there was a known status, 2, to be remembered across the trip to
    // the background.
    EXPECT_EQ(app->lastAppActiveNetworkStatus(), 2);
}

TEST_F(NetworkWatchTest, OrientationFollowsTheFullScreenSwitch) {
    EXPECT_EQ(app->supportedInterfaceOrientationsForWindow(), 2);
    KQUtility::setShouldOrientationAll(true);
    EXPECT_EQ(app->supportedInterfaceOrientationsForWindow(), 30);
    // The switch is static and would carry over into later tests.
    KQUtility::setShouldOrientationAll(false);
}

class VisitUploadTest : public ShellTest {
protected:
    // The records have no "@version" or "@timestamp"; the upload has to add both to what it sends.
    void store(int count) {
        Json records = Json::array();
        for (int i = 0; i < count; ++i)
            records.push_back({{"recordtype", "game"}, {"appid", "1000000"}, {"dataid", std::to_string(i)}});
        platform::UserDefaults::standard().set("visitStatistics", records);
    }
};

TEST_F(VisitUploadTest, OnWiFiTheRecordsGoOutAndACodeZeroRemovesThem) {
    store(3);
    answer("log/uploadAppLog", R"({"code":"0"})");
    app->applicationDidEnterBackground();
    RunLoop::main().runFor(0);
    auto uploads = requestsTo("log/uploadAppLog");
    ASSERT_EQ(uploads.size(), 1u);
    Json sent = body(uploads[0]);
    EXPECT_EQ(sent["appName"], "visitrecord");
    ASSERT_EQ(sent["logModels"].size(), 3u);
    for (const Json& record : sent["logModels"]) {
        EXPECT_EQ(record["@version"], "1");
        EXPECT_TRUE(record["@timestamp"].is_string());
    }
    // The request was already out after one pass; its answer needs a little more time before the
    // key can be gone.
    RunLoop::main().runFor(0.01);
    EXPECT_FALSE(platform::UserDefaults::standard().has("visitStatistics"));
}

// Two records go out and one is added before the answer at 1 s. On success the sent ones are taken
// away from the list as it is by then, not from the list as it was read.
TEST_F(VisitUploadTest, RecordsAddedDuringTheUploadStayForTheNextOne) {
    store(2);
    answer("log/uploadAppLog", R"({"code":"0"})", 1.0);
    app->uploadVisitStatisticsData();
    // A screen appends a record while the answer is on its way.
    Json now = platform::UserDefaults::standard().object("visitStatistics");
    now.push_back({{"recordtype", "video"}, {"dataid", "late"}});
    platform::UserDefaults::standard().set("visitStatistics", now);
    RunLoop::main().advance(1.1);
    Json left = platform::UserDefaults::standard().object("visitStatistics");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["dataid"], "late");
}

// Three cases share one fixture: on mobile data nothing is sent, on Wi-Fi the code "1" leaves both
// records, and without stored records no request is made.
TEST_F(VisitUploadTest, MobileDataAFailureOrAnotherCodeKeepTheRecords) {
    store(2);
    Reachability::forceStatus(1);
    app->uploadVisitStatisticsData();
    EXPECT_TRUE(requestsTo("uploadAppLog").empty());

    Reachability::forceStatus(2);
    answer("log/uploadAppLog", R"({"code":"1"})");
    app->uploadVisitStatisticsData();
    RunLoop::main().runFor(0.01);
    EXPECT_EQ(platform::UserDefaults::standard().object("visitStatistics").size(), 2u);

    platform::UserDefaults::standard().remove("visitStatistics");
    app->uploadVisitStatisticsData();
    // The one request counted here is that of the code "1" step, so the call with nothing stored
    // added none.
    EXPECT_EQ(requestsTo("uploadAppLog").size(), 1u);
}

}  // namespace
}  // namespace shelltest

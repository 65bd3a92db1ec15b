// The monitoring kit across runs in a temporary data folder: the first-run
// marker and the start record, the upload of 20 pending records (decoded:
// Base64, gzip, JSON), what each collector answer drops or keeps, and the
// queues reloaded by the next run.

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>

#include "foundation/KQUtility.h"
#include "monitoring/DLMonitorPointDataCenter.h"
#include "monitoring/DLMonitorPointManager.h"
#include "monitoring/DLMonitorPointOperation.h"
#include "monitoring/DLMonitorPointUtils.h"
#include "monitoring/MonitoringSetup.h"
#include "platform/core/Base64.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/URLLoader.h"
#include "tests/service/LocalService.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;

namespace {

// Judges the monitoring store, front and upload operation from outside, by the queue files they
// leave on disk and the requests a loopback collector recorded. The fixture gives a test a fresh
// data folder, points the collector setting at the loopback service and clears its recorded
// requests and canned answers. Insertions run on worker threads and answers arrive through the
// main run loop, so settle() has to come between adding records and reading a file or counting
// uploads. Folder, settings and service are shared by the whole process, so TearDown puts the
// folder and settings back. Tests that loop over cases call SetUp and TearDown themselves to
// isolate the cases.
constexpr size_t kAnySize = size_t(1) << 30;

kqservice::LocalService& service() {
    // The static reference starts the service on the first call and hands back the same one
    // afterwards, so requests and answers set in one place are seen everywhere in the process.
    static kqservice::LocalService& s = kqservice::startForProcess({.makeMedia = false});
    return s;
}

std::string gunzip(const std::string& bytes) {
    z_stream stream{};
    // Window bits 15 is zlib's largest window, and the added 16 makes it expect a gzip header and
    // trailer. A body packed as a bare zlib stream would fail here, so the helper also checks the
    // container format.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return "";
    std::string out;
    char buf[16384];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    // Each pass offers an empty 16,384-byte buffer, so 40,000 bytes of output take three passes:
    // 16,384, 16,384 and 7,232. inflate answers Z_OK while there is more to do and Z_STREAM_END at
    // the end. Input cut short ends the loop with an error code, since inflate can make no more
    // progress.
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buf);
        stream.avail_out = sizeof buf;
        rc = inflate(&stream, Z_NO_FLUSH);
        // avail_out is the room left over, so the difference is what this pass produced. The last
        // pass seldom fills the buffer.
        out.append(buf, sizeof buf - stream.avail_out);
    }
    inflateEnd(&stream);
    // Text from a stream that broke off is thrown away, so a damaged packet cannot pass as a short
    // one.
    return rc == Z_STREAM_END ? out : "";
}

// A packet as the collector received it: Base64 text of the gzip of the JSON.
Json decodePacket(const std::string& body) {
    auto compressed = platform::base64Decode(body);
    // Text that is not Base64 becomes a JSON null, which fails the caller's is_object() check.
    if (!compressed) return nullptr;
    std::string json = gunzip(std::string(compressed->begin(), compressed->end()));
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw. An empty
    // text from gunzip ends the same way, so a failure at any of the three steps shows up as "not
    // an object".
    return Json::parse(json, nullptr, false);
}

// SetUp and TearDown must stay repeatable: the tests with case loops call them once per case, on
// top of the pair that gtest runs around the test.
class MonitoringTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        // Each test is a device of its own: a fresh documents folder.
        dataDir_ = kqtest::makeTempDir("monitoring-" + std::to_string(++serial_));
        // Has to be in place before a test makes a front or a store, because a store loads its
        // queue files when it is created.
        platform::Paths::setDataDir(dataDir_);
        platform::Settings::shared().set("monitor.collectorBase", service().host());
        service().clearRequests();
        service().clearAnswers();
    }
    void TearDown() override {
        // Work still under way must end before the folder and the collector setting change, or it
        // would go on against the restored ones.
        settle();
        platform::Settings::shared().set("monitor.collectorBase", nullptr);
        platform::Paths::setDataDir(kqtest::dataDir());
    }
    // Lets the insertions, the upload and its report finish.
    void settle() {
        // The upload's answer comes over the loopback in real time.
        for (int i = 0; i < 4; ++i) {
            // Insertions on the workers finish first, then the main loop gets time to take in what
            // they caused. One round is not enough, because an upload's answer can set off further
            // work, such as dropping the sent records from the files.
            platform::waitGlobalIdle();
            // The condition is never true, so the loop runs until its 0.1 limit instead of
            // stopping early.
            RunLoop::main().runUntil([] { return false; }, 0.1);
        }
    }
    // Returns a snapshot: call it again after a settle() to see later requests.
    std::vector<kqservice::RecordedRequest> uploads() { return service().requestsTo("/_rilo.app"); }
    // Reads the file itself, not a store's memory. A file that is missing or cannot be read gives
    // a JSON null, which has size 0 but is not equal to an empty array, so comparing with
    // Json::array() also proves that the file exists and parses.
    static Json queueFile(int type) {
        auto v = DLMonitorPointUtils::readPropertyList(DLMonitorPointDataCenter::logFilePath(type), kAnySize);
        return v ? *v : Json();
    }
    // A run: a new front, as the first page statistics of a program start make it.
    std::unique_ptr<DLMonitorPointManager> startRun() {
        // The settle after the start call puts the run's start record on disk before the test adds
        // records of its own, so that record counts as the first one pending.
        auto front = std::make_unique<DLMonitorPointManager>();
        front->logWhenFirstTime();
        settle();
        return front;
    }

    std::string dataDir_;
    // Static because gtest builds a new fixture object for each test. A plain member would start
    // from 0 again and give every test the same folder name.
    static inline int serial_ = 0;
};

TEST_F(MonitoringTest, TheFirstRunWritesItsMarkerAndMarksItsStartRecordLaterRunsDoNot) {
    auto first = startRun();
    first->addEventLogsWithType("my_video", nullptr);
    settle();
    auto marker = DLMonitorPointUtils::readPropertyList(DLMonitorPointManager::markerPath(), kAnySize);
    ASSERT_TRUE(marker);
    EXPECT_EQ((*marker)["ALREADY_RUN"], "YES");

    // Queue 0 holds the start records and queue 1 the events. The first run's start record carries
    // the "firstTime" action because no marker existed yet.
    Json terminate = queueFile(0);
    ASSERT_EQ(terminate.size(), 1u);
    EXPECT_EQ(terminate[0]["tag"], 1011);
    EXPECT_EQ(terminate[0]["page"], "startApp");
    EXPECT_EQ(terminate[0]["action"], "firstTime");
    EXPECT_EQ(terminate[0]["session_id"], first->sessionId());
    Json events = queueFile(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["tag"], "my_video");
    // A null body leaves the key out of the record altogether.
    EXPECT_FALSE(events[0].contains("body"));
    // Kinds 2 and 3 are written too, as empty lists.
    EXPECT_EQ(queueFile(2), Json::array());
    EXPECT_EQ(queueFile(3), Json::array());

    RunLoop::main().advance(1);  // a later start
    // The second front works in the same folder as the first. It finds the marker there, so its
    // start record has no action, while the device id stays the same and the session id changes.
    auto second = startRun();
    terminate = queueFile(0);
    ASSERT_EQ(terminate.size(), 2u) << "the second run reloads the first run's record and adds its own";
    EXPECT_FALSE(terminate[1].contains("action"));
    EXPECT_NE(terminate[1]["session_id"], terminate[0]["session_id"]);
    EXPECT_EQ(queueFile(1).size(), 1u);
    EXPECT_EQ(second->deviceId(), first->deviceId());
    EXPECT_EQ(second->deviceId().size(), 40u);
    EXPECT_EQ(second->deviceId().find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(uploads().empty()) << "fewer than 20 records send nothing";
}

TEST_F(MonitoringTest, RecordsKeepTheirBodyOnlyWhenItIsADictionaryWithEntries) {
    // The four inputs are an empty dictionary, a value that is not a dictionary, a dictionary with
    // an entry, and an empty type.
    auto front = startRun();
    front->addEventLogsWithType("a", Json::object());
    front->addEventLogsWithType("b", Json("text"));
    front->addEventLogsWithType("c", Json{{"k", "v"}});
    front->addEventLogsWithType("", nullptr);
    settle();
    Json events = queueFile(1);
    ASSERT_EQ(events.size(), 4u);
    // Counts matches instead of checking positions, because insertions run on worker threads and
    // the order in the file is not fixed.
    int withBody = 0, withoutTag = 0;
    for (const auto& e : events) {
        if (e.contains("body")) {
            ++withBody;
            EXPECT_EQ(e["tag"], "c");
            EXPECT_EQ(e["body"]["k"], "v");
        }
        if (!e.contains("tag")) ++withoutTag;
    }
    EXPECT_EQ(withBody, 1);
    // The record with the empty type is still stored, but without a "tag" key.
    EXPECT_EQ(withoutTag, 1);
}

TEST_F(MonitoringTest, NineteenPendingAndOneMoreUploadAllTwentyInOnePacket) {
    platform::Settings::shared().set("device.locale", "en_US");  // the device's current locale
    auto front = startRun();                                     // the start record: 1 pending
    // The start record and these 18 make 19, one short of the 20 that trigger an upload.
    for (int i = 0; i < 18; ++i) front->addEventLogsWithType("page" + std::to_string(i), nullptr);
    settle();
    EXPECT_TRUE(uploads().empty()) << "19 pending";
    front->addEventLogsWithType("page18", nullptr);
    settle();
    auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/text");
    // rfind with position 0 is a prefix test. The query goes on with a time stamp that differs
    // from run to run, so just the fixed part is compared.
    EXPECT_EQ(sent[0].query.rfind("et=app_log&ts=", 0), 0u) << sent[0].query;
    Json packet = decodePacket(sent[0].body);
    ASSERT_TRUE(packet.is_object()) << "Base64 of gzip of JSON";
    const Json& body = packet["body"];
    // 1 start record and 19 events account for all 20. The empty error list is sent as an empty
    // array, while "apps" is left out.
    EXPECT_EQ(body["terminate"].size(), 1u);
    EXPECT_EQ(body["event"].size(), 19u);
    EXPECT_EQ(body["error"], Json::array());
    EXPECT_FALSE(body.contains("apps"));
    const Json& header = body["header"];
    EXPECT_EQ(header["sdk_version"], "1.1.2");
    EXPECT_EQ(header["device_id"], front->deviceId());
    EXPECT_EQ(header["resolution"], "750*1334");
    EXPECT_EQ(header["language_country"], "English (United States)");
    EXPECT_EQ(header["language"], "en");
    // Settings outlive the test, so the locale is cleared here for the tests that follow.
    platform::Settings::shared().set("device.locale", Json());
    EXPECT_EQ(header["sign"].get<std::string>().size(), 32u);
    EXPECT_FALSE(header.contains("app_key")) << "no key configured";
    // Delivered: the files hold nothing of what was sent.
    EXPECT_EQ(queueFile(0), Json::array());
    EXPECT_EQ(queueFile(1), Json::array());
}

TEST_F(MonitoringTest, EachAnswerDropsOrKeepsWhatWasSent) {
    struct Case {
        int status;
        bool dropped;
    };
    // 502 counts as delivered just like 200, while 500 and 404 keep the records for another try.
    for (const Case c : {Case{200, true}, Case{502, true}, Case{500, false}, Case{404, false}}) {
        SCOPED_TRACE(c.status);
        SetUp();
        // Comes after SetUp, which clears the canned answers.
        service().setAnswer("/_rilo.app", {c.status, "", "text/plain"});
        auto front = startRun();
        for (int i = 0; i < 19; ++i) front->addEventLogsWithType("p", nullptr);
        settle();
        ASSERT_EQ(uploads().size(), 1u);
        // The 20 records are split over two queues, 1 start record and 19 events, so both files
        // are added up.
        const size_t pendingAfter = queueFile(0).size() + queueFile(1).size();
        EXPECT_EQ(pendingAfter, c.dropped ? 0u : 20u);
        // Not delivered: the next record starts a new upload with everything.
        front->addEventLogsWithType("q", nullptr);
        settle();
        if (c.dropped) {
            EXPECT_EQ(uploads().size(), 1u) << "1 pending: no upload";
        } else {
            // With 20 records kept, "q" makes 21 pending, which is past the threshold again. The
            // second packet must carry all 21, the earlier 20 included.
            auto sent = uploads();
            ASSERT_EQ(sent.size(), 2u);
            Json packet = decodePacket(sent[1].body);
            EXPECT_EQ(packet["body"]["event"].size() + packet["body"]["terminate"].size(), 21u);
        }
        TearDown();
    }
}

// One upload keeps the collector's answer as it came, whatever its status.
TEST_F(MonitoringTest, AnUploadKeepsTheAnswersBody) {
    service().setAnswer("/_rilo.app", {200, "accepted", "text/plain"});
    auto operation = DLMonitorPointOperation::initWithPostData("packet");
    EXPECT_TRUE(operation->responseData.empty());
    // main() is called directly, so the upload starts here without a store or front. The answer
    // arrives during settle().
    operation->main();
    settle();
    ASSERT_EQ(uploads().size(), 1u);
    EXPECT_EQ(uploads()[0].body, "packet");
    EXPECT_EQ(operation->responseData, "accepted");
}

// The connection's reports as the operation answers them: the first one
// alone reaches the delegate (an answer of 200 or 502 delivered, any other
// status or a failure not, with the failure's error), the body is kept.
TEST_F(MonitoringTest, TheConnectionsFirstReportDecidesTheOneReport) {
    // Records what the operation reports. The error's code is copied out during the call, and a
    // null error becomes an empty optional, so a refused status (no error given) can be told from
    // a failed connection (error given).
    struct Heard : DLMonitorPointOperationDelegate {
        int finished = 0;
        std::vector<std::optional<long>> failed;
        void postDataDidFinish() override { ++finished; }
        void postDataFailWithError(const platform::URLError* error) override {
            failed.push_back(error ? std::optional<long>(error->code) : std::nullopt);
        }
    };
    struct Case {
        std::string what;
        std::optional<int> status;  // nothing: the connection fails
        bool delivered;
    };
    for (const Case& c : {Case{"200", 200, true}, Case{"502", 502, true}, Case{"404", 404, false},
                          Case{"500", 500, false}, Case{"time-out", std::nullopt, false}}) {
        SCOPED_TRACE(c.what);
        auto heard = std::make_shared<Heard>();
        auto operation = DLMonitorPointOperation::initWithPostData("packet");
        operation->delegate = heard;
        const platform::URLError timedOut{"NSURLErrorDomain", platform::kURLErrorTimedOut, "timed out"};
        // The overload of connection() is picked by the argument's type: a response brings the
        // status, a string brings body bytes, and an error ends the exchange. Status comes before
        // body, as on a real connection.
        if (c.status) {
            platform::URLResponse answer;
            answer.status = *c.status;
            operation->connection(nullptr, answer);
            operation->connection(nullptr, std::string("ok"));
        } else {
            operation->connection(nullptr, timedOut);
        }
        // A later report changes nothing.
        operation->connection(nullptr, timedOut);
        platform::URLResponse late;
        late.status = 200;
        operation->connection(nullptr, late);
        EXPECT_EQ(heard->finished, c.delivered ? 1 : 0);
        if (c.delivered) {
            EXPECT_TRUE(heard->failed.empty());
        } else {
            ASSERT_EQ(heard->failed.size(), 1u);
            // A refused status is reported with a null error, the time-out with its own code.
            EXPECT_EQ(heard->failed[0], c.status ? std::nullopt : std::optional<long>(platform::kURLErrorTimedOut));
        }
        // The body is kept for refused statuses too, even though it comes in after the status has
        // decided the report.
        EXPECT_EQ(operation->responseData, c.status ? "ok" : "");
    }
}

// Each operation writes the documents folder's path to the console at the
// debug level a person turns on, not in every run's output.
TEST_F(MonitoringTest, AnOperationWritesTheDocumentsFolderToTheConsoleAtTheDebugLevel) {
    using platform::LogLevel;
    // Finds the level in force by asking from the most to the least detailed; the first one
    // enabled is it. It is put back at the end because the level is shared by the process.
    const LogLevel before = platform::logEnabled(LogLevel::Debug)     ? LogLevel::Debug
                            : platform::logEnabled(LogLevel::Info)    ? LogLevel::Info
                            : platform::logEnabled(LogLevel::Warning) ? LogLevel::Warning
                                                                      : LogLevel::Error;
    struct Level {
        LogLevel level;
        bool shown;
    };
    for (const Level l : {Level{LogLevel::Info, false}, Level{LogLevel::Debug, true}}) {
        platform::setLogLevel(l.level);
        // The capture surrounds just the construction, since that is when the path is written.
        testing::internal::CaptureStderr();
        auto operation = DLMonitorPointOperation::initWithPostData("packet");
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_EQ(console.find(DLMonitorPointUtils::getPowerSearchPath()) != std::string::npos, l.shown) << console;
    }
    platform::setLogLevel(before);
}

TEST_F(MonitoringTest, ARestartReloadsThePendingQueuesAndAnUnreadableFileGivesAnEmptyQueue) {
    {
        // The inner scope destroys the front, so the first run is over before the next store opens
        // the same files.
        auto front = startRun();
        for (int i = 0; i < 5; ++i) front->addEventLogsWithType("p", nullptr);
        settle();
    }
    ASSERT_TRUE(platform::writeFileAtomic(DLMonitorPointDataCenter::logFilePath(3), "not a property list"));
    DLMonitorPointDataCenter store(nullptr);
    // Loaded at creation: counted at the next insertion.
    store.uploadLength = 7;
    // The store lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // settle below gives the workers time to finish while the store still exists.
    auto shared = std::shared_ptr<DLMonitorPointDataCenter>(&store, [](DLMonitorPointDataCenter*) {});
    shared->insertLog(Json{{"tag", "x"}}, DLMonitorPointEvent);
    settle();
    auto sent = uploads();
    ASSERT_EQ(sent.size(), 1u) << "1 + 5 loaded + 1 = 7 pending";
    Json packet = decodePacket(sent[0].body);
    EXPECT_EQ(packet["body"]["terminate"].size(), 1u);
    EXPECT_EQ(packet["body"]["event"].size(), 6u);
    EXPECT_EQ(packet["body"]["error"], Json::array());
}

// Stores that cannot be read: each starts its queue empty and is kept aside
// as ".corrupt", bytes unchanged; the next save writes a fresh store, and a
// store at the bound still reads.
TEST_F(MonitoringTest, AnUnreadableStoreIsKeptAsideAndItsQueueStartsEmpty) {
    // Builds a valid property list of arrays inside one another: two levels give
    // <array><array></array></array> inside the plist element.
    auto nested = [](size_t levels) {
        std::string open, close;
        for (size_t i = 0; i < levels; ++i) open += "<array>", close += "</array>";
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + open + close + "</plist>";
    };
    struct Case {
        const char* what;
        std::string stored;
        bool readable;
    };
    const Case cases[] = {
        {"100,000 nested lists", nested(100000), false},
        {"one level past the bound", nested(platform::kJsonMaxDepth + 1), false},
        {"at the bound", nested(platform::kJsonMaxDepth), true},
        {"a text that is not UTF-8", "<plist version=\"1.0\"><array><string>\xff\xfe</string></array></plist>", false},
        {"not a property list", "not a property list", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const std::string file = DLMonitorPointDataCenter::logFilePath(DLMonitorPointEvent);
        // The file must be there before the store is made, because loading happens at creation.
        ASSERT_TRUE(platform::writeFileAtomic(file, c.stored));
        auto store = std::make_shared<DLMonitorPointDataCenter>(nullptr);
        store->insertLog(Json{{"tag", "after"}}, DLMonitorPointEvent);
        settle();
        Json events = queueFile(DLMonitorPointEvent);
        ASSERT_TRUE(events.is_array());
        // In the readable case the outermost array holds one nested list, which counts as one
        // record, so "after" makes two. In the other cases the queue starts empty and "after" is
        // alone.
        EXPECT_EQ(events.size(), c.readable ? 2u : 1u);
        EXPECT_EQ(events.back()["tag"], "after");
        // A store that could be read must leave no ".corrupt" file behind.
        EXPECT_EQ(platform::readFile(file + ".corrupt"), c.readable ? std::nullopt : std::optional(c.stored));
        TearDown();
    }
}

// The stored files carry one XML declaration (a strict reader refuses a
// second), and files written with two still read.
TEST(MonitoringUtilsTest, PropertyListsCarryOneDeclarationAndOldFilesWithTwoStillRead) {
    const Json value = Json::array({Json{{"tag", "page"}, {"n", 1011}}});
    const std::string text = DLMonitorPointUtils::propertyListText(value);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">", 0), 0u) << text;
    // The search starts at 1 to skip the declaration at position 0.
    EXPECT_EQ(text.find("<?xml", 1), std::string::npos) << text;
    const std::string old = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + text;
    EXPECT_EQ(DLMonitorPointUtils::propertyListValue(old), std::optional(value));
    // A carriage return in a text comes back as it went.
    const Json returns = Json::array({"a\r\nb\rc"});
    // XML readers turn a raw carriage return, alone or before a line feed, into a line feed. The
    // text survives only if the writer escapes it.
    EXPECT_EQ(DLMonitorPointUtils::propertyListValue(DLMonitorPointUtils::propertyListText(returns)),
              std::optional(returns));
}

TEST_F(MonitoringTest, PageStatisticsFeedTheSharedFront) {
    monitoring::registerScreens();
    KQUtility::pageStatisticsBeginLogPageView("cache_video");
    KQUtility::pageStatisticsEndLogPageView("cache_video");
    settle();
    Json events = queueFile(1);
    // Begin and end add one event each, both with the page's name as tag.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["tag"], "cache_video");
    EXPECT_EQ(events[1]["tag"], "cache_video");
    EXPECT_EQ(events[0]["session_id"], DLMonitorPointManager::sharedInstance().sessionId());
    EXPECT_EQ(queueFile(0).size(), 1u) << "the run's start record";
}

TEST(MonitoringUtilsTest, TimeMd5AndPropertyLists) {
    // The well-known MD5 test value for "abc", in lower case.
    EXPECT_EQ(DLMonitorPointUtils::getMd5_32Bit_String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    std::string id = DLMonitorPointUtils::genSessionId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(DLMonitorPointUtils::getTimeSince1970().find_first_not_of("0123456789"), std::string::npos);
    // Mixes non-ASCII text, characters XML must escape, an integer, a real, a boolean, a list and
    // a nested dictionary. The list holds the number 1 and the text "2" to show that the two types
    // are not confused.
    Json value = {{"a", "文本 & <x>"},    {"n", 1011}, {"r", 1.5}, {"b", true}, {"list", Json::array({1, "2"})},
                  {"d", Json{{"k", "v"}}}};
    auto back = DLMonitorPointUtils::propertyListValue(DLMonitorPointUtils::propertyListText(value));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, value);
    // A key without a value makes the whole text unreadable; the reader does not return a partial
    // dictionary.
    EXPECT_FALSE(DLMonitorPointUtils::propertyListValue("<plist><dict><key>a</key></dict></plist>"));
}

// The queues' bounds, scaled down: 10 records, 3,000 bytes of file. Past
// either, the oldest records go first; a file past the bytes is kept aside
// unread at start; a record added writes its own queue's file only.
class MonitoringBoundsTest : public MonitoringTest {
protected:
    void SetUp() override {
        MonitoringTest::SetUp();
        platform::Settings::shared().set("monitor.maxQueueRecords", 10);
        platform::Settings::shared().set("monitor.maxQueueBytes", 3000);
    }
    void TearDown() override {
        // Null clears the setting, so tests without these small bounds are not affected by them.
        platform::Settings::shared().set("monitor.maxQueueRecords", nullptr);
        platform::Settings::shared().set("monitor.maxQueueBytes", nullptr);
        MonitoringTest::TearDown();
    }
    static std::shared_ptr<DLMonitorPointDataCenter> quietStore() {
        auto store = std::make_shared<DLMonitorPointDataCenter>(nullptr);
        // An upload would empty the queue and hide which records the bounds dropped.
        store->uploadLength = 1000000;  // nothing is sent
        return store;
    }
    // Covers from up to but not including to. The tags are the numbers themselves, so a test can
    // tell which records were dropped.
    static Json records(int from, int to, size_t pad = 0) {
        Json list = Json::array();
        for (int i = from; i < to; ++i) {
            Json record = {{"tag", std::to_string(i)}};
            if (pad > 0) record["pad"] = std::string(pad, 'x');
            list.push_back(std::move(record));
        }
        return list;
    }
};

TEST_F(MonitoringBoundsTest, TheOldestRecordsGoFirstPastTheCountOrTheBytes) {
    struct Case {
        const char* what;
        size_t pad;   // bytes of each record's padding
        size_t most;  // records the file can hold
    };
    // Padding alone would let seven records into 3,000 bytes (7 x 400 = 2,800), but the markup
    // around each record counts too, which brings the most down to five.
    const Case cases[] = {{"by count", 0, 10}, {"by bytes", 400, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        auto store = quietStore();
        // One at a time: insertions run on the global workers.
        for (const auto& record : records(0, 15, c.pad)) {
            store->insertLog(record, DLMonitorPointEvent);
            platform::waitGlobalIdle();
        }
        settle();
        const std::string file = DLMonitorPointDataCenter::logFilePath(DLMonitorPointEvent);
        EXPECT_LE(std::filesystem::file_size(file), 3000u);
        Json events = queueFile(DLMonitorPointEvent);
        ASSERT_TRUE(events.is_array());
        ASSERT_LE(events.size(), c.most);
        // Being at most one under the limit shows that trimming drops no more than it needs to: 9
        // or 10 records by count, 4 or 5 by bytes.
        ASSERT_GE(events.size(), c.most - 1);
        EXPECT_EQ(events.back()["tag"], "14") << "the newest record stays";
        // Tags run from 0 to 14 and the newest is last, so with n records left the first is 15 -
        // n: "5" when 10 remain, "10" when 5 remain.
        EXPECT_EQ(events.front()["tag"], std::to_string(15 - events.size()));
        TearDown();
    }
}

TEST_F(MonitoringBoundsTest, AStoredQueuePastTheBoundsIsTrimmedOrKeptAsideUnread) {
    const std::string file = DLMonitorPointDataCenter::logFilePath(DLMonitorPointEvent);
    // 30 small records: read, the oldest 20 dropped.
    ASSERT_TRUE(platform::writeFileAtomic(file, DLMonitorPointUtils::propertyListText(records(0, 30))));
    auto store = quietStore();
    store->insertLog(Json{{"tag", "after"}}, DLMonitorPointEvent);
    settle();
    Json events = queueFile(DLMonitorPointEvent);
    ASSERT_EQ(events.size(), 10u);
    // Loading keeps 20 to 29, which fills the queue. Adding "after" then pushes out 20, so 21 is
    // the oldest left.
    EXPECT_EQ(events[0]["tag"], "21");
    EXPECT_EQ(events.back()["tag"], "after");

    // A file past the bytes (a valid queue of 4,000 bytes) is never read.
    store.reset();
    // Eight records with 400 bytes of padding are 3,200 bytes before any markup, so the file is
    // past the byte bound although its eight records are within the count bound.
    const std::string big = DLMonitorPointUtils::propertyListText(records(0, 8, 400));
    ASSERT_GT(big.size(), 3000u);
    ASSERT_TRUE(platform::writeFileAtomic(file, big));
    store = quietStore();
    store->insertLog(Json{{"tag", "after"}}, DLMonitorPointEvent);
    settle();
    events = queueFile(DLMonitorPointEvent);
    // None of the eight stored records were loaded, and the whole file is found unchanged under
    // the ".corrupt" name.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(platform::readFile(file + ".corrupt"), std::optional(big));
}

TEST_F(MonitoringBoundsTest, ARecordWritesOnlyItsOwnQueueAndOnlyAWholeDocumentReplacesAFile) {
    auto store = quietStore();
    // Lets the files of a first start be written before their inodes are noted.
    settle();
    // Replacing a file gives it a new inode, so a change shows that a queue was written even if
    // its content is the same. A file that does not exist leaves the zeroed struct as it is and
    // gives 0.
    auto inode = [](int type) {
        struct stat st {};
        ::stat(DLMonitorPointDataCenter::logFilePath(type).c_str(), &st);
        return st.st_ino;
    };
    const auto before = std::array{inode(0), inode(1), inode(2), inode(3)};
    EXPECT_NE(before[0], 0u) << "each queue's file is made at the first start";
    store->insertLog(Json{{"tag", "one"}}, DLMonitorPointEvent);
    settle();
    EXPECT_NE(inode(DLMonitorPointEvent), before[DLMonitorPointEvent]);
    for (int type : {DLMonitorPointTerminate, DLMonitorPointDetectApp, DLMonitorPointError}) {
        EXPECT_EQ(inode(type), before[type]) << "queue " << type << " was written again for another's record";
    }

    // A text cut short (as a stream that stopped growing leaves it) never
    // takes the place of the stored queue.
    const std::string file = DLMonitorPointDataCenter::logFilePath(DLMonitorPointEvent);
    const std::string whole = DLMonitorPointUtils::propertyListText(records(0, 3));
    // The closing tag has 8 characters and the line feed makes 9. This ending is what the half
    // text below lacks.
    EXPECT_EQ(whole.substr(whole.size() - 9), "</plist>\n");
    const auto stored = platform::readFile(file);
    // Half of the text has no closing tag, so the write is refused and the stored file keeps its
    // bytes.
    EXPECT_FALSE(DLMonitorPointUtils::writePropertyListText(file, whole.substr(0, whole.size() / 2)));
    EXPECT_EQ(platform::readFile(file), stored);
    EXPECT_TRUE(DLMonitorPointUtils::writePropertyListText(file, whole));
}

TEST(MonitoringUtilsTest, OnlyARegularFileWithinTheBoundIsRead) {
    const std::string dir = kqtest::makeTempDir("plist-read");
    const std::string text = DLMonitorPointUtils::propertyListText(Json{{"ALREADY_RUN", "YES"}});
    const std::string file = platform::joinPath(dir, "cache.data");
    ASSERT_TRUE(platform::writeFileAtomic(file, text));
    // The bound is inclusive: a file of exactly that size is read, and a bound one byte smaller
    // refuses it.
    EXPECT_TRUE(DLMonitorPointUtils::readPropertyList(file, text.size()));
    EXPECT_FALSE(DLMonitorPointUtils::readPropertyList(file, text.size() - 1));
    EXPECT_FALSE(DLMonitorPointUtils::readPropertyList(dir, 1 << 20)) << "a folder";
    const std::string fifo = platform::joinPath(dir, "fifo");
    // Opening a pipe for reading normally blocks until a writer comes, so a reader that did not
    // rule out pipes would hang here instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(DLMonitorPointUtils::readPropertyList(fifo, 1 << 20)) << "a pipe without a writer";
    const std::string zero = platform::joinPath(dir, "zero");
    // The device reports no useful size and never ends, so a size check alone would not stop the
    // read. The link also shows that the type of the target counts, not just that of the name.
    std::filesystem::create_symlink("/dev/zero", zero);
    EXPECT_FALSE(DLMonitorPointUtils::readPropertyList(zero, 1 << 20)) << "an endless device";
}

}  // namespace

// Log uploads: the bodies posted, and which pending records leave the list.

#include <gtest/gtest.h>

#include "api/KQApiContext.h"
#include "api/KQLogUpload.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/TableURLLoader.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

// This is the base that SetUp stores followed by log/uploadAppLog. The loader answers by address,
// so the two texts have to change together or the canned answers no longer meet the requests.
const std::string kLogUrl = "https://log.test.example/logapi/log/uploadAppLog";

// Each test fills the stored list, starts an upload through the fixture's table loader, and moves
// the run loop forward so that the answer arrives. Nothing is delivered before that step, so
// expectations on the list come after it.
class LogUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqtest::resetState();
        KQApiContext::resetProviders();
        platform::Settings::shared().set("log.base", "https://log.test.example/logapi/");
        // A fixed clock lets the tests compare the uploaded @timestamp with an exact text.
        KQApiContext::setTimeStampProvider([] { return std::string("2026-12-12T20:00:00+0800"); });
        loader = std::make_shared<platform::TableURLLoader>();
        platform::URLLoader::setShared(loader);
    }
    void TearDown() override {
        // The loader, the base address and the providers are shared by the whole process, so they
        // are put back here to keep this test's values out of the next one.
        platform::URLLoader::setShared(nullptr);
        platform::Settings::shared().set("log.base", nullptr);
        KQApiContext::resetProviders();
    }
    Json visit(const std::string& id) {
        return Json{{"recordtype", "game"}, {"dataid", id}, {"clientid", "C"}, {"appid", "1000000"}};
    }
    Json stored(const char* key) { return platform::UserDefaults::standard().object(key); }
    std::shared_ptr<platform::TableURLLoader> loader;
};

TEST_F(LogUploadTest, VisitRecordsGoWithUploadTimeStampsAndLeaveOnCodeZero) {
    platform::TableURLLoader::Answer ok;
    ok.body = R"({"code":"0"})";
    // The answer takes half a second of run loop time, which leaves room to change the stored list
    // before it comes; the later advance of 1.0 goes past it.
    ok.delay = 0.5;
    loader->answer(kLogUrl, ok);
    platform::UserDefaults::standard().set(KQLogUpload::kVisitStatisticsKey, Json::array({visit("1"), visit("2")}));
    bool delivered = false;
    KQLogUpload::uploadVisitRecords([&](bool d) { delivered = d; });
    // A record appended while the upload is on its way.
    Json during = stored(KQLogUpload::kVisitStatisticsKey);
    // Visit 3 joins 1 and 2 after the request was made. If success simply emptied the key, this
    // record would be lost without having been sent.
    during.push_back(visit("3"));
    platform::UserDefaults::standard().set(KQLogUpload::kVisitStatisticsKey, during);
    platform::RunLoop::main().advance(1.0);

    ASSERT_EQ(loader->requests().size(), 1u);
    Json body = platform::jsonParse(loader->requests()[0].body).value();
    EXPECT_EQ(body["appName"], "visitrecord");
    ASSERT_EQ(body["logModels"].size(), 2u);
    EXPECT_EQ(body["logModels"][0]["@timestamp"], "2026-12-12T20:00:00+0800");
    EXPECT_EQ(body["logModels"][0]["@version"], "1");
    EXPECT_EQ(body["logModels"][1]["dataid"], "2");
    EXPECT_FALSE(body.contains("head"));
    EXPECT_TRUE(delivered);
    EXPECT_EQ(stored(KQLogUpload::kVisitStatisticsKey), Json::array({visit("3")}))
        << "only the records sent leave; the stored ones never got time stamps";
}

TEST_F(LogUploadTest, AnythingButCodeZeroKeepsTheList) {
    // Three ways to fail: a code other than 0, a body that is not JSON, and a good body that comes
    // with 500.
    for (const char* answer : {R"({"code":"1"})", "not json", R"({"code":"0"})"}) {
        loader->clear();
        platform::UserDefaults::standard().set(KQLogUpload::kVisitStatisticsKey, Json::array({visit("1")}));
        // Going through std::string compares the characters; two const char pointers would compare
        // addresses.
        if (std::string(answer) == R"({"code":"0"})") {
            loader->answerJson(kLogUrl, answer, 500);
        } else {
            loader->answerJson(kLogUrl, answer);
        }
        KQLogUpload::uploadVisitRecords();
        platform::RunLoop::main().advance(0.1);
        EXPECT_EQ(stored(KQLogUpload::kVisitStatisticsKey).size(), 1u) << answer;
    }
}

TEST_F(LogUploadTest, VenueVisitsGoAsStored) {
    // The code is a number here and the text "0" in the other tests; both count as success.
    loader->answerJson(kLogUrl, R"({"code":0})");
    Json record = {{"recordtype", "stadium"}, {"dataid", "9"}, {"visittime", "2026-12-12 10:00:00"}};
    platform::UserDefaults::standard().set(KQLogUpload::kVisitStatisticsKey, Json::array({record}));
    KQLogUpload::uploadVenueVisitRecords();
    platform::RunLoop::main().advance(0.1);
    Json body = platform::jsonParse(loader->requests().at(0).body).value();
    EXPECT_EQ(body, (Json{{"visitRecords", Json::array({record})}}));
    // Once the last record has left, the key itself is gone and no empty list stays behind.
    EXPECT_FALSE(platform::UserDefaults::standard().has(KQLogUpload::kVisitStatisticsKey));
}

TEST_F(LogUploadTest, TransferLogsLeaveOnlyWhenSent) {
    loader->answerJson(kLogUrl, R"({"code":"0"})");
    Json a = {{"Type", "lag"}, {"TraceId", "1"}};
    Json b = {{"Type", "lag"}, {"TraceId", "2"}};
    platform::UserDefaults::standard().set(KQLogUpload::kVideoTransferKey, Json::array({a, b}));
    // Only a is handed over while a and b are stored, so b has to survive the success.
    KQLogUpload::uploadTransferLogs(Json::array({a}));
    platform::RunLoop::main().advance(0.1);
    Json body = platform::jsonParse(loader->requests().at(0).body).value();
    EXPECT_EQ(body["appName"], "logoneexception");
    EXPECT_EQ(stored(KQLogUpload::kVideoTransferKey), Json::array({b}));
}

TEST_F(LogUploadTest, TwoUploadsAtOnceBothComplete) {
    loader->answerJson(kLogUrl, R"({"code":"0"})");
    int done = 0;
    // Adding the bool counts 1 for a delivered upload and 0 for a failed one, so a total of 2
    // needs both completions to run with true.
    KQLogUpload::uploadShareLog(Json{{"Type", "shr"}}, [&](bool d) { done += d; });
    KQLogUpload::uploadShareLog(Json{{"Type", "shr"}}, [&](bool d) { done += d; });
    platform::RunLoop::main().advance(0.1);
    EXPECT_EQ(done, 2);
}

}  // namespace

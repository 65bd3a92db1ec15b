/*
 * Checks the loader that answers from a table instead of the network. A test registers answers for
 * a URL, starts requests and then advances the main run loop's virtual clock, which delivers them
 * to the callbacks without real waiting. The loader also keeps the requests it was given, so that
 * a test can look at them afterwards.
 */
#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/net/TableURLLoader.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {
class TableURLLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { kqtest::resetState(); }
    std::shared_ptr<TableURLLoader> loader = std::make_shared<TableURLLoader>();
};
}  // namespace

TEST_F(TableURLLoaderTest, DelayRunsOnTheVirtualClockAndRequestsAreRecorded) {
    TableURLLoader::Answer a;
    a.body = R"({"code":"0"})";
    a.delay = 3.0;
    loader->answer("http://svc/api/Auth/loginUser", a);
    std::optional<URLResponse> got;
    // The answer was registered without "?x=1" and is found all the same: the query plays no part
    // in the lookup.
    loader->start({"http://svc/api/Auth/loginUser?x=1", "POST", {{"AppID", "1000000"}}, "{\"a\":1}", 20},
                  [&](const URLResponse& r) { got = r; });
    // The delay is 3.0 seconds: nothing at 2.9, the answer by 3.1.
    RunLoop::main().advance(2.9);
    EXPECT_FALSE(got.has_value());
    RunLoop::main().advance(0.2);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->body, R"({"code":"0"})");

    ASSERT_EQ(loader->requests().size(), 1u);
    const URLRequest& r = loader->requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.body, "{\"a\":1}");
    EXPECT_EQ(r.timeout, 20);
    EXPECT_EQ(r.headers, (Headers{{"AppID", "1000000"}}));
    EXPECT_EQ(loader->requestsTo("loginUser").size(), 1u);
    EXPECT_TRUE(loader->requestsTo("getUserInfo").empty());
}

TEST_F(TableURLLoaderTest, AnswersAreUsedInTurnAndTheLastRepeats) {
    loader->answerJson("http://svc/a", "1");
    // Two answers for one URL form a queue: three requests get "1", "2" and "2".
    loader->answerJson("http://svc/a", "2", 500);
    loader->fail("http://svc/b", kURLErrorNotConnectedToInternet);
    std::vector<URLResponse> got;
    auto keep = [&](const URLResponse& r) { got.push_back(r); };
    for (int i = 0; i < 3; ++i) loader->start({"http://svc/a"}, keep);
    loader->start({"http://svc/b"}, keep);
    loader->start({"http://svc/unknown"}, keep);
    RunLoop::main().advance(0.01);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].body, "1");
    EXPECT_EQ(got[1].body, "2");
    EXPECT_EQ(got[2].body, "2");
    EXPECT_EQ(got[2].status, 500);
    ASSERT_TRUE(got[3].error.has_value());
    EXPECT_EQ(got[3].error->code, kURLErrorNotConnectedToInternet);
    // A failed load has an error and status 0, while a URL missing from the table gives an
    // ordinary 404.
    EXPECT_EQ(got[3].status, 0);
    EXPECT_EQ(got[4].status, 404);
}

TEST_F(TableURLLoaderTest, CancelGivesCancelledOnceAndNeverAnswersOnlyThen) {
    TableURLLoader::Answer slow;
    slow.delay = 5;
    loader->answer("http://svc/slow", slow);
    TableURLLoader::Answer never;
    never.never = true;
    loader->answer("http://svc/never", never);

    std::vector<long> codes;
    // Keeps one number per callback, the error code if there is an error and the HTTP status
    // otherwise, so the list shows both order and count.
    auto keep = [&](const URLResponse& r) { codes.push_back(r.error ? r.error->code : r.status); };
    auto a = loader->start({"http://svc/slow"}, keep);
    auto b = loader->start({"http://svc/never"}, keep);
    // Far beyond the slow answer's 5 seconds, so the other request is still open only because it
    // is marked never.
    RunLoop::main().advance(60);
    EXPECT_EQ(codes, (std::vector<long>{200}));  // only the slow one answered
    b->cancel();
    b->cancel();
    a->cancel();  // already answered: nothing
    RunLoop::main().advance(1);
    // Three cancels add just one entry: the second on the same request does nothing.
    EXPECT_EQ(codes, (std::vector<long>{200, kURLErrorCancelled}));
}

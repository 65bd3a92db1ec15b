/*
 * Runs CurlURLLoader against a local HTTP service and checks both ends: what the server received
 * and what the completion was given. Completions are delivered by the main run loop, so a test
 * starts a request and then runs that loop until a flag or counter changes. Besides plain
 * exchanges, the tests cover error codes, cancelling, connection reuse, the limit on answer size
 * and the rule on which hosts may be reached over plain http, including through redirects. The
 * service and the settings outlive a single test, so the tests clear or restore what they use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/CurlURLLoader.h"
#include "tests/platform_net/NetTestSupport.h"

using namespace platform;

namespace {

// Owns one loader per test, so connections kept alive by one test's loader are not carried into
// the next through this member.
class CurlURLLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service is shared between tests. Old requests would spoil the counts below, and an
        // old prepared answer would replace the normal one for its path.
        nettest::service().clearRequests();
        nettest::service().clearAnswers();
    }
    // Done here and not at the end of the test that sets it, so it also happens when an assertion
    // leaves that test early.
    void TearDown() override { Settings::shared().set("net.plainHttpHosts", nullptr); }

    // Starts a request and runs the main loop until its completion ran.
    URLResponse load(URLRequest request, double wait = 10) {
        std::optional<URLResponse> got;
        loader.start(std::move(request), [&](const URLResponse& r) { got = r; });
        // If the wait runs out, this records a failure and the caller gets an empty response. The
        // wait is separate from the request's own time-out.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return got.has_value(); }, wait));
        return got.value_or(URLResponse{});
    }

    std::string url(const std::string& path) { return nettest::service().host() + path; }

    CurlURLLoader loader;
};

// Header names are case-insensitive, so they are lowered before comparing. The loop copies each
// pair, which leaves the recorded request unchanged. If a name occurs twice, the later value wins.
std::map<std::string, std::string> lowerHeaders(const kqservice::RecordedRequest& r) {
    std::map<std::string, std::string> out;
    for (auto [k, v] : r.headers) {
        std::transform(k.begin(), k.end(), k.begin(), ::tolower);
        out[k] = v;
    }
    return out;
}

}  // namespace

// The comparison is for equality, not inclusion, so any field libcurl would add by itself, such as
// Accept, User-Agent or a form Content-Type, fails the test. A POST without a body must still
// announce length 0, while a GET without one sends no length at all.
TEST_F(CurlURLLoaderTest, ServerSeesExactlyTheCallersHeadersPlusHostAndLength) {
    struct Case {
        const char* name;
        std::string method;
        Headers headers;
        std::string body;
        std::map<std::string, std::string> expected;  // besides host
    };
    std::string envelope = "{\n  \"body\" : {},\n  \"head\" : {}\n}";
    std::string big(10 * 1024, 'x');  // large enough for curl to want "Expect: 100-continue"
    std::vector<Case> cases = {
        {"post with the three fixed fields",
         "POST",
         {{"AppVersion", "0.1.85004913"}, {"AccessToken", "KQA"}, {"AppID", "1000000"}},
         envelope,
         {{"appversion", "0.1.85004913"},
          {"accesstoken", "KQA"},
          {"appid", "1000000"},
          {"content-length", std::to_string(envelope.size())}}},
        {"post without a body", "POST", {{"AppID", "1000000"}}, "", {{"appid", "1000000"}, {"content-length", "0"}}},
        {"post with a large body",
         "POST",
         {{"X-One", "1"}},
         big,
         {{"x-one", "1"}, {"content-length", std::to_string(big.size())}}},
        {"get without a body", "GET", {{"X-Two", "2"}}, "", {{"x-two", "2"}}},
        {"caller's own content type and accept",
         "POST",
         {{"Content-Type", "application/json"}, {"Accept", "text/plain"}},
         "{}",
         {{"content-type", "application/json"}, {"accept", "text/plain"}, {"content-length", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one recorded request, so those of the previous case are
        // dropped first.
        nettest::service().clearRequests();
        URLRequest req;
        req.url = url("/api/Test/echo");
        req.method = c.method;
        req.headers = c.headers;
        req.body = c.body;
        URLResponse r = load(req);
        auto seen = nettest::service().requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, c.method);
        EXPECT_EQ(seen[0].body, c.body);
        auto headers = lowerHeaders(seen[0]);
        EXPECT_EQ(headers["host"], nettest::service().host().substr(7));
        headers.erase("host");
        EXPECT_EQ(headers, c.expected);
    }
}

TEST_F(CurlURLLoaderTest, WireCarriesExactlyTheCallersFields) {
    // What leaves the machine, byte for byte, for the cases the local
    // service cannot show (a GET with a body, a field with an empty value).
    struct Case {
        const char* name;
        std::string method;
        Headers headers;
        std::string body;
        std::string expected;  // after the request line and Host
    };
    // libcurl treats a header given as a name and colon with nothing after it as an order to
    // remove that header, so an empty field needs its own form to reach the wire. It must arrive
    // as "X-Empty:" with no space after the colon.
    std::vector<Case> cases = {
        {"get with a body", "GET", {{"X-Three", "3"}}, "abc", "X-Three: 3\r\nContent-Length: 3\r\n\r\nabc"},
        {"a field with an empty value",
         "POST",
         {{"AppID", "1000000"}, {"X-Empty", ""}},
         "{}",
         "AppID: 1000000\r\nX-Empty:\r\nContent-Length: 2\r\n\r\n{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new listener for each case, with its own port, so the captured bytes belong to this
        // request alone.
        nettest::RawCapture capture;
        std::string host = "127.0.0.1:" + std::to_string(capture.port());
        URLResponse r = load({"http://" + host + "/x", c.method, c.headers, c.body, 5});
        EXPECT_TRUE(r.ok());
        // Order counts here as well: request line, Host, the caller's fields in the order given,
        // then the length, a blank line and the body.
        EXPECT_EQ(capture.request(), c.method + " /x HTTP/1.1\r\nHost: " + host + "\r\n" + c.expected);
    }
}

TEST_F(CurlURLLoaderTest, AnswerArrivesOnTheMainThreadWithStatusHeadersAndBody) {
    bool onMain = false;
    std::optional<URLResponse> got;
    URLRequest req{url("/api/Test/echo"), "POST", {}, "{}", 20};
    loader.start(req, [&](const URLResponse& r) {
        // Read inside the completion, since that is the only place where the delivering thread can
        // be seen.
        onMain = RunLoop::main().isMainThread();
        got = r;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return got.has_value(); }, 10));
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->header("content-type"), "application/json");
    EXPECT_NE(got->body.find(nettest::service().host() + "/static/a.mp4"), std::string::npos) << got->body;
}

TEST_F(CurlURLLoaderTest, ErrorStatusIsAFailureThatKeepsItsBody) {
    nettest::service().setAnswer("/api/Test/broken", {500, R"({"code":"500"})"});
    URLResponse r = load({url("/api/Test/broken"), "POST", {}, "{}"});
    // There are two kinds of failure. An HTTP error status makes ok() false but keeps the status
    // and body and sets no error; an error is set when no usable answer came, as in the next test.
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, R"({"code":"500"})");
    EXPECT_FALSE(r.error.has_value());
}

TEST_F(CurlURLLoaderTest, FailuresCarryTheirCodes) {
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        long code;
    };
    // The last value is the delay in seconds. With an answer after 5 s and a time-out of 0.3 s,
    // the time-out has to come first.
    nettest::service().setAnswer("/api/Test/slow", {200, "{}", "application/json", 5});
    std::vector<Case> cases = {
        {"time-out", url("/api/Test/slow"), 0.3, kURLErrorTimedOut},
        {"refused connection", "http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/api/x", 5,
         kURLErrorCannotConnectToHost},
        {"plain http to another host", "http://example.com/api/Test/echo", 5, kURLErrorSecureConnectionRequired},
        {"unsupported scheme", "ftp://127.0.0.1/x", 5, kURLErrorUnsupportedURL},
        {"not an address", "nothing here", 5, kURLErrorBadURL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A steady clock isn't moved by changes to the system time, so the measured span is real.
        auto begin = std::chrono::steady_clock::now();
        URLResponse r = load({c.url, "POST", {}, "{}", c.timeout});
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ASSERT_TRUE(r.error.has_value());
        EXPECT_EQ(r.error->code, c.code) << r.error->message;
        EXPECT_EQ(r.error->domain, "NSURLErrorDomain");
        EXPECT_FALSE(r.error->message.empty());
        // No answer was taken in any of these cases, so the status stays 0, which tells them apart
        // from an HTTP error.
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.ok());
        // The error comes by itself, not after the slow answer (5 s) or the
        // long time-outs (5 s): a generous bound tells a hang from a slow
        // machine; the time-out's own length is the code above.
        EXPECT_LT(took, 30.0) << "did not end";
    }
    // Nothing of the refused plain-http request was sent anywhere.
    EXPECT_EQ(nettest::service().requestsTo("/api/Test/echo").size(), 0u);
}

TEST_F(CurlURLLoaderTest, PlainHttpToANamedHostIsAllowed) {
    // A host the settings name is not refused: the request goes out and
    // fails only because the name does not resolve.
    Settings::shared().set("net.plainHttpHosts", Json::array({"kq-allowed.invalid"}));
    URLResponse r = load({"http://kq-allowed.invalid/api", "GET", {}, "", 5});
    ASSERT_TRUE(r.error.has_value());
    EXPECT_NE(r.error->code, kURLErrorSecureConnectionRequired);
    // Names under .invalid are reserved never to resolve. Both codes are accepted because a slow
    // resolver may use up the 5 s before it reports that the name is unknown.
    EXPECT_TRUE(r.error->code == kURLErrorCannotFindHost || r.error->code == kURLErrorTimedOut) << r.error->message;
}

TEST_F(CurlURLLoaderTest, CancelEndsWithCancelledExactlyOnce) {
    nettest::service().setAnswer("/api/Test/slow", {200, "{}", "application/json", 2});
    struct Case {
        const char* name;
        double cancelAfter;  // real seconds of main-loop running before cancel; <0: at once
    };
    // The two cases cancel at different stages: before the loop has run at all, and after 0.2 s,
    // while the service is still holding its answer back for 2 s.
    for (Case c : {Case{"at once", -1}, Case{"while waiting for the answer", 0.2}}) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        std::optional<URLResponse> got;
        auto task = loader.start({url("/api/Test/slow"), "POST", {}, "{}", 10}, [&](const URLResponse& r) {
            ++calls;
            got = r;
        });
        // The condition is never true, so this simply runs the loop for the given time.
        if (c.cancelAfter > 0) RunLoop::main().runUntil([] { return false; }, c.cancelAfter);
        task->cancel();
        // The second call must be harmless: one request gives one completion however often it is
        // cancelled.
        task->cancel();
        EXPECT_EQ(calls, 0) << "the cancellation arrives on a later pass";
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return calls > 0; }, 5));
        // Keeps the loop running after the first completion, so that a second one queued by the
        // repeated cancel would show up in the count.
        RunLoop::main().runUntil([] { return false; }, 0.3);
        EXPECT_EQ(calls, 1);
        ASSERT_TRUE(got->error.has_value());
        EXPECT_EQ(got->error->code, kURLErrorCancelled);
        EXPECT_TRUE(task->isFinished());
    }
}

TEST_F(CurlURLLoaderTest, CancelAfterTheAnswerDoesNothing) {
    int calls = 0;
    auto task = loader.start({url("/api/Test/echo"), "POST", {}, "{}"}, [&](const URLResponse& r) {
        ++calls;
        EXPECT_TRUE(r.ok());
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return calls > 0; }, 10));
    // The request has already completed, so cancelling must not deliver a second, cancelled
    // completion. The short run afterwards gives one the chance to appear.
    task->cancel();
    RunLoop::main().runUntil([] { return false; }, 0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(CurlURLLoaderTest, RequestRunsToItsEndWhenItsStarterIsGone) {
    bool called = false;
    {
        // The completion holds only a weak pointer to this object. It sets the flag only if the
        // pointer has expired, so the test passes only when the answer arrives after the block has
        // ended.
        auto owner = std::make_shared<int>(1);
        auto scratch = std::make_unique<CurlURLLoader>();
        // The returned task is not kept. Dropping it must not cancel the request, and destroying
        // the loader must not either.
        scratch->start(
            {url("/api/Test/echo"), "POST", {}, "{}"},
            [&called, weak = std::weak_ptr<int>(owner)](const URLResponse& r) { called = r.ok() && weak.expired(); });
        // The task, the loader and the owner all go away here.
    }
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return called; }, 10));
}

TEST_F(CurlURLLoaderTest, ConnectionsAreKeptAliveAndParallelRequestsAllComplete) {
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(load({url("/api/Test/echo"), "POST", {}, "{}"}).ok());
    std::set<int> ports;
    // The port is the client's end of the connection. The same port for all five requests means
    // that the connection was reused.
    for (const auto& r : nettest::service().requests()) ports.insert(r.remotePort);
    EXPECT_EQ(ports.size(), 1u) << "one connection for five requests in a row";

    int done = 0, ok = 0;
    for (int i = 0; i < 40; ++i) {
        // The counters need no lock, because completions run on the main thread, the same one that
        // waits below.
        loader.start({url("/api/Test/echo"), "POST", {}, std::to_string(i)}, [&](const URLResponse& r) {
            ++done;
            ok += r.ok();
        });
    }
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done == 40; }, 20));
    EXPECT_EQ(ok, 40);
}

TEST_F(CurlURLLoaderTest, SharedLoaderIsTheCurlLoaderUnlessReplaced) {
    // Setting null removes a replacement, so the next call to shared() has to supply the default
    // loader.
    URLLoader::setShared(nullptr);
    EXPECT_NE(dynamic_cast<CurlURLLoader*>(URLLoader::shared().get()), nullptr);
}

TEST_F(CurlURLLoaderTest, AnswersLargerThanTheBoundStopAndFail) {
    // The bound is 1,048,576 bytes. The big answer has 3,145,728 and the fitting one 524,288; the
    // chunked ones have 5,242,880 and 1,000.
    Settings::shared().set("net.maxAnswerBytes", 1 << 20);
    nettest::service().setAnswer("/api/Test/big", {200, std::string(3 << 20, 'x'), "application/json", 0});
    nettest::service().setAnswer("/api/Test/fits", {200, std::string(1 << 19, 'y'), "application/json", 0});
    struct Case {
        const char* name;
        std::string path;
        size_t huge;  // the service's huge answers (chunked, no length first); 0: off
        bool ok;
    };
    // A length sent up front lets an oversized answer be refused early. A chunked answer announces
    // none, so the loader has to count the bytes as they arrive.
    std::vector<Case> cases = {
        {"length announced beyond the bound", "/api/Test/big", 0, false},
        {"chunked beyond the bound", "/api/Test/echo", 5u << 20, false},
        {"under the bound", "/api/Test/fits", 0, true},
        {"chunked under the bound", "/api/Test/echo", 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This switch applies to the whole service, so it is turned off again right after the
        // request.
        nettest::service().setHugeAnswers(c.huge);
        URLResponse r = load({url(c.path), "POST", {}, "{}", 10});
        nettest::service().setHugeAnswers(0);
        if (c.ok) {
            EXPECT_TRUE(r.ok());
            continue;
        }
        ASSERT_TRUE(r.error.has_value());
        EXPECT_EQ(r.error->code, kURLErrorDataLengthExceedsMaximum) << r.error->message;
        EXPECT_FALSE(r.ok());
        // A partial body is not handed over: the caller gets the error and nothing that could be
        // taken for a complete answer.
        EXPECT_TRUE(r.body.empty());
    }
    // TearDown does not restore this setting, so the test does it here. The next request then
    // shows that stopping an answer midway leaves the loader usable.
    Settings::shared().set("net.maxAnswerBytes", nullptr);
    // The connection is still good for the next request.
    EXPECT_TRUE(load({url("/api/Test/echo"), "POST", {}, "{}"}).ok());
}

TEST_F(CurlURLLoaderTest, OnlyNumericLoopbackAddressesAndLocalhostCountAsLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The whole 127.x.x.x range, localhost in any letter case and ::1 are allowed. The decision
    // rests on the parsed host: text before an @ is user information, and a name that merely
    // starts with 127. or localhost is an ordinary name. An IPv4 loopback address mapped into IPv6
    // is refused, and so is an address with no host.
    for (Case c :
         {Case{"http://127.0.0.1:8080/api", true}, Case{"http://127.1.2.3/", true}, Case{"http://LOCALHOST/x", true},
          Case{"http://[::1]:99/x", true}, Case{"http://user@127.0.0.1/x", true},
          Case{"http://127.attacker.example/", false}, Case{"http://127.0.0.1.attacker.example/", false},
          Case{"http://localhost.attacker.example/", false}, Case{"http://127.0.0.1@attacker.example/", false},
          Case{"http://[::2]/", false}, Case{"http://[::ffff:127.0.0.1]/", false}, Case{"http://128.0.0.1/", false},
          Case{"http:///nohost", false}}) {
        EXPECT_EQ(plainHttpAllowed(c.url), c.allowed) << c.url;
    }
    // Shows that the loader applies this same rule to a real request.
    URLResponse r = load({"http://127.attacker.example/api", "GET", {}, "", 5});
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->code, kURLErrorSecureConnectionRequired);
}

TEST_F(CurlURLLoaderTest, RedirectsAreHeldToThePlainHttpRule) {
    auto redirect = [](const std::string& to) {
        // Status 307 makes the client repeat the same method and body at the new address, so a
        // POST followed blindly would send its token there again.
        return kqservice::LocalService::Answer{307, "", "text/plain", 0, {{"Location", to}}};
    };
    // A host the rule refuses that still reaches this machine's service (an
    // IPv4 address mapped into IPv6 is not loopback by the rule).
    const std::string refusedHere = "http://[::ffff:127.0.0.1]:" + std::to_string(nettest::service().port());
    // The target's name can't resolve, so getting the secure-connection code and not a
    // host-not-found code shows that the rule is applied before any lookup.
    nettest::service().setAnswer("/api/Test/away", redirect("http://kq-elsewhere.invalid/api/Test/echo"));
    nettest::service().setAnswer("/api/Test/away127", redirect("http://127.attacker.example/x"));
    nettest::service().setAnswer("/api/Test/spaced", redirect(refusedHere + "/api/Test/stolen?a b"));
    // The space inside the host makes this target unparseable. It has to be refused like a
    // forbidden host, not followed or reported as a bad address.
    nettest::service().setAnswer("/api/Test/unreadable", redirect("http://bad host:1/api/Test/stolen"));
    // A relative target stays on the host that answered, which is loopback, so the rule allows it.
    nettest::service().setAnswer("/api/Test/near", redirect("/api/Test/landed"));
    nettest::service().setAnswer("/api/Test/landed", {200, "{\"here\":1}", "application/json", 0});
    for (const char* path : {"/api/Test/away", "/api/Test/away127", "/api/Test/spaced", "/api/Test/unreadable"}) {
        for (const char* method : {"GET", "POST"}) {
            SCOPED_TRACE(std::string(method) + " " + path);
            URLResponse r = load({url(path), method, {{"AccessToken", "SECRET"}}, "{\"token\":\"SECRET\"}", 5});
            ASSERT_TRUE(r.error.has_value()) << r.status;
            EXPECT_EQ(r.error->code, kURLErrorSecureConnectionRequired) << r.error->message;
            EXPECT_FALSE(r.ok());
        }
    }
    EXPECT_TRUE(nettest::service().requestsTo("/stolen").empty()) << "nothing reached the refused host";
    // A redirect within the allowed host is followed.
    URLResponse r = load({url("/api/Test/near"), "GET", {}, "", 5});
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.body, "{\"here\":1}");
}

TEST_F(CurlURLLoaderTest, HungRequestsDoNotHoldBackAnother) {
    nettest::service().setAnswer("/api/Test/hang", {200, "{}", "application/json", 30});
    // The tasks are kept so that they can be cancelled at the end.
    std::vector<std::shared_ptr<URLTask>> hung;
    int hungDone = 0;
    for (int i = 0; i < 8; ++i) {
        hung.push_back(
            loader.start({url("/api/Test/hang"), "POST", {}, "{}", 60}, [&](const URLResponse&) { ++hungDone; }));
    }
    // Waits until the service has seen all eight requests. Otherwise the ninth might be answered
    // before they were really in progress, and the test would prove nothing.
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return nettest::service().requestsTo("/api/Test/hang").size() == 8; }, 10));
    // The next request is answered while all of them still hang (they would
    // take 30 s).
    URLResponse r = load({url("/api/Test/echo"), "POST", {}, "{}", 60}, 10);
    EXPECT_TRUE(r.ok());
    // None of the eight has completed, so the answer above did not come from waiting for one of
    // them to finish.
    EXPECT_EQ(hungDone, 0);
    for (auto& t : hung) t->cancel();
    // The completions refer to the local counter, so the cancelled ones have to be delivered
    // before this function returns.
    RunLoop::main().runUntil([&] { return hungDone == 8; }, 5);
}

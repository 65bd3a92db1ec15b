#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/CurlURLLoader.h"
#include "tests/platform_net/NetTestSupport.h"

using namespace platform;

namespace {

class LocalServiceTest : public ::testing::Test {
protected:
    void SetUp() override { nettest::service().clearRequests(); }

    URLResponse send(const std::string& path, const std::string& body, const std::string& method = "POST",
                     Headers headers = {}) {
        std::optional<URLResponse> got;
        loader.start({nettest::service().host() + path, method, headers, body, 10},
                     [&](const URLResponse& r) { got = r; });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return got.has_value(); }, 10));
        return got.value_or(URLResponse{});
    }
    Json data(const std::string& path, const std::string& body) {
        return jsonParse(send(path, body).body).value_or(Json())["data"];
    }

    CurlURLLoader loader;
};

std::string envelope(Json body, Json head = Json::object()) {
    return Json{{"head", head}, {"body", body}}.dump(2);
}

}  // namespace

TEST_F(LocalServiceTest, PagesFollowThePageIndex) {
    struct Case {
        const char* name;
        std::string path;
        std::string body;
        Json expected;
    };
    std::vector<Case> cases = {
        {"page 1", "/api/Test/list", envelope({{"pageIndex", 1}}), {{"page", 1}}},
        {"page 2 as text", "/api/Test/list", envelope({{"pageIndex", "2"}}), {{"page", 2}}},
        {"beyond the last page", "/api/Test/list", envelope({{"pageIndex", 3}}), Json::array()},
        {"no page index", "/api/Test/list", envelope(Json::object()), {{"page", "none"}}},
        {"not JSON", "/api/Test/list", "pageIndex=1", {{"page", "none"}}},
        {"beyond the last page, no empty answer", "/api/Test/nolast", envelope({{"pageIndex", 4}}),
         {{"page", "plain"}}},
        {"page index outside the envelope", "/api/Test/list", R"({"pageIndex":2})", {{"page", 2}}},
        {"two slashes after the base", "/api//Test/list", envelope({{"pageIndex", 1}}), {{"page", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(data(c.path, c.body), c.expected);
    }
}

TEST_F(LocalServiceTest, AnswersCarryTheServiceAddressAndUnknownMethodsAreNotFound) {
    Json d = data("/api/Test/echo", "{}");
    EXPECT_EQ(d["host"], nettest::service().host());
    EXPECT_EQ(nettest::service().baseUrl(), nettest::service().host() + "/api/");
    EXPECT_EQ(nettest::service().logBaseUrl(), nettest::service().host() + "/logapi/");

    for (std::string path : {"/api/Test/missing", "/api/../Test/echo", "/api/Test/..%2Fecho"}) {
        SCOPED_TRACE(path);
        URLResponse r = send(path, "{}");
        EXPECT_EQ(r.status, 404);
    }
    URLResponse log = send("/logapi/log/uploadAppLog", R"({"visit":[]})");
    EXPECT_EQ(jsonParse(log.body).value_or(Json())["code"], "0");
}

TEST_F(LocalServiceTest, TokenCheckNamesTheUserOnlyForAKnownToken) {
    Json login = data("/api/Auth/loginUser", envelope({{"phone", "1"}, {"password", "x"}}));
    ASSERT_EQ(login["token"], "SAMPLETOKEN");
    struct Case {
        const char* name;
        Json head;
        Json body;
        bool user;
    };
    std::vector<Case> cases = {
        {"issued token in the head", {{"accessToken", "SAMPLETOKEN"}}, {{"token", "SAMPLETOKEN"}}, true},
        {"issued token in the parameters only", {{"accessToken", ""}}, {{"token", "SAMPLETOKEN"}}, true},
        {"unknown token", {{"accessToken", "FORGED"}}, {{"token", "FORGED"}}, false},
        {"no token", {{"accessToken", ""}}, Json::object(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json d = data("/api/Auth/validateToken", envelope(c.body, c.head));
        EXPECT_EQ(d.is_object() && d.contains("userId"), c.user) << d;
    }
}

TEST_F(LocalServiceTest, RequestsAreRecordedAndListed) {
    send("/api/Test/echo", "first", "POST", {{"AppID", "1000000"}});
    send("/static/hello.txt", "", "GET");
    auto seen = nettest::service().requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/api/Test/echo");
    EXPECT_EQ(seen[0].body, "first");
    EXPECT_EQ(seen[0].header("appid"), "1000000");
    EXPECT_EQ(seen[1].method, "GET");

    URLResponse list = send("/__requests", "", "GET");
    Json j = jsonParse(list.body).value_or(Json());
    ASSERT_TRUE(j.is_array());
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["path"], "/api/Test/echo");
    EXPECT_EQ(j[0]["body"], "first");
    EXPECT_EQ(j[0]["headers"]["AppID"], "1000000");
    send("/__reset", "");
    EXPECT_TRUE(nettest::service().requests().empty());
}

TEST_F(LocalServiceTest, StaticFilesAnswerRanges) {
    URLResponse whole = send("/static/hello.txt", "", "GET");
    EXPECT_EQ(whole.body, "hello from static");
    URLResponse part = send("/static/hello.txt", "", "GET", {{"Range", "bytes=6-9"}});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, "from");
    EXPECT_EQ(send("/static/../Test/echo.json", "", "GET").status, 404);
}

TEST_F(LocalServiceTest, LivePlaylistSlidesWithWallTime) {
    URLResponse r = send("/static/live/index.m3u8", "", "GET");
    ASSERT_TRUE(r.ok());
    const std::string& m = r.body;
    EXPECT_EQ(m.rfind("#EXTM3U\n", 0), 0u);
    auto seqAt = m.find("#EXT-X-MEDIA-SEQUENCE:");
    ASSERT_NE(seqAt, std::string::npos);
    long long seq = std::atoll(m.c_str() + seqAt + 22);
    double elapsed = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() -
                     nettest::service().liveStart();
    EXPECT_NEAR(seq, std::floor(elapsed / 2.0), 1);
    EXPECT_NE(m.find("seg" + std::to_string(seq) + ".ts"), std::string::npos);
    EXPECT_NE(m.find("seg" + std::to_string(seq + 2) + ".ts"), std::string::npos);
    size_t segments = 0;
    for (size_t p = 0; (p = m.find("#EXTINF:", p)) != std::string::npos; ++p) ++segments;
    EXPECT_EQ(segments, 3u);
    EXPECT_NE(m.find("#EXT-X-PROGRAM-DATE-TIME:"), std::string::npos);
}

namespace {
std::string probe(const std::string& file) {
    std::string cmd = "ffprobe -v error -show_entries stream=codec_name,width,height:format_tags=creation_time "
                      "-of compact=p=0:nk=1 '" + file + "' 2>&1";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[512];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}
}  // namespace

TEST(LocalServiceMediaTest, SampleVideosAreMadeOnceAndServed) {
    // The build's media folder: made by the first run (a few seconds), reused after.
    kqservice::LocalService::Options options;
    options.dataDir = nettest::service().options().dataDir;
    kqservice::LocalService svc(options);
    ASSERT_TRUE(svc.start());
    const std::string dir = svc.options().mediaDir;
    std::string sample = probe(dir + "/sample.mp4");
    EXPECT_NE(sample.find("h264|1280|720"), std::string::npos) << sample;
    EXPECT_NE(sample.find("aac"), std::string::npos) << sample;
    EXPECT_NE(sample.find("2026-06-13T08:00:00"), std::string::npos) << sample;
    EXPECT_NE(probe(dir + "/clip.mp4").find("h264|1280|720"), std::string::npos);
    EXPECT_NE(probe(dir + "/live/seg0.ts").find("h264|1280|720"), std::string::npos);

    CurlURLLoader loader;
    std::optional<URLResponse> seg;
    // Segment 7 of the endless stream is generated segment 1.
    loader.start({svc.host() + "/static/live/seg7.ts"}, [&](const URLResponse& r) { seg = r; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return seg.has_value(); }, 10));
    EXPECT_TRUE(seg->ok());
    EXPECT_EQ(seg->header("content-type"), "video/mp2t");
    EXPECT_EQ(seg->body.size(), std::filesystem::file_size(dir + "/live/seg1.ts"));
}

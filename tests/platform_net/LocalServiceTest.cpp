/*
 * Checks the local test service over real HTTP, along with the marks it fills into its data. The
 * fixture's tests ask the one service shared by the process and read its answers as JSON, while
 * the media and games tests start services with options of their own. Requests go through the curl
 * loader, whose callback runs while the main run loop is driven, so every wait is a runUntil with
 * a time limit. The date marks are checked without a server, by handing the fill-in function a
 * fixed time.
 */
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
    // The record of requests belongs to the shared service and outlives a test; emptying it first
    // lets a test count only its own requests.
    void SetUp() override { nettest::service().clearRequests(); }

    // Makes the asynchronous loader look like a blocking call: the callback stores the response,
    // and the run loop runs until it is there or 10 seconds have gone. On a timeout the
    // expectation fails and an empty response is returned, so the caller's comparisons still run.
    URLResponse send(const std::string& path, const std::string& body, const std::string& method = "POST",
                     Headers headers = {}) {
        std::optional<URLResponse> got;
        loader.start({nettest::service().host() + path, method, headers, body, 10},
                     [&](const URLResponse& r) { got = r; });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return got.has_value(); }, 10));
        return got.value_or(URLResponse{});
    }
    // A body that does not parse becomes a null Json, whose "data" is null as well, so the
    // caller's comparison reports the failure.
    Json data(const std::string& path, const std::string& body) {
        return jsonParse(send(path, body).body).value_or(Json())["data"];
    }

    CurlURLLoader loader;
};

// Parameters go into "body", the access token into "head"; a test that leaves out the head sends
// an empty object there.
std::string envelope(Json body, Json head = Json::object()) { return Json{{"head", head}, {"body", body}}.dump(2); }

}  // namespace

TEST_F(LocalServiceTest, PagesFollowThePageIndex) {
    struct Case {
        const char* name;
        std::string path;
        std::string body;
        Json expected;
    };
    // The expected values come from the files NetTestSupport.cpp writes. Pages 1 and 2 of list
    // have files of their own, page 3 falls to list.empty.json with its empty array, and a request
    // without a readable page index gets list.json, which says "none". For nolast there is no
    // empty file, so page 4 gets the plain nolast.json.
    std::vector<Case> cases = {
        {"page 1", "/api/Test/list", envelope({{"pageIndex", 1}}), {{"page", 1}}},
        {"page 2 as text", "/api/Test/list", envelope({{"pageIndex", "2"}}), {{"page", 2}}},
        {"beyond the last page", "/api/Test/list", envelope({{"pageIndex", 3}}), Json::array()},
        {"no page index", "/api/Test/list", envelope(Json::object()), {{"page", "none"}}},
        {"not JSON", "/api/Test/list", "pageIndex=1", {{"page", "none"}}},
        {"beyond the last page, no empty answer",
         "/api/Test/nolast",
         envelope({{"pageIndex", 4}}),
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
    // The data file holds the mark {{HOST}}, so a matching host shows that marks are filled in on
    // the way out.
    Json d = data("/api/Test/echo", "{}");
    EXPECT_EQ(d["host"], nettest::service().host());
    EXPECT_EQ(nettest::service().baseUrl(), nettest::service().host() + "/api/");
    EXPECT_EQ(nettest::service().logBaseUrl(), nettest::service().host() + "/logapi/");

    // A method without a data file, a path with a .. segment, and one whose slash is written %2F,
    // so that the .. segment appears only after decoding.
    for (std::string path : {"/api/Test/missing", "/api/../Test/echo", "/api/Test/..%2Fecho"}) {
        SCOPED_TRACE(path);
        URLResponse r = send(path, "{}");
        EXPECT_EQ(r.status, 404);
    }
    // The test data has no file for this path, yet it has to answer with code "0".
    URLResponse log = send("/logapi/log/uploadAppLog", R"({"visit":[]})");
    EXPECT_EQ(jsonParse(log.body).value_or(Json())["code"], "0");
}

TEST_F(LocalServiceTest, TokenCheckNamesTheUserOnlyForAKnownToken) {
    // The token comes from loginUser.json. The cases below send this same text, so a different one
    // here stops the test.
    Json login = data("/api/Auth/loginUser", envelope({{"phone", "1"}, {"password", "x"}}));
    ASSERT_EQ(login["token"], "SAMPLETOKEN");
    struct Case {
        const char* name;
        Json head;
        Json body;
        bool user;
    };
    // validateToken.json names user 77 whatever is asked, so a missing userId can only come from
    // the service's own check of the token. An empty token in the head does not spoil a known one
    // in the parameters.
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
    // The lookup by name ignores case: the header was sent as AppID. The JSON list further down
    // keeps the spelling that was sent.
    EXPECT_EQ(seen[0].header("appid"), "1000000");
    EXPECT_EQ(seen[1].method, "GET");

    // The record read over HTTP still has two entries: the request for the list is not among them.
    URLResponse list = send("/__requests", "", "GET");
    Json j = jsonParse(list.body).value_or(Json());
    ASSERT_TRUE(j.is_array());
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["path"], "/api/Test/echo");
    EXPECT_EQ(j[0]["body"], "first");
    EXPECT_EQ(j[0]["headers"]["AppID"], "1000000");
    // Emptying over HTTP leaves no entry for the reset itself either.
    send("/__reset", "");
    EXPECT_TRUE(nettest::service().requests().empty());
}

TEST_F(LocalServiceTest, StaticFilesAnswerRanges) {
    URLResponse whole = send("/static/hello.txt", "", "GET");
    EXPECT_EQ(whole.body, "hello from static");
    // Both ends of a byte range count: in "hello from static" bytes 6 to 9 are f, r, o and m, four
    // bytes.
    URLResponse part = send("/static/hello.txt", "", "GET", {{"Range", "bytes=6-9"}});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, "from");
    // Test/echo.json does exist beside the static folder, so the 404 shows that a path cannot
    // climb out of it.
    EXPECT_EQ(send("/static/../Test/echo.json", "", "GET").status, 404);
}

TEST_F(LocalServiceTest, LivePlaylistSlidesWithWallTime) {
    URLResponse r = send("/static/live/index.m3u8", "", "GET");
    ASSERT_TRUE(r.ok());
    const std::string& m = r.body;
    // rfind with position 0 can match only at the very start, which makes this a starts-with test.
    EXPECT_EQ(m.rfind("#EXTM3U\n", 0), 0u);
    auto seqAt = m.find("#EXT-X-MEDIA-SEQUENCE:");
    ASSERT_NE(seqAt, std::string::npos);
    // The tag is 22 characters long, so the number begins right after it; atoll stops at the
    // line's end.
    long long seq = std::atoll(m.c_str() + seqAt + 22);
    double elapsed = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() -
                     nettest::service().liveStart();
    // A new segment begins every 2 seconds: 9.3 seconds after the start the first one listed is
    // number 4. One either way is allowed, because time passes between the service's answer and
    // the clock reading here.
    EXPECT_NEAR(seq, std::floor(elapsed / 2.0), 1);
    // The window holds three segments, so a playlist starting at 4 names seg4 to seg6.
    EXPECT_NE(m.find("seg" + std::to_string(seq) + ".ts"), std::string::npos);
    EXPECT_NE(m.find("seg" + std::to_string(seq + 2) + ".ts"), std::string::npos);
    size_t segments = 0;
    // The ++p moves past the tag just found; without it find would return the same place for ever.
    for (size_t p = 0; (p = m.find("#EXTINF:", p)) != std::string::npos; ++p) ++segments;
    EXPECT_EQ(segments, 3u);
    EXPECT_NE(m.find("#EXT-X-PROGRAM-DATE-TIME:"), std::string::npos);
}

namespace {
// Returns what ffprobe prints, values parted by bars, as in "h264|1280|720". Its error output is
// joined in, so a missing or broken file shows its reason in the failure message. If the program
// cannot be started the text is empty, and the caller's search fails.
std::string probe(const std::string& file) {
    std::string cmd =
        "ffprobe -v error -show_entries stream=codec_name,width,height:format_tags=creation_time "
        "-of compact=p=0:nk=1 '" +
        file + "' 2>&1";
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
    // Only the data folder is taken from the shared service. The media options keep their
    // defaults, and the folder in use is read back from the started service.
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
    // The served segment is matched to the file on disk by its size, not byte by byte.
    EXPECT_EQ(seg->body.size(), std::filesystem::file_size(dir + "/live/seg1.ts"));
}

namespace {
// Seconds since 1970 of a local (Asia/Shanghai in tests) date and time.
double localTime(int y, int mo, int d, int h, int mi) {
    std::tm tm{};
    // The C structure counts years from 1900 and months from 0, so February 2031 is stored as 131
    // and 1.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    // A negative value leaves it to mktime to find out whether summer time holds on that date.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}
}  // namespace

TEST(LocalServiceDatesTest, MarksBecomeDatesCountedFromTheServicesDay) {
    struct Case {
        const char* text;
        double now;
        const char* expected;
    };
    // Times picked so that small steps cross a border: the end of February in a year without a
    // 29th, half an hour past midnight, and the last evening of a year.
    const double lateMorning = localTime(2031, 2, 28, 10, 15);
    const double afterMidnight = localTime(2031, 3, 1, 0, 30);
    const double lateEvening = localTime(2031, 12, 31, 23, 20);
    // DAY counts days; NOW and TODAY count minutes and give date, hour and minute. NOW may leave
    // the day: 00:30 less 60 is 23:30 the day before. TODAY is held within it: the same step stops
    // at 00:00, and 23:20 plus 120 stops at 23:59. With three braces, the inner two open the mark
    // and the outer one stays.
    std::vector<Case> cases = {
        {"{{DAY+0}}", lateMorning, "2031-02-28"},
        {"{{DAY+1}} 19:00:00", lateMorning, "2031-03-01 19:00:00"},
        {"{{DAY-3}}", afterMidnight, "2031-02-26"},
        {"{{DAY+1}}", lateEvening, "2032-01-01"},
        {"{{NOW-60}}:00.0", lateMorning, "2031-02-28 09:15:00.0"},
        {"{{NOW-60}}", afterMidnight, "2031-02-28 23:30"},
        {"{{TODAY-60}}", afterMidnight, "2031-03-01 00:00"},
        {"{{TODAY+120}}", lateEvening, "2031-12-31 23:59"},
        {"{{TODAY+45}}", lateMorning, "2031-02-28 11:00"},
        {"{{HOST}}/static/a.png", lateMorning, "http://h:1/static/a.png"},
        // Not a mark: left as it stands.
        {"{{DAY}} {{DAY+x}} {{WEEK+1}} {{DAY+1", lateMorning, "{{DAY}} {{DAY+x}} {{WEEK+1}} {{DAY+1"},
        {"{{{DAY+0}}}", lateMorning, "{2031-02-28}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kqservice::LocalService::fillIn(c.text, "http://h:1", c.now), c.expected);
    }
}

TEST(LocalServiceDatesTest, TheSampleGamesFollowTheDayTheServiceRunsAndComeInTheServicesOrder) {
    kqservice::LocalService::Options options;
    options.makeMedia = false;
    // With a fixed clock the dates in the sample data come out the same on every run, so the
    // checks below can name them.
    options.now = localTime(2031, 5, 20, 15, 0);
    kqservice::LocalService svc(options);
    ASSERT_TRUE(svc.start());
    CurlURLLoader loader;
    auto games = [&](const std::string& sport, const std::string& status) {
        std::optional<URLResponse> got;
        loader.start({svc.baseUrl() + "QueryGameData/getGames",
                      "POST",
                      {},
                      envelope({{"sportType", sport}, {"gameStatus", status}, {"pageIndex", 1}}),
                      10},
                     [&](const URLResponse& r) { got = r; });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return got.has_value(); }, 10));
        Json list = jsonParse(got ? got->body : "").value_or(Json())["data"];
        // The first 16 characters reach to the minute, as in "2031-05-20 14:00". Year first and
        // zero-padded, they sort as text in the order of time.
        std::vector<std::pair<std::string, std::string>> out;  // start time, state
        for (const auto& g : list)
            out.emplace_back(g["startTime"].get<std::string>().substr(0, 16), jsonText(g, "gameMixStatus"));
        return out;
    };
    bool liveAnHourAgo = false;
    for (const char* sport : {"basketball", "football", "other"}) {
        SCOPED_TRACE(sport);
        auto unfinished = games(sport, "1");
        auto finished = games(sport, "2");
        // These stop the test when a list is empty, since front() and back() below need an
        // element. A failed request ends up here too, as its missing list gives no entries.
        ASSERT_FALSE(unfinished.empty());
        ASSERT_FALSE(finished.empty());
        // Not finished: soonest first; finished: latest first.
        for (size_t i = 1; i < unfinished.size(); ++i) EXPECT_LE(unfinished[i - 1].first, unfinished[i].first);
        for (size_t i = 1; i < finished.size(); ++i) EXPECT_GE(finished[i - 1].first, finished[i].first);
        EXPECT_EQ(unfinished.front().first.substr(0, 10), "2031-05-20") << "today's games first";
        EXPECT_LE(finished.front().first, "2031-05-20 15:00");
        // A team's older games reach back a few months.
        EXPECT_GE(finished.back().first, "2030-11-20");
        // The limit has no time part, and a longer text sorts after its own beginning: "2031-06-03
        // 00:00" would fail, so 2 June is the last day allowed.
        EXPECT_LE(unfinished.back().first, "2031-06-03");
        for (const auto& [start, state] : unfinished) {
            // One hour before the fixed 15:00. One such game in any of the three sports is enough,
            // so the flag is checked after the loop.
            if (state == "13") liveAnHourAgo = liveAnHourAgo || start == "2031-05-20 14:00";
            if (state.size() == 2) EXPECT_EQ(start.substr(0, 10), "2031-05-20") << "live games are today's";
        }
    }
    EXPECT_TRUE(liveAnHourAgo);
}

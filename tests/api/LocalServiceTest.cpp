// The request helper against the local service over HTTP: what arrives at
// the service (headers, envelope), paged game lists, the login, superseding,
// statuses, log uploads, and a sample answer for every method.

#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>
#include <optional>
#include <set>

#include "api/KQApiContext.h"
#include "api/KQHttpHelper.h"
#include "api/KQLogUpload.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/Model.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/KQPlayerRecordIndexModel.h"
#include "api/models/KQCityModel.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/URLLoader.h"
#include "tests/fuzz_api/FuzzEntry.h"
#include "tests/service/LocalService.h"
#include "tests/service/SampleWorld.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

// What one request delivered, filled in by the callbacks of success() and failure(). wait() looks
// at done alone. The status starts at -1 because 0 is a real outcome here: a cancelled request
// reports it.
struct Result {
    bool done = false;
    bool succeeded = false;
    int status = -1;
    Json answer;
    long errorCode = 0;
};

// One service runs for the whole suite, while its recorded requests and set answers are cleared
// before each test. A test may therefore count requests from zero, but must set its own answers.
class LocalServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        kqservice::LocalService::Options options;
        // The tests here compare the addresses of pictures and streams as text and load none of
        // them.
        options.makeMedia = false;
        service = new kqservice::LocalService(options);
        ASSERT_TRUE(service->start());
    }
    static void TearDownTestSuite() {
        delete service;
        service = nullptr;
    }
    void SetUp() override {
        kqtest::resetState();
        KQApiContext::resetProviders();
        platform::URLLoader::setShared(nullptr);  // the network loader
        platform::Settings::shared().set("api.base", service->baseUrl());
        platform::Settings::shared().set("log.base", service->logBaseUrl());
        // The service outlives the single test. Without these two lines the request counts would
        // add up across tests, and an answer set in one, such as the delayed getGameTeams, would
        // still be served in the next.
        service->clearRequests();
        service->clearAnswers();
    }
    void TearDown() override {
        // Both addresses are taken back so that tests run later in the same program don't ask a
        // service that has been deleted.
        platform::Settings::shared().set("api.base", nullptr);
        platform::Settings::shared().set("log.base", nullptr);
        KQApiContext::resetProviders();
    }

    // The callback holds a reference to r, so the Result must live until the request has ended.
    // The answer is copied because r is read after the callback has returned.
    KQHttpHelper::Success success(Result& r) {
        return [&r](int status, Json& answer) {
            r.done = r.succeeded = true;
            r.status = status;
            r.answer = answer;
        };
    }
    // Only the status and the error's code are kept; r.answer stays null, so a test can't mistake
    // a failure for an empty answer.
    KQHttpHelper::Failure failure(Result& r) {
        return [&r](int status, const platform::URLError& error) {
            r.done = true;
            r.succeeded = false;
            r.status = status;
            r.errorCode = error.code;
        };
    }
    // Callbacks arrive while the main run loop turns, so a test has to come through here before it
    // reads a Result. False means the limit ran out with no callback, which ends the test at its
    // ASSERT_TRUE instead of hanging it.
    bool wait(const Result& r) {
        return platform::RunLoop::main().runUntil([&] { return r.done; }, 10);
    }
    std::string url(const std::string& service_, const std::string& method) {
        return service->baseUrl() + service_ + "/" + method;
    }

    // Static because SetUpTestSuite is static and gtest builds a new fixture object for every
    // test.
    static kqservice::LocalService* service;
};

kqservice::LocalService* LocalServiceTest::service = nullptr;

// The service's test addresses ("Test/slow", ...) as operations of one kind,
// and one of another kind.
constexpr KQOperation kSlow{"Test", "slow", "test"};
// These two have kinds of their own so that a test can send both at once on one helper without the
// second cancelling the first.
constexpr KQOperation kBroken{"Test", "broken", "broken"};
constexpr KQOperation kHtml{"Test", "html", "html"};

TEST_F(LocalServiceTest, TheServiceReceivesTheEnvelopeAndExactlyTheFixedHeaders) {
    auto helper = KQHttpHelper::create();
    Result r;
    // The provider is asked by method name. It answers for this one method, and the value comes
    // back below as the head's serviceId.
    KQApiContext::setServiceIdProvider([](const std::string& m) { return m == "getCityStadiumList" ? "01005" : ""; });
    Json params = {{"cityId", 330100}, {"pageIndex", 1}, {"order", "distance"}};
    helper->send(kqop::getCityStadiumList, params, success(r), failure(r));
    ASSERT_TRUE(wait(r));
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(platform::jsonText(r.answer, "code"), "0");

    auto received = service->requestsTo("getCityStadiumList");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    std::set<std::string> names;
    for (const auto& [name, value] : received[0].headers) {
        std::string lower;
        // Header names don't depend on case, so they are compared in lower case. The cast matters
        // because std::tolower is undefined for a negative char.
        for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        names.insert(lower);
    }
    // The sets must be equal, so one header more, such as a Content-Type or User-Agent added by
    // the network loader, fails the test just as a lost one does.
    EXPECT_EQ(names, (std::set<std::string>{"appversion", "accesstoken", "appid", "host", "content-length"}));
    EXPECT_EQ(received[0].header("AppVersion"), "0.1.85004913");
    EXPECT_EQ(received[0].header("AccessToken"), "KLV");
    EXPECT_EQ(received[0].header("AppID"), "1000000");
    Json env = platform::jsonParse(received[0].body).value();
    // The parameters travel unchanged, types included: cityId has to arrive as the number 330100,
    // and the text "330100" would not compare equal.
    EXPECT_EQ(env["body"], params);
    // A field added to the envelope's head or dropped from it has to be matched here.
    EXPECT_EQ(env["head"].size(), 11u);
    EXPECT_EQ(env["head"]["serviceId"], "01005");

    // The venues' pictures point at the service itself.
    std::string image = platform::jsonText(r.answer["data"]["stadiumList"][0], "images");
    // rfind with position 0 can match at the very start only, which makes this a test for a
    // prefix.
    EXPECT_EQ(image.rfind(service->host() + "/static/img/", 0), 0u) << image;
}

TEST_F(LocalServiceTest, GameListsComeInPagesOfTwenty) {
    auto helper = KQHttpHelper::create();
    std::vector<size_t> sizes;
    for (int page = 1; page <= 3; ++page) {
        bool done = false;
        std::vector<std::shared_ptr<KQCompetitionModel>> games;
        // This form of send delivers finished records and a KQApiError, where the Result callbacks
        // take the raw answer and a URLError.
        helper->send(
            kqop::getGames, Json{{"pageIndex", page}, {"pageSize", 20}, {"sportType", "basketball"}},
            [&](std::vector<std::shared_ptr<KQCompetitionModel>>& page) {
                done = true;
                // Here page is the delivered list; the parameter hides the loop's page number. The
                // list is copied out because the checks run after the callback.
                games = page;
            },
            [&](const KQApiError& error) {
                done = true;
                ADD_FAILURE() << error.message;
            });
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done; }, 10));
        sizes.push_back(games.size());
        for (const auto& g : games) {
            if (!g->livePullUrlHi().empty()) {
                EXPECT_EQ(g->livePullUrlHi(), service->host() + "/static/live/index.m3u8");
            }
        }
    }
    // One full page, one begun and one empty: the sample data must hold 21 to 39 basketball games
    // for this to pass. A page past the end is a success with an empty list, since the error
    // callback would have failed the test.
    EXPECT_EQ(sizes[0], 20u);
    EXPECT_GT(sizes[1], 0u);
    EXPECT_LT(sizes[1], 20u);
    EXPECT_EQ(sizes[2], 0u);
}

TEST_F(LocalServiceTest, TheSampleUserLogsInAndTheTokenIsValid) {
    auto helper = KQHttpHelper::create();
    Result login;
    helper->send(kqop::loginUser, Json{{"phone", "13800000000"}, {"password", "encrypted"}}, success(login),
                 failure(login));
    ASSERT_TRUE(wait(login));
    ASSERT_EQ(platform::jsonText(login.answer, "code"), "0");
    std::string token = platform::jsonText(login.answer["data"], "token");
    std::string userId = platform::jsonText(login.answer["data"], "userId");
    ASSERT_FALSE(token.empty());
    // The test stores the login itself. The helper takes both values from these stores when it
    // builds the next request's head, which is checked below.
    platform::UserDefaults::secure().setString("TOKEN", token);
    platform::UserDefaults::standard().setString("USERID", userId);

    Result valid;
    helper->send(kqop::validateToken, Json::object(), success(valid), failure(valid));
    ASSERT_TRUE(wait(valid));
    EXPECT_EQ(platform::jsonText(valid.answer["data"], "userId"), userId);
    // Read before the forged token is sent, while there is exactly one validateToken request on
    // record.
    auto sent = service->requestsTo("validateToken");
    ASSERT_EQ(sent.size(), 1u);
    Json head = platform::jsonParse(sent[0].body).value()["head"];
    EXPECT_EQ(head["accessToken"], token);
    EXPECT_EQ(head["uid"], userId);
    // The token never travels as a header.
    EXPECT_EQ(sent[0].header("AccessToken"), "KLV");

    // Only the token changes; USERID still names the real user, so the refusal must come from the
    // token.
    platform::UserDefaults::secure().setString("TOKEN", "forged");
    Result invalid;
    helper->send(kqop::validateToken, Json::object(), success(invalid), failure(invalid));
    ASSERT_TRUE(wait(invalid));
    EXPECT_NE(platform::jsonText(invalid.answer, "code"), "0");
    // Indexing turns a missing "data" into null, and contains() is false on null, so this holds
    // whether the refusal leaves the data out or sends it without a user.
    EXPECT_FALSE(invalid.answer["data"].contains("userId"));
}

TEST_F(LocalServiceTest, SupersedingStatusesAndBodies) {
    // The delay of 1.0 keeps this request under way while the next one is sent. An immediate
    // answer could arrive first and leave nothing to cancel.
    service->setAnswer("/api/Test/slow", {200, R"({"code":"0","data":"slow"})", "application/json", 1.0});
    service->setAnswer("/api/Test/broken", {500, R"({"code":"0"})", "application/json", 0});
    service->setAnswer("/api/Test/html", {200, "<html>maintenance</html>", "text/html", 0});

    auto helper = KQHttpHelper::create();
    Result first, second;
    helper->send(kSlow, Json::object(), success(first), failure(first));
    // Another address with the same kind: what supersedes a request is the kind, not the method.
    helper->send(KQOperation{"BaseData", "getCityStadiumList", kSlow.kind}, Json::object(), success(second),
                 failure(second));
    ASSERT_TRUE(wait(first));
    ASSERT_TRUE(wait(second));
    EXPECT_FALSE(first.succeeded);
    // A cancelled request still gets its failure callback, with status 0 because no response was
    // taken and -999, the code Apple's URL loading uses for "cancelled".
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.errorCode, -999);
    EXPECT_TRUE(second.succeeded);

    // Another helper is not affected.
    auto other = KQHttpHelper::create();
    Result a, b;
    // The same kind at the same moment, but on two helpers: each helper cancels only among its own
    // requests, so both get through.
    helper->send(kSlow, Json::object(), success(a), failure(a));
    other->send(kSlow, Json::object(), success(b), failure(b));
    ASSERT_TRUE(wait(a));
    ASSERT_TRUE(wait(b));
    EXPECT_TRUE(a.succeeded);
    EXPECT_TRUE(b.succeeded);

    Result broken, html;
    helper->send(kBroken, Json::object(), success(broken), failure(broken));
    helper->send(kHtml, Json::object(), success(html), failure(html));
    ASSERT_TRUE(wait(broken));
    ASSERT_TRUE(wait(html));
    // The HTTP status decides before the body does: the "code" of "0" in this answer doesn't make
    // a 500 a success.
    EXPECT_FALSE(broken.succeeded);
    EXPECT_EQ(broken.status, 500);
    // A body that isn't JSON still counts as success under status 200 and arrives as a null
    // answer, so a success callback must be ready for null.
    EXPECT_TRUE(html.succeeded);
    EXPECT_TRUE(html.answer.is_null());
}

TEST_F(LocalServiceTest, VisitRecordsAreUploadedToTheLogServer) {
    Json record = {{"recordtype", "video"}, {"dataid", "50011"}, {"clientid", "C"}, {"appid", "1000000"}};
    // Records wait in the user defaults as an array under this key until an upload takes them.
    platform::UserDefaults::standard().set(KQLogUpload::kVisitStatisticsKey, Json::array({record}));
    bool finished = false, delivered = false;
    KQLogUpload::uploadVisitRecords([&](bool d) {
        finished = true;
        delivered = d;
    });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return finished; }, 10));
    EXPECT_TRUE(delivered);
    // The key is gone altogether after delivery, so the next upload can't send the same records
    // twice.
    EXPECT_FALSE(platform::UserDefaults::standard().has(KQLogUpload::kVisitStatisticsKey));
    auto sent = service->requestsTo("uploadAppLog");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/logapi/log/uploadAppLog");
    Json body = platform::jsonParse(sent[0].body).value();
    // Log uploads carry no envelope: the records lie directly under "logModels", while the fixed
    // headers are sent as for other requests.
    EXPECT_FALSE(body.contains("head"));
    EXPECT_EQ(body["logModels"][0]["dataid"], "50011");
    EXPECT_EQ(sent[0].header("AppID"), "1000000");
}

// Every method with a sample answer answers code "0", and every record
// builds from every answer.
TEST_F(LocalServiceTest, EverySampleAnswerArrivesAndBuildsRecords) {
    auto helper = KQHttpHelper::create();
    size_t methods = 0;
    // The folders give the operations: a file QueryGameData/getGameTeams.json would stand for
    // service "QueryGameData" and method "getGameTeams".
    const std::filesystem::path data = std::filesystem::path(kqtest::sourceDir()) / "tests/service/data";
    for (const auto& folder : std::filesystem::directory_iterator(data)) {
        const std::string serviceWord = folder.path().filename();
        if (!folder.is_directory() || serviceWord == "static" || serviceWord == "Test") continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            std::string name = file.path().stem();
            // stem() drops the last extension only, so getAppGameEventDescrips.byGameId.json
            // leaves a name with a dot and is passed over, as it is a table and not a method.
            if (name.find('.') != std::string::npos) continue;  // page files
            Result r;
            // The sample token makes the token check answer for the user too.
            const KQOperation sample{serviceWord.c_str(), name.c_str(), "sample"};
            helper->send(sample, Json{{"token", "SAMPLETOKEN90001"}}, success(r), failure(r));
            // All these requests share the kind "sample". Each must have ended before the next is
            // sent, or the next would cancel it.
            ASSERT_TRUE(wait(r)) << serviceWord << "/" << name;
            EXPECT_TRUE(r.succeeded) << serviceWord << "/" << name;
            // A write the sample world keeps refuses a request without the
            // ids it changes (SampleWorldTest sends them).
            if (!kqservice::SampleWorld::changes().count(serviceWord + "/" + name))
                EXPECT_EQ(platform::jsonText(r.answer, "code"), "0") << serviceWord << "/" << name;
            std::string text = r.answer.dump();
            // The data files write this mark where the service's own address belongs; one left in
            // an answer would be a dead address.
            EXPECT_EQ(text.find("{{HOST}}"), std::string::npos);
            // The same entry the fuzzer uses. Its result isn't looked at: the check is that
            // building records from real answers gets through without a crash.
            kqFuzzApiOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
            ++methods;
        }
    }
    // A lower bound, so that a walk which finds few or no files can't pass by checking nothing.
    EXPECT_GE(methods, 90u);
}

// The operations no screen sends yet: the venue service's sport types and
// venue search, the game service's cities with games, a game's two teams and
// its team search, the user's game counts. Each reaches its own address
// (not the combined search's of the same method) and delivers the records
// its row names; the cities always ask from version 0 as a number.
TEST_F(LocalServiceTest, TheOperationsNoScreenSendsYetDeliverTheirRecords) {
    auto helper = KQHttpHelper::create();
    // Sends one operation, hands what it delivers to check, and returns the "body" the service
    // received, or null if none arrived. The generic callback takes whatever record type the
    // operation names.
    auto run = [&](const auto& operation, const Json& params, auto check) -> Json {
        service->clearRequests();
        bool done = false;
        helper->send(
            operation, params,
            [&](auto& delivered) {
                done = true;
                // A failed ASSERT inside check leaves that lambda alone, so the request itself is
                // still examined afterwards. done is set first for the same reason.
                check(delivered);
            },
            [&](const KQApiError& error) {
                done = true;
                ADD_FAILURE() << operation.method << ": " << error.message;
            });
        // EXPECT and not ASSERT, because gtest's fatal checks can't be used in a function that
        // returns a value.
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return done; }, 10)) << operation.method;
        auto sent = service->requestsTo(std::string(operation.service) + "/" + operation.method);
        EXPECT_EQ(sent.size(), 1u) << operation.method;
        return sent.empty() ? Json() : platform::jsonParse(sent[0].body).value_or(Json())["body"];
    };

    // Neither this stored version nor the caller's "5" may reach the service: the body expected
    // below is the number 0.
    platform::UserDefaults::standard().setString("KQ_LastCityVersion", "12");
    Json body = run(kqop::getGameCitys, Json{{"versionNo", "5"}},
                    [](std::vector<std::shared_ptr<KQCityModel>>& cities) {
                        ASSERT_EQ(cities.size(), 3u);
                        EXPECT_EQ(cities[0]->cityName(), "杭州");
                    });
    EXPECT_EQ(body, (Json{{"versionNo", 0}}));

    run(kqop::getSportTypes, Json::object(), [](Json& types) {
        ASSERT_TRUE(types.is_array());
        ASSERT_EQ(types.size(), 3u);
        EXPECT_EQ(types[1]["itemKey"], "football");
        EXPECT_EQ(types[1]["itemValue"], "足球");
    });
    body = run(kqop::searchStadiumRequst, Json{{"keyword", "篮球"}}, [](std::vector<std::shared_ptr<Model>>& venues) {
        ASSERT_EQ(venues.size(), 2u);
        EXPECT_EQ(venues[0]->stadiumName(), "星光篮球馆");
    });
    EXPECT_EQ(body, (Json{{"keyword", "篮球"}})) << "the caller's parameters as they are";
    EXPECT_TRUE(service->requestsTo("Search/").empty());
    run(kqop::searchTeamsRequest, Json{{"keyword", "雷霆"}},
        [](std::vector<std::shared_ptr<KQTeamProfileModel>>& teams) {
            ASSERT_FALSE(teams.empty());
            EXPECT_EQ(teams[0]->teamName(), "星光雷霆篮球队");
        });
    run(kqop::getGameTeams, Json{{"gameId", "5013"}}, [](std::shared_ptr<KQCompetitionModel>& game) {
        ASSERT_TRUE(game && game->homeTeam() && game->guestTeam());
        EXPECT_EQ(game->homeTeam()->teamId(), "201");
        EXPECT_EQ(game->guestTeam()->teamId(), "203");
    });
    run(kqop::getPlayerGamesCount, Json::object(), [](std::shared_ptr<KQPlayerRecordIndexModel>& counts) {
        ASSERT_TRUE(counts);
        // The fallback of 0 makes a missing or unreadable count fail the comparison.
        EXPECT_GT(platform::jsonInt(counts->gamesCountEnd(), 0), 0);
        EXPECT_GT(platform::jsonInt(counts->gamesCountUnEnd(), 0), 0);
    });
}

// A game's teams and the live player's football statistics are one kind: on
// one helper the later cancels the earlier.
TEST_F(LocalServiceTest, TheGameTeamsAndTheFootballStatisticsShareAKind) {
    service->setAnswer("/api/QueryGameData/getGameTeams", {200, R"({"code":"0","data":{}})", "application/json", 1.0});
    auto helper = KQHttpHelper::create();
    // Empty until the error callback has run. The loop below waits for both outcomes, so it
    // doesn't matter whether the cancellation or the statistics arrive first.
    std::optional<KQApiError> teamsError;
    bool statistics = false;
    helper->send(
        kqop::getGameTeams, Json::object(), [](std::shared_ptr<KQCompetitionModel>&) { ADD_FAILURE(); },
        [&](const KQApiError& error) { teamsError = error; });
    helper->send(
        kqop::getFootBallStatistics, Json{{"gameId", "5012"}}, [&](auto&) { statistics = true; },
        [&](const KQApiError& error) { ADD_FAILURE() << error.message; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return statistics && teamsError; }, 10));
    EXPECT_TRUE(teamsError->cancelled());
}

// The catalogue against the service the tests use: every operation the
// program sends is answered (status 200 to 299, "code" given), at its
// address (the league statistics' with their two slashes, the log upload's
// on the log service); no two operations share an address unless they are
// one operation.
TEST_F(LocalServiceTest, EveryOperationOfTheCatalogueIsAnsweredByTheService) {
    auto helper = KQHttpHelper::create();
    std::set<std::string> addresses;
    for (const KQOperation* operation : kqop::all) {
        const std::string name = std::string(operation->service) + "/" + operation->method;
        SCOPED_TRACE(name);
        // insert() reports false in second when the address is already in the set.
        EXPECT_TRUE(addresses.insert(name).second) << "written twice";
        service->clearRequests();
        Result r;
        helper->send(*operation, Json{{"token", "SAMPLETOKEN90001"}}, success(r), failure(r));
        // Waiting for each request in turn keeps operations of one kind, such as getGameTeams and
        // getFootBallStatistics, from cancelling each other.
        ASSERT_TRUE(wait(r));
        EXPECT_TRUE(r.succeeded) << "status " << r.status;
        // Any code will do: an operation sent without the ids it needs may be refused, and a
        // refusal is an answer too.
        EXPECT_FALSE(platform::jsonText(r.answer, "code").empty());
        EXPECT_EQ(service->requestsTo(operation->method).size(), 1u);
    }
    EXPECT_EQ(addresses.size(), std::size(kqop::all));
}

}  // namespace

namespace {

// A game's events as the service picks them: after a cursor (the oldest of
// them first, so none is skipped) newest first, or a page (a cursor of 0
// too: a live page's first poll gets the newest) in the order asked; a
// football game's of either method; a live game's list grows with time; a
// game without events gets none.
TEST_F(LocalServiceTest, GameEventsByOrderCursorAndTime) {
    auto helper = KQHttpHelper::create();
    // Returns the autoIds in the order they were delivered. An event without one shows up as 0 and
    // so spoils the comparison instead of throwing.
    auto ask = [&](const std::string& method, const Json& params) {
        Result r;
        helper->send(KQOperation{"QueryGameData", method.c_str(), "events"}, params, success(r), failure(r));
        EXPECT_TRUE(wait(r));
        EXPECT_EQ(platform::jsonText(r.answer, "code"), "0");
        std::vector<long long> ids;
        for (const Json& e : r.answer["data"]["eventDescrips"]) ids.push_back(e.value("autoId", 0LL));
        return ids;
    };
    struct Case {
        const char* name;
        const char* method;
        Json params;
        std::vector<long long> ids;
    };
    // In the live case, cursor 5013003 with size 3 picks the three oldest events after it, 5013004
    // to 5013006, and lists them newest first; picking the newest three would skip events. In the
    // finished case only five remain after 5002020, so a size of 20 returns five, ascending as
    // asked. A game without events answers code "0" with an empty list.
    const Case cases[] = {
        {"the first poll, the newest",
         "getAppGameEventDescrips",
         Json{{"gameId", "5002"}, {"autoId", "0"}, {"pageSize", "5"}, {"orderBy", "desc"}},
         {5002025, 5002024, 5002023, 5002022, 5002021}},
        {"live, after a cursor",
         "getAppGameEventDescrips",
         Json{{"gameId", "5013"}, {"autoId", "5013003"}, {"pageSize", "3"}, {"orderBy", "desc"}},
         {5013006, 5013005, 5013004}},
        {"finished, the second page by cursor",
         "getFootballEventDescrips",
         Json{{"gameId", "5002"}, {"autoId", "5002020"}, {"pageSize", "20"}, {"orderBy", "asc"}},
         {5002021, 5002022, 5002023, 5002024, 5002025}},
        {"a game without events",
         "getAppGameEventDescrips",
         Json{{"gameId", "5018"}, {"pageIndex", "1"}, {"pageSize", "20"}, {"orderBy", "asc"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ask(c.method, c.params), c.ids);
    }
    auto first = ask("getFootballEventDescrips",
                     Json{{"gameId", "5002"}, {"pageIndex", "1"}, {"pageSize", "20"}, {"orderBy", "asc"}});
    // Fatal, since front() and back() are undefined on an empty vector. This page ends at 5002020,
    // the very cursor from which the case above continues.
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first.front(), 5002001);
    EXPECT_EQ(first.back(), 5002020);
    // The live game: into its third period when the service started, one
    // more event every three seconds, not all of them out yet.
    auto live = ask("getAppGameEventDescrips", Json{{"gameId", "5013"}, {"autoId", "0"}, {"pageSize", "200"}});
    // The full list is read from the service's own table, so the bound below follows the data when
    // events are added.
    std::ifstream table(std::string(KQ_SERVICE_DATA_DIR) + "/QueryGameData/getAppGameEventDescrips.byGameId.json");
    const size_t whole = Json::parse(table)["5013"]["eventDescrips"].size();
    EXPECT_GE(live.size(), 50u);
    // Bounds and not an exact count, because the list grows with the clock. At one event every
    // three seconds, the margin means at least 11 events, about 33 seconds of play, must still be
    // to come when this runs.
    EXPECT_LT(live.size(), whole - 10);
}

}  // namespace

// The request helper against the in-process table loader: the envelope, the
// fixed headers, the service id, superseding by kind, statuses and bodies.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <atomic>
#include <map>
#include <set>
#include <thread>

#include "api/KQApiContext.h"
#include "api/KQHttpHelper.h"
#include "api/KQRequestOperation.h"
#include "api/models/KQRegistrationModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/Model.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/TableURLLoader.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

// Both bases end in a slash, so a test gets an expected address by appending class and method, as
// in kApiBase + "Caller/method". SetUp stores the same two texts in the settings, which is what
// makes the helper's addresses match the ones registered with the loader.
const std::string kApiBase = "https://api.test.example/api/";
const std::string kLogBase = "https://log.test.example/logapi/";
const std::string kCallerUrl = kApiBase + "Caller/method";
// Operations of the tests' own, on that address: two kinds.
constexpr KQOperation kCaller{"Caller", "method", "caller"};
// Same address as kCaller but another kind. A test that needs two requests running side by side
// sends one of each; two sends of kCaller on one helper would make the second cancel the first.
constexpr KQOperation kOtherKind{"Caller", "method", "other"};

// Records what a request's callbacks reported. The status starts at -1 because 0 is a real result
// here (cancellation, network error, unencodable body), so a callback that never ran can't be
// mistaken for one that reported 0.
struct Outcome {
    int calls = 0;
    bool succeeded = false;
    int status = -1;
    Json answer;
    platform::URLError error;
};

// The lambda keeps a reference to the Outcome, so the Outcome has to live until the run loop has
// delivered the result. The answer is copied out, which lets a test inspect it after the
// callback's own reference has ended.
KQHttpHelper::Success onSuccess(Outcome& o) {
    return [&o](int status, Json& answer) {
        ++o.calls;
        o.succeeded = true;
        o.status = status;
        o.answer = answer;
    };
}

// Counts into the same field as onSuccess. With both built on one Outcome, calls == 1 shows that
// exactly one of the two callbacks ran, and ran once.
KQHttpHelper::Failure onFailure(Outcome& o) {
    return [&o](int status, const platform::URLError& error) {
        ++o.calls;
        o.succeeded = false;
        o.status = status;
        o.error = error;
    };
}

// The service-id table as the foundation builds it from resources/serviceID.xml.
std::map<std::string, std::string> serviceIdTable() {
    // A file that can't be loaded gives an empty table instead of an error; the test using it
    // asserts a minimum size to notice that.
    std::map<std::string, std::string> table;
    pugi::xml_document doc;
    if (!doc.load_file((kqtest::sourceDir() + "/resources/serviceID.xml").c_str())) return table;
    // The XPath takes elements at any depth that have an "interface" attribute. If two share an
    // interface the later one wins, and an element without "id" maps to an empty text, since
    // pugixml returns "" for an absent attribute.
    for (auto node : doc.select_nodes("//*[@interface]")) {
        table[node.node().attribute("interface").value()] = node.node().attribute("id").value();
    }
    return table;
}

// Runs each test against its own TableURLLoader, installed as the process-wide loader, with the
// two base addresses set. Tests register answers on the loader, send through a helper, advance the
// main run loop by hand and then read the callbacks' records and the requests the loader kept.
// Settings, providers and the shared loader outlive a test object, so SetUp and TearDown both
// reset them.
class HttpHelperTest : public ::testing::Test {
protected:
    // The loader is made new for each test, so index 0 in its list of requests is the test's own
    // first request. Providers are reset so that the envelope starts from the stored session
    // values and the device, not from what an earlier test installed.
    void SetUp() override {
        kqtest::resetState();
        KQApiContext::resetProviders();
        platform::Settings::shared().set("api.base", kApiBase);
        platform::Settings::shared().set("log.base", kLogBase);
        loader = std::make_shared<platform::TableURLLoader>();
        platform::URLLoader::setShared(loader);
    }
    // "api.accessTokenHeader" is cleared here although SetUp doesn't set it: the header test
    // changes it to "XYZ", and a later test expecting "KLV" would otherwise depend on the order in
    // which tests run.
    void TearDown() override {
        platform::URLLoader::setShared(nullptr);
        platform::Settings::shared().set("api.base", nullptr);
        platform::Settings::shared().set("log.base", nullptr);
        platform::Settings::shared().set("api.accessTokenHeader", nullptr);
        KQApiContext::resetProviders();
    }
    // Enough for answers registered without a delay. A test whose answer has a delay must advance
    // the loop past that delay itself, for instance by 2.0 for a delay of 1.0.
    void settle() { platform::RunLoop::main().advance(0.01); }
    // Parses the body of the i-th request in the order sent. at() throws when there is no such
    // request, which fails the test, and a body that isn't JSON becomes null, so the comparison
    // that follows fails instead of reading bad data.
    Json sentBody(size_t i) { return platform::jsonParse(loader->requests().at(i).body).value_or(Json()); }

    // Also held by URLLoader as the shared loader; the test keeps its own pointer to register
    // answers and to read back the requests.
    std::shared_ptr<platform::TableURLLoader> loader;
};

// The two sends use different kinds on one helper, so neither cancels the other and both envelopes
// can be compared.
TEST_F(HttpHelperTest, EnvelopeHeadCarriesElevenFieldsAndFreshIds) {
    loader->answerJson(kCallerUrl, R"({"code":"0"})");
    auto helper = KQHttpHelper::create();
    Outcome a, b;
    // Nesting and a list mixing a number with a text show that the parameters reach "body" with
    // structure and types intact: 1 stays a number and "2" a text.
    Json params = {{"cityId", 7}, {"order", "distance"}, {"nested", {{"x", Json::array({1, "2"})}}}};
    helper->send(kCaller, params, onSuccess(a), onFailure(a));
    helper->send(kOtherKind, Json::object(), onSuccess(b), onFailure(b));
    settle();
    // An ASSERT, because the loop below reads requests 0 and 1 by index.
    ASSERT_EQ(loader->requests().size(), 2u);

    // Collects both ids of both requests. Two requests with two ids each make four, so a size of 4
    // rules out a repeat within one request as well as between the two.
    std::set<std::string> ids;
    for (size_t i = 0; i < 2; ++i) {
        Json env = sentBody(i);
        ASSERT_TRUE(env.is_object());
        // "head" and "body" are the only members at the top; a third one would fail here.
        EXPECT_EQ(env.size(), 2u);
        // Refers into env, which lives to the end of this pass of the loop. Binding it straight to
        // sentBody(i)["head"] would leave a reference into a temporary that is already gone.
        const Json& head = env["head"];
        ASSERT_EQ(head.size(), 11u);
        // With no client id provider installed, the id falls back to the device's vendor
        // identifier; the next test installs a provider and sees its value instead.
        EXPECT_EQ(head["clientId"], platform::Device::vendorIdentifier());
        EXPECT_EQ(head["serviceId"], "");
        EXPECT_EQ(head["appid"], "1000000");
        EXPECT_EQ(head["version"], "2.3.0");
        EXPECT_EQ(head["rpcId"], "0");
        EXPECT_EQ(head["platformId"], "IOS");
        EXPECT_EQ(head["sourceId"], "");
        // Logged out: empty texts, not missing.
        EXPECT_EQ(head["accessToken"], "");
        EXPECT_EQ(head["uid"], "");
        for (const char* key : {"requestId", "sessionId"}) {
            // Checked before the conversion below, which throws when the value isn't a text.
            ASSERT_TRUE(head[key].is_string());
            std::string id = head[key];
            EXPECT_EQ(id.size(), 32u);
            // The search looks for the first character outside A to Z and must find none, so an id
            // with digits, hyphens or small letters, such as a common UUID text, fails.
            EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << id;
            ids.insert(id);
        }
    }
    EXPECT_EQ(ids.size(), 4u) << "request and session ids are drawn anew for every request";
    // Compares the whole parameter object, so a field added to or lost from the caller's
    // parameters shows as well.
    EXPECT_EQ(sentBody(0)["body"], params);
    EXPECT_EQ(sentBody(1)["body"], Json::object());
    // Pretty-printed JSON.
    EXPECT_NE(loader->requests()[0].body.find('\n'), std::string::npos);
    EXPECT_EQ(loader->requests()[0].method, "POST");
    EXPECT_DOUBLE_EQ(loader->requests()[0].timeout, 20);
}

// Both requests stay unsettled until the end, while the session changes between the two sends. The
// first envelope must keep the older values, which shows that it is built inside send and not when
// the request is answered.
TEST_F(HttpHelperTest, EnvelopeReadsTheSessionAtSendTime) {
    loader->answerJson(kCallerUrl, R"({"code":"0"})");
    auto helper = KQHttpHelper::create();
    Outcome o;
    // The token comes from the secure store and the user id from the standard one. Swapping the
    // two stores would leave the first envelope without its values.
    platform::UserDefaults::secure().setString("TOKEN", "tok-123");
    platform::UserDefaults::standard().setString("USERID", "u-9");
    helper->send(kCaller, Json::object(), onSuccess(o), onFailure(o));
    // Installed after the first send and before the loop runs. From here on the providers win over
    // the stored values, which are still in place: the second envelope carries
    // "tok-from-foundation" although "tok-123" is still stored.
    KQApiContext::setUserIdProvider([] { return std::string("u-from-foundation"); });
    KQApiContext::setTokenProvider([] { return std::string("tok-from-foundation"); });
    KQApiContext::setClientIdProvider([] { return std::string("CLIENT-1"); });
    helper->send(kOtherKind, Json::object(), onSuccess(o), onFailure(o));
    settle();
    EXPECT_EQ(sentBody(0)["head"]["accessToken"], "tok-123");
    EXPECT_EQ(sentBody(0)["head"]["uid"], "u-9");
    EXPECT_EQ(sentBody(1)["head"]["accessToken"], "tok-from-foundation");
    EXPECT_EQ(sentBody(1)["head"]["uid"], "u-from-foundation");
    EXPECT_EQ(sentBody(1)["head"]["clientId"], "CLIENT-1");
}

// Headers are compared as whole collections, so an extra header fails the test just as a missing
// one does.
TEST_F(HttpHelperTest, ExactlyTheThreeFixedHeadersOnServiceAndLogAddressesOnly) {
    loader->answerJson(kCallerUrl, R"({"code":"0"})");
    loader->answerJson(kLogBase + "log/uploadAppLog", R"({"code":"0"})");
    loader->answerJson("https://elsewhere.example/lookup", R"({})");
    auto helper = KQHttpHelper::create();
    Outcome o;
    helper->send(kCaller, Json::object(), onSuccess(o), onFailure(o));
    // Goes to the log base while the requests around it go to the service base, so that both
    // addresses are shown to get the same three headers.
    helper->send(kqop::uploadAppLog, Json{{"appName", "visitrecord"}, {"logModels", Json::array()}}, onSuccess(o),
                 onFailure(o));
    // Changed between sends and before the loop runs. Requests 0 and 1 must still carry "KLV" and
    // only request 2 "XYZ", so the value is read as each request is made.
    platform::Settings::shared().set("api.accessTokenHeader", "XYZ");
    helper->send(kOtherKind, Json::object(), onSuccess(o), onFailure(o));
    settle();
    ASSERT_EQ(loader->requests().size(), 3u);
    const platform::Headers expected = {{"AppVersion", "0.1.85004913"}, {"AccessToken", "KLV"}, {"AppID", "1000000"}};
    EXPECT_EQ(loader->requests()[0].headers, expected);
    EXPECT_EQ(loader->requests()[1].headers, expected);
    const platform::Headers configured = {{"AppVersion", "0.1.85004913"}, {"AccessToken", "XYZ"}, {"AppID", "1000000"}};
    EXPECT_EQ(loader->requests()[2].headers, configured);

    // No service headers to other hosts.
    platform::URLRequest elsewhere;
    // This address begins with neither configured base. The operation is built directly, without a
    // helper, which shows that the headers are decided in operationWithRequest and not in send.
    elsewhere.url = "https://elsewhere.example/lookup";
    EXPECT_TRUE(KQRequestOperation::operationWithRequest(elsewhere, nullptr, nullptr)->request().headers.empty());

    // Whatever the request held is replaced.
    platform::URLRequest r;
    r.url = kApiBase + "BaseData/getCourtList";
    // Two headers that are not among the fixed ones. Comparing with the configured set shows that
    // neither survives and nothing is merged; the setting still holds "XYZ" at this point.
    r.headers = {{"Content-Type", "application/json"}, {"Authorization", "secret"}};
    auto op = KQRequestOperation::operationWithRequest(r, nullptr, nullptr);
    EXPECT_EQ(op->request().headers, configured);
}

// Runs operations through a provider backed by the real table and compares the "serviceId" in each
// envelope with the table's entry for the method name.
TEST_F(HttpHelperTest, ServiceIdComesFromTheTableByLastPathComponent) {
    auto table = serviceIdTable();
    // Also catches a resource file that couldn't be loaded, as serviceIdTable then returns no
    // entries.
    ASSERT_GT(table.size(), 90u);
    // The table is captured by value: the provider sits in process-wide state and must not refer
    // to this test's local. The copy is also taken before the lookups with table[...] below, which
    // insert an empty entry for a name that isn't there.
    KQApiContext::setServiceIdProvider([table](const std::string& method) {
        auto it = table.find(method);
        return it == table.end() ? std::string() : it->second;
    });
    // Pairs an operation with the address it must produce and the id expected for it. The doubled
    // slash in the league addresses must not disturb the lookup:
    // ".../api//QueryGameData/getLeagueTeamStatistics" still ends in "getLeagueTeamStatistics",
    // and that last part is the key.
    struct Case {
        KQOperation operation;
        std::string url;
        std::string expected;
    } cases[] = {
        {kqop::getGames, kApiBase + "QueryGameData/getGames", table["getGames"]},
        {kqop::getCityStadiumList, kApiBase + "BaseData/getCityStadiumList", table["getCityStadiumList"]},
        // The league statistics addresses carry two slashes.
        {kqop::getLeagueTeamStatistics, kApiBase + "/QueryGameData/getLeagueTeamStatistics",
         table["getLeagueTeamStatistics"]},
        {kqop::getLeaguePlayerStatistics, kApiBase + "/QueryGameData/getLeaguePlayerStatistics",
         table["getLeaguePlayerStatistics"]},
        {KQOperation{"QueryGameData", "noSuchMethod", "none"}, kApiBase + "QueryGameData/noSuchMethod", ""},
    };
    auto helper = KQHttpHelper::create();
    Outcome o;
    // The answers are registered under the expected address, and the sends go out in the order of
    // the cases, so the index of a case is also the index of its request below.
    for (const auto& c : cases) {
        loader->answerJson(c.url, R"({"code":"0"})");
        helper->send(c.operation, Json::object(), onSuccess(o), onFailure(o));
    }
    settle();
    ASSERT_EQ(loader->requests().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(loader->requests()[i].url, cases[i].url);
        // The first four cases must have a real id. Without this check, a method absent from the
        // table would expect an empty text, receive one and pass unnoticed; only the last case,
        // index 4, may expect that.
        EXPECT_FALSE(cases[i].expected.empty() && i < 4) << cases[i].url;
        EXPECT_EQ(sentBody(i)["head"]["serviceId"], cases[i].expected) << cases[i].url;
    }
    // Without a table: "".
    KQApiContext::setServiceIdProvider(nullptr);
    // Repeats the first operation, which had an id a moment ago. The provider is asked again for
    // each send, so removing it takes effect at once and no earlier id is remembered.
    helper->send(cases[0].operation, Json::object(), onSuccess(o), onFailure(o));
    settle();
    EXPECT_EQ(sentBody(loader->requests().size() - 1)["head"]["serviceId"], "");
}

// Covers superseding in two forms: one operation sent twice, and two operations with different
// addresses but one kind. The second form shows that the kind decides, not the address.
TEST_F(HttpHelperTest, ANewRequestOfAKindCancelsTheOlderOneOnTheSameHelper) {
    platform::TableURLLoader::Answer slow;
    slow.body = R"({"code":"0","data":"first"})";
    slow.delay = 1.0;
    platform::TableURLLoader::Answer fast;
    fast.body = R"({"code":"0","data":"second"})";
    loader->answer(kApiBase + "QueryGameData/getTeamBasketballData", slow);
    loader->answer(kApiBase + "QueryGameData/getTeamFootballData", fast);
    // Two answers under one address, because kCaller is sent twice: the newer request has to meet
    // the fast one, since "second" is the text checked for below.
    loader->answer(kCallerUrl, slow);
    loader->answer(kCallerUrl, fast);

    // The same operation twice.
    auto helper = KQHttpHelper::create();
    Outcome first, second;
    // The older request gets an answer only after 1.0, so it is still running when the next line
    // replaces it.
    helper->send(kCaller, Json::object(), onSuccess(first), onFailure(first));
    helper->send(kCaller, Json::object(), onSuccess(second), onFailure(second));
    // Two operations sharing a kind.
    Outcome basketball, football;
    helper->send(kqop::getTeamBasketballData, Json::object(), onSuccess(basketball), onFailure(basketball));
    helper->send(kqop::getTeamFootballData, Json::object(), onSuccess(football), onFailure(football));
    // Well past the slow answer's 1.0, so an older request that had wrongly been left running
    // would have called back by now and shown as a second call or as a success.
    platform::RunLoop::main().advance(2.0);

    // A cancelled request still reports, once, and through the failure callback: status 0 and code
    // -999. Callers therefore get an ending for each send and can tell this one by its code.
    for (Outcome* cancelled : {&first, &basketball}) {
        EXPECT_EQ(cancelled->calls, 1);
        EXPECT_FALSE(cancelled->succeeded);
        EXPECT_EQ(cancelled->status, 0);
        EXPECT_EQ(cancelled->error.code, -999);
    }
    for (Outcome* kept : {&second, &football}) {
        EXPECT_EQ(kept->calls, 1);
        EXPECT_TRUE(kept->succeeded);
        EXPECT_EQ(kept->answer["data"], "second");
    }
}

// Sends the same operation from two helpers, then looks at what a helper still holds after its
// request has finished.
TEST_F(HttpHelperTest, HelpersDoNotShareKindsAndFinishedEntriesStayUntilCancelled) {
    platform::TableURLLoader::Answer slow;
    slow.body = R"({"code":0})";
    slow.delay = 0.5;
    loader->answer(kCallerUrl, slow);
    auto one = KQHttpHelper::create();
    auto two = KQHttpHelper::create();
    Outcome a, b;
    // Both requests wait 0.5 and so overlap. If the running requests were kept in a place common
    // to the helpers, the second send would have ended the first and a.succeeded would be false.
    one->send(kCaller, Json::object(), onSuccess(a), onFailure(a));
    two->send(kCaller, Json::object(), onSuccess(b), onFailure(b));
    platform::RunLoop::main().advance(1.0);
    EXPECT_TRUE(a.succeeded);
    EXPECT_TRUE(b.succeeded);
    // A code sent as a number reads as "0".
    EXPECT_EQ(platform::jsonText(a.answer, "code"), "0");

    // Completion keeps the entry; cancelling a finished request calls nothing.
    EXPECT_EQ(one->operationDic().count(kCaller.kind), 1u);
    // Three cancellations with nothing running: the first removes the finished entry, the second
    // finds it gone, and the third names a kind this helper never sent. None may reach a callback.
    one->cancelHttp(kCaller);
    one->cancelHttp(kCaller);
    one->cancelHttp(kOtherKind);
    // Gives a wrongly queued callback the chance to run before calls is compared.
    platform::RunLoop::main().advance(1.0);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(one->operationDic().count(kCaller.kind), 0u);
}

TEST_F(HttpHelperTest, CancelAllEndsEveryRunningRequest) {
    platform::TableURLLoader::Answer never;
    // An answer that never comes, so cancellation is the one way these requests can end.
    never.never = true;
    loader->answer(kCallerUrl, never);
    auto helper = KQHttpHelper::create();
    Outcome a, b;
    helper->send(kCaller, Json::object(), onSuccess(a), onFailure(a));
    helper->send(kOtherKind, Json::object(), onSuccess(b), onFailure(b));
    helper->cancelAllHttp();
    settle();
    EXPECT_TRUE(helper->operationDic().empty());
    EXPECT_EQ(a.error.code, -999);
    EXPECT_EQ(b.error.code, -999);
    // Together with the two codes above this means one call each: both outcomes received an error,
    // so each was called at least once, and the sum of 2 leaves no room for a second call.
    EXPECT_EQ(a.calls + b.calls, 2);
}

// The status picks the callback and the body only decides the answer: with 200 or 204, a body that
// can't be read as JSON still reaches success, with a null answer. Callers of the plain send must
// therefore expect null in their success callback.
TEST_F(HttpHelperTest, StatusesAndBodies) {
    // For failures the answer column is not compared. Where it is nullptr on a success, the
    // callback must receive JSON null. The byte-order mark row shows that three leading bytes are
    // dropped before parsing, and the row after it that a broken UTF-8 sequence spoils the whole
    // body.
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool succeeds;
        Json answer;
    } cases[] = {
        {"500 with JSON is a failure, body unparsed", 500, R"({"code":"0"})", false, nullptr},
        {"404 is a failure", 404, "not here", false, nullptr},
        {"HTML with 200 reaches success with nothing", 200, "<html>busy</html>", true, nullptr},
        {"empty body with 200", 200, "", true, nullptr},
        {"truncated JSON", 200, R"({"code":"0","data":[1,2)", true, nullptr},
        {"a list is handed on", 200, "[1,2]", true, Json::array({1, 2})},
        {"an answer behind a byte-order mark", 200, "\xEF\xBB\xBF{\"code\":0}", true, Json{{"code", 0}}},
        {"a text that is not UTF-8", 200, "{\"code\":\"\xC3\x28\"}", true, nullptr},
        {"204 is a success", 204, "", true, nullptr},
    };
    for (const auto& c : cases) {
        // Drops the previous row's answer for this same address; the new helper made below
        // likewise holds no request from the row before.
        loader->clear();
        loader->answerJson(kCallerUrl, c.body, c.status);
        auto helper = KQHttpHelper::create();
        Outcome o;
        helper->send(kCaller, Json::object(), onSuccess(o), onFailure(o));
        settle();
        EXPECT_EQ(o.calls, 1) << c.name;
        EXPECT_EQ(o.succeeded, c.succeeds) << c.name;
        // The status is handed on for failures too: the 500 row reports 500, unlike errors without
        // any response, which report 0.
        EXPECT_EQ(o.status, c.status) << c.name;
        if (c.succeeds) {
            EXPECT_EQ(o.answer, c.answer) << c.name;
        } else {
            // 404 and 500 share this one code, so a caller that needs to tell them apart has to
            // use the status.
            EXPECT_EQ(o.error.code, KQRequestOperation::kBadServerResponse) << c.name;
        }
    }
}

// Errors of the transfer itself, without an HTTP response: the loader's code must arrive
// unchanged, beside a status of 0.
TEST_F(HttpHelperTest, NetworkErrorsReachFailureWithStatusZero) {
    for (long code : {-1009L, -1001L, -1004L}) {
        loader->clear();
        loader->fail(kCallerUrl, code);
        auto helper = KQHttpHelper::create();
        Outcome o;
        helper->send(kCaller, Json::object(), onSuccess(o), onFailure(o));
        settle();
        EXPECT_FALSE(o.succeeded);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.error.code, code);
    }
}

// Operations of the tests' own whose rows name their records.
constexpr KQOp<kqanswer::List<KQPlayerModel, "players">> kPlayers{{"Caller", "method", "players"}};
// Without a key, the list is "data" itself; with a key, as in kPlayers, it is looked up inside the
// "data" object.
constexpr KQOp<kqanswer::List<KQPlayerModel>> kPlayerList{{"Caller", "method", "list"}};
// One record under its key. The object must be there: a missing or wrong one makes the answer
// malformed, in contrast to the DataIfAny rows below.
constexpr KQOp<kqanswer::Data<KQPlayerModel, "player">> kPlayer{{"Caller", "method", "player"}};
constexpr KQOp<kqanswer::Data<KQPlayerModel>> kPlayerData{{"Caller", "method", "data"}};
// Reads no data at all; the value handed over is the answer's "message" as a text.
constexpr KQOp<kqanswer::Message> kWrite{{"Caller", "method", "write"}};
// Hands over a bool: whether the service confirmed with the number 0, not merely whether the code
// means success.
constexpr KQOp<kqanswer::Confirmed> kConfirmedWrite{{"Caller", "method", "confirmed"}};
// Takes the same address, kind and key as kPlayer but accepts a missing object and hands over a
// null pointer then. Sharing the kind does no harm in these tests, as sendChecked makes a helper
// for each call.
constexpr KQOp<kqanswer::DataIfAny<KQPlayerModel, "player">> kPlayerIfAny{{"Caller", "method", "player"}};
constexpr KQOp<kqanswer::DataIfAny<KQPlayerModel>> kPlayerDataIfAny{{"Caller", "method", "data"}};

// What the typed send reported, as Outcome does for the plain one. error stays empty on success,
// and calls counts both callbacks, so 1 means that exactly one ran.
struct Checked {
    int calls = 0;
    std::vector<std::string> names;  // the records' player names
    std::string message;
    std::optional<KQApiError> error;
};

// Sends a typed operation and flattens its value into Checked, whatever type the row names. It
// returns before any answer is in: the caller runs the loop afterwards and keeps the Checked alive
// until then, as both callbacks hold a reference to it.
template <typename Answer>
void sendChecked(const KQOp<Answer>& op, Checked& c) {
    // A local helper that is let go on return, before the answer is delivered. This relies on
    // requests outliving their helper, which CallbacksRunAfterTheHelperIsGone checks.
    auto helper = KQHttpHelper::create();
    helper->send(
        op, Json::object(),
        [&c](typename Answer::Value& value) {
            ++c.calls;
            // The choice is made at compile time because the branches don't compile for each
            // other's types. A row with a bool value, such as kConfirmedWrite, fits none of them,
            // so its test calls send directly.
            if constexpr (std::is_same_v<typename Answer::Value, std::string>) {
                c.message = value;
            } else if constexpr (std::is_same_v<typename Answer::Value, std::shared_ptr<KQPlayerModel>>) {
                // "(none)" marks a null pointer and so keeps it apart from a record whose name is
                // empty, a difference the DataIfAny cases depend on.
                c.names.push_back(value ? value->playerName() : "(none)");
            } else {
                // Elements are used without a null check: items that aren't objects are left out
                // of the list, not handed over as null pointers.
                for (const auto& p : value) c.names.push_back(p->playerName());
            }
        },
        [&c](const KQApiError& error) {
            ++c.calls;
            c.error = error;
        });
}

// Goes through the successful answers for each form a row can take: a list or a record, under a
// key or as the data itself, required or optional, and a message alone.
TEST_F(HttpHelperTest, SendChecksTheEnvelopeAndHandsOverTheRecordsTheRowNames) {
    // A missing or null list counts as an empty one as long as "data" is an object. For a list
    // holding 1 and then the record "C", the names are just "C": one bad item doesn't spoil the
    // rest.
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> names;
    } lists[] = {
        {"the list under its key",
         R"({"code":"0","data":{"players":[{"playerName":"A"},{"playerName":"B"}]}})",
         {"A", "B"}},
        {"a code written as a number", R"({"code":0,"data":{"players":[{"playerName":"A"}]}})", {"A"}},
        {"items that are not objects are passed over",
         R"({"code":"0","data":{"players":[1,{"playerName":"C"}]}})",
         {"C"}},
        {"no list: an empty one", R"({"code":"0","data":{}})", {}},
        {"a null list: an empty one", R"({"code":"0","data":{"players":null}})", {}},
    };
    for (const auto& c : lists) {
        loader->clear();
        loader->answerJson(kCallerUrl, c.body);
        Checked got;
        sendChecked(kPlayers, got);
        settle();
        EXPECT_EQ(got.calls, 1) << c.name;
        EXPECT_FALSE(got.error) << c.name;
        EXPECT_EQ(got.names, c.names) << c.name;
    }

    loader->clear();
    // Here "data" is the array itself. Sent through kPlayers, the same answer would be malformed,
    // as that row needs an object to find its key in.
    loader->answerJson(kCallerUrl, R"({"code":"0","data":[{"playerName":"D"}]})");
    Checked list;
    sendChecked(kPlayerList, list);
    settle();
    EXPECT_EQ(list.names, std::vector<std::string>{"D"}) << "the data itself is the list";

    loader->clear();
    loader->answerJson(kCallerUrl, R"({"code":"0","data":{"player":{"playerName":"E"}}})");
    Checked one;
    sendChecked(kPlayer, one);
    settle();
    EXPECT_EQ(one.names, std::vector<std::string>{"E"}) << "the record under its key";

    loader->clear();
    // An empty object is still an object, so a record is made from it and its name is empty. Had a
    // null pointer been handed over, the helper would have recorded "(none)".
    loader->answerJson(kCallerUrl, R"({"code":"0","data":{}})");
    Checked empty;
    sendChecked(kPlayerData, empty);
    settle();
    EXPECT_EQ(empty.names, std::vector<std::string>{""}) << "empty data: an empty record, never none";

    // The record only where the object is there; none otherwise.
    const struct {
        const char* name;
        const char* body;
        bool keyed;
        std::string got;
    } ifAny[] = {
        {"the record under its key", R"({"code":"0","data":{"player":{"playerName":"F"}}})", true, "F"},
        {"an empty object under its key", R"({"code":"0","data":{"player":{}}})", true, ""},
        {"a null under its key", R"({"code":"0","data":{"player":null}})", true, "(none)"},
        {"no key", R"({"code":"0","data":{}})", true, "(none)"},
        {"no data", R"({"code":"0"})", true, "(none)"},
        {"the data itself", R"({"code":"0","data":{"playerName":"G"}})", false, "G"},
        {"null data", R"({"code":"0","data":null})", false, "(none)"},
        {"no data object", R"({"code":"0","data":[1]})", false, "(none)"},
    };
    for (const auto& c : ifAny) {
        loader->clear();
        loader->answerJson(kCallerUrl, c.body);
        Checked got;
        // The two rows have different types, so the choice needs two calls and can't be stored as
        // one operation in the table.
        if (c.keyed) sendChecked(kPlayerIfAny, got);
        else sendChecked(kPlayerDataIfAny, got);
        settle();
        EXPECT_FALSE(got.error) << c.name;
        EXPECT_EQ(got.names, std::vector<std::string>{c.got}) << c.name;
    }

    loader->clear();
    // There is no "data" here, and for a row that reads only the message that is no fault.
    loader->answerJson(kCallerUrl, R"({"code":"0","message":"保存成功"})");
    Checked write;
    sendChecked(kWrite, write);
    settle();
    EXPECT_EQ(write.message, "保存成功");
}

// A row reading the whole answer still has its envelope checked first: the
// record sees only answers that say success, and reads what lies beside the
// data (here a registration's roles) as well as the data.
TEST_F(HttpHelperTest, AWholeAnswerIsReadAfterItsEnvelopeIsChecked) {
    // Hands the record the entire answer, so it can read "roleList", which stands beside "data".
    // In the first case the token "T" comes from inside the data and the role "2" from outside it,
    // giving "T 1"; the second has no roles and gives "U 0".
    constexpr KQOp<kqanswer::Whole<KQRegistrationModel>> kWhole{{"Caller", "method", "whole"}};
    struct Case {
        const char* body;
        std::string got;  // "token player", or "refused"
    } cases[] = {
        {R"({"code":"0","data":{"token":"T"},"roleList":["2"]})", "T 1"},
        {R"({"code":0,"data":{"token":"U"}})", "U 0"},
        {R"({"code":"5","message":"no","roleList":["2"]})", "refused"},
    };
    for (const auto& c : cases) {
        loader->clear();
        loader->answerJson(kCallerUrl, c.body);
        std::string got;
        // The helper is a temporary that ends with this statement, while the answer arrives during
        // settle() below.
        KQHttpHelper::create()->send(
            kWhole, Json::object(),
            [&got](std::shared_ptr<KQRegistrationModel>& r) {
                // A null record or a missing session is written as "-", so that a wrong reading
                // shows up as a text mismatch instead of a crash.
                got = (r && r->session() ? r->session()->token() : "-") + " " + (r && r->isPlayer() ? "1" : "0");
            },
            [&got](const KQApiError& e) { got = e.kind == KQErrorKind::Refused ? "refused" : "failed"; });
        settle();
        EXPECT_EQ(got, c.got) << c.body;
    }
}

// A write the service confirms with "code" the number 0: the text "0" passes
// the envelope without confirming; another code is a refusal, and a code of
// another kind (a flag, a real) no code at all.
TEST_F(HttpHelperTest, AConfirmedWriteCountsOnlyTheNumberZero) {
    // delivered says whether the success callback runs and confirmed what it receives; they differ
    // in the second row, where the text "0" gets through but yields false. kind applies only to
    // rows that aren't delivered and defaults to Refused, so just the real and the flag name
    // another.
    struct Case {
        const char* body;
        bool delivered, confirmed;
        KQErrorKind kind = KQErrorKind::Refused;  // when not delivered
    } cases[] = {
        {R"({"code":0,"message":"收藏成功"})", true, true},
        {R"({"code":"0","message":"成功"})", true, false},
        {R"({"code":1,"message":"失败"})", false, false},
        {R"({"code":"700"})", false, false},
        {R"({"code":0.0})", false, false, KQErrorKind::Malformed},
        {R"({"code":false})", false, false, KQErrorKind::Malformed},
    };
    for (const auto& c : cases) {
        loader->clear();
        loader->answerJson(kCallerUrl, c.body);
        int calls = 0;
        // Optional, so that "called with false" and "not called" stay apart: has_value() is
        // compared with delivered first, and the value after that.
        std::optional<bool> confirmed;
        std::optional<KQApiError> error;
        KQHttpHelper::create()->send(
            kConfirmedWrite, Json::object(),
            [&](bool& value) {
                ++calls;
                confirmed = value;
            },
            [&](const KQApiError& e) {
                ++calls;
                error = e;
            });
        settle();
        EXPECT_EQ(calls, 1) << c.body;
        EXPECT_EQ(confirmed.has_value(), c.delivered) << c.body;
        EXPECT_EQ(confirmed.value_or(false), c.confirmed) << c.body;
        if (c.delivered) continue;
        // Both parts are in one ASSERT because the next check reads through error.
        ASSERT_TRUE(error && error->kind == c.kind) << c.body;
        // {"code": takes up indices 0 to 7, so body[8] is the first character of the code's value:
        // '1' for the number 1, '"' for the text "700". A new row has to keep that exact
        // beginning, without a space after the colon, or this check reads the wrong character.
        if (c.kind == KQErrorKind::Refused)
            EXPECT_EQ(error->serviceCodeIsNumber, c.body[8] != '"') << c.body << ": the code's form is kept";
    }
}

// Covers how the typed send sorts failures. Refused means a readable code other than success;
// Malformed means the envelope or the data the row needs can't be read; a failing status or
// transfer gives Failed, NoNetwork or TimedOut. Each must lead to one call of the error callback.
TEST_F(HttpHelperTest, SendClassifiesEveryFailureOnce) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        long transferError;  // 0: the body answers
        KQErrorKind kind;
        // The code is compared as text even when the service sent a number: 503 arrives as "503".
        // For kinds other than Refused it is expected to be empty.
        std::string message, serviceCode;
    } cases[] = {
        {"refused with its message", 200, R"({"code":"701","message":"号码已被使用"})", 0, KQErrorKind::Refused,
         "号码已被使用", "701"},
        {"refused with a number", 200, R"({"code":503})", 0, KQErrorKind::Refused, "", "503"},
        {"not JSON", 200, "<html>busy</html>", 0, KQErrorKind::Malformed, "", ""},
        {"no code", 200, R"({"data":{}})", 0, KQErrorKind::Malformed, "", ""},
        {"a list", 200, "[1,2]", 0, KQErrorKind::Malformed, "", ""},
        // Success is the code "0" as a text or the whole number 0, nothing else.
        {"a false code", 200, R"({"code":false,"data":{"players":[]}})", 0, KQErrorKind::Malformed, "", ""},
        {"a true code", 200, R"({"code":true,"data":{"players":[]}})", 0, KQErrorKind::Malformed, "", ""},
        {"a real 0", 200, R"({"code":0.0,"data":{"players":[]}})", 0, KQErrorKind::Malformed, "", ""},
        {"a real -0", 200, R"({"code":-0.0,"data":{"players":[]}})", 0, KQErrorKind::Malformed, "", ""},
        {"a null code", 200, R"({"code":null,"data":{"players":[]}})", 0, KQErrorKind::Malformed, "", ""},
        {"a code in a list", 200, R"({"code":["0"],"data":{"players":[]}})", 0, KQErrorKind::Malformed, "", ""},
        {"a text 0.0", 200, R"({"code":"0.0","data":{"players":[]}})", 0, KQErrorKind::Refused, "", "0.0"},
        // The data the row reads, missing or of the wrong kind.
        {"no data", 200, R"({"code":"0"})", 0, KQErrorKind::Malformed, "", ""},
        {"null data", 200, R"({"code":0,"data":null})", 0, KQErrorKind::Malformed, "", ""},
        {"data a text", 200, R"({"code":"0","data":"players"})", 0, KQErrorKind::Malformed, "", ""},
        {"data a list", 200, R"({"code":"0","data":[{"playerName":"A"}]})", 0, KQErrorKind::Malformed, "", ""},
        {"the list an object", 200, R"({"code":"0","data":{"players":{"playerName":"A"}}})", 0, KQErrorKind::Malformed,
         "", ""},
        {"the list a text", 200, R"({"code":"0","data":{"players":"A,B"}})", 0, KQErrorKind::Malformed, "", ""},
        {"an error status", 500, R"({"code":"0"})", 0, KQErrorKind::Failed, "", ""},
        {"no network", 0, "", platform::kURLErrorNotConnectedToInternet, KQErrorKind::NoNetwork, "", ""},
        {"timed out", 0, "", platform::kURLErrorTimedOut, KQErrorKind::TimedOut, "", ""},
        {"no connection to the host", 0, "", platform::kURLErrorCannotConnectToHost, KQErrorKind::Failed, "", ""},
    };
    for (const auto& c : cases) {
        loader->clear();
        // A row with a transfer error registers a failure in place of an answer, and its status
        // and body are then unused.
        if (c.transferError) loader->fail(kCallerUrl, c.transferError);
        else loader->answerJson(kCallerUrl, c.body, c.status);
        Checked got;
        sendChecked(kPlayers, got);
        settle();
        EXPECT_EQ(got.calls, 1) << c.name;
        // An ASSERT, as the lines below read through the optional.
        ASSERT_TRUE(got.error) << c.name;
        EXPECT_EQ(got.error->kind, c.kind) << c.name;
        EXPECT_EQ(got.error->serviceCode, c.serviceCode) << c.name;
        // Only a refusal's message is fixed here; what the other kinds say is left open.
        if (c.kind == KQErrorKind::Refused) EXPECT_EQ(got.error->message, c.message) << c.name;
        // answered() holds when a response was accepted for reading but refused or unreadable. The
        // 500 row counts as not answered, although a body with code "0" came along with it.
        EXPECT_EQ(got.error->answered(), c.kind == KQErrorKind::Refused || c.kind == KQErrorKind::Malformed) << c.name;
    }

    // A record, or the data that is itself the list, of the wrong kind.
    const struct {
        const char* body;
        const KQOp<kqanswer::Data<KQPlayerModel, "player">>* keyed;
        const KQOp<kqanswer::Data<KQPlayerModel>>* data;
        const KQOp<kqanswer::List<KQPlayerModel>>* list;
    } records[] = {
        {R"({"code":"0","data":{"player":"A"}})", &kPlayer, nullptr, nullptr},
        {R"({"code":"0","data":{"player":[{"playerName":"A"}]}})", &kPlayer, nullptr, nullptr},
        {R"({"code":"0","data":"A"})", &kPlayer, nullptr, nullptr},
        {R"({"code":"0"})", nullptr, &kPlayerData, nullptr},
        {R"({"code":"0","data":[{"playerName":"A"}]})", nullptr, &kPlayerData, nullptr},
        {R"({"code":"0","data":{"playerName":"A"}})", nullptr, nullptr, &kPlayerList},
        {R"({"code":"0"})", nullptr, nullptr, &kPlayerList},
    };
    for (const auto& c : records) {
        loader->clear();
        loader->answerJson(kCallerUrl, c.body);
        Checked got;
        if (c.keyed) sendChecked(*c.keyed, got);
        else if (c.data) sendChecked(*c.data, got);
        else sendChecked(*c.list, got);
        settle();
        EXPECT_EQ(got.calls, 1) << c.body;
        ASSERT_TRUE(got.error) << c.body;
        EXPECT_EQ(got.error->kind, KQErrorKind::Malformed) << c.body;
    }

    // A newer request of the kind cancels the older one.
    loader->clear();
    platform::TableURLLoader::Answer slow;
    slow.body = R"({"code":"0","data":{"players":[]}})";
    // Long enough for the first request to be still running when the second is sent.
    slow.delay = 1.0;
    loader->answer(kCallerUrl, slow);
    // One helper for both sends, unlike sendChecked, which makes a new one per call and so could
    // never supersede anything.
    auto helper = KQHttpHelper::create();
    Checked older, newer;
    for (Checked* c : {&older, &newer}) {
        // The loop's pointer is captured by value; a reference to the loop variable would dangle
        // once the callbacks run.
        helper->send(
            kPlayers, Json::object(), [c](std::vector<std::shared_ptr<KQPlayerModel>>&) { ++c->calls; },
            [c](const KQApiError& error) {
                ++c->calls;
                c->error = error;
            });
    }
    // Past the delay of 1.0, so the newer request has its answer by now. The older one reports its
    // cancellation as a KQApiError, told apart by cancelled().
    platform::RunLoop::main().advance(1.5);
    ASSERT_TRUE(older.error);
    EXPECT_TRUE(older.error->cancelled());
    EXPECT_EQ(newer.calls, 1);
    EXPECT_FALSE(newer.error);
}

// The helper may be let go while its request is under way: the answer must still arrive.
TEST_F(HttpHelperTest, CallbacksRunAfterTheHelperIsGone) {
    platform::TableURLLoader::Answer slow;
    slow.body = R"({"code":"0"})";
    slow.delay = 0.3;
    loader->answer(kCallerUrl, slow);
    Outcome o;
    {
        // The test's only reference ends with this block, 0.3 before the answer is due. Success
        // afterwards shows that the end of the helper neither cancelled the request nor lost its
        // callbacks.
        auto helper = KQHttpHelper::create();
        helper->send(kCaller, Json::object(), onSuccess(o), onFailure(o));
    }
    platform::RunLoop::main().advance(1.0);
    EXPECT_TRUE(o.succeeded);
}

// Checks both ends of a large answer: success is handed over on the main thread, and a
// cancellation during reading wins over the answer being read.
TEST_F(HttpHelperTest, LargeAnswersAreReadOffTheMainThread) {
    // Some 3 MB of games: read on a global worker, handed over on the main
    // thread, unless the request is cancelled meanwhile.
    Json games = Json::array();
    for (int i = 0; i < 20000; ++i) games.push_back({{"gameId", std::to_string(i)}, {"name", std::string(120, 'g')}});
    std::string body = Json{{"code", "0"}, {"data", games}}.dump();
    // Keeps the body above 1,048,576 bytes if someone trims the records. At roughly 150 bytes for
    // each of the 20000 games it is now near 3 million.
    ASSERT_GT(body.size(), 1u << 20);
    loader->answerJson(kCallerUrl, body);
    auto helper = KQHttpHelper::create();
    Outcome o;
    // A default id stands for no thread, so the comparison with the main thread below can't pass
    // unless the callback has run.
    std::thread::id reader;
    helper->send(
        kCaller, Json::object(),
        [&](int status, Json& answer) {
            reader = std::this_thread::get_id();
            onSuccess(o)(status, answer);
        },
        onFailure(o));
    // One turn of the loop brings the answer in but not the result, since that has to come back
    // from the worker in a later turn. The calls == 0 check depends on running a single turn here.
    platform::RunLoop::main().runOnce();  // the answer arrives
    EXPECT_EQ(o.calls, 0) << "the answer is still being read";
    // Waits for the worker's result instead of advancing by a fixed amount, as reading time
    // varies; the limit of 20 turns a hang into a failure.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return o.calls > 0; }, 20));
    EXPECT_TRUE(o.succeeded);
    EXPECT_EQ(reader, std::this_thread::get_id());
    EXPECT_EQ(o.answer["data"].size(), 20000u);

    // Cancelled after the answer came, while it is read: the cancellation.
    Outcome c;
    // The same kind on the same helper: the earlier request is finished, so replacing its entry
    // calls nothing.
    helper->send(kCaller, Json::object(), onSuccess(c), onFailure(c));
    platform::RunLoop::main().runOnce();  // the answer arrives
    // Falls between the arrival of the answer and its handover, the moment when both a success and
    // a cancellation could be reported.
    helper->cancelAllHttp();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return c.calls > 0; }, 20));
    // First lets the worker finish, then runs whatever it posted to the main loop. Without these
    // two steps calls == 1 could pass simply because a late success hadn't been delivered yet.
    platform::waitGlobalIdle();
    platform::RunLoop::main().advance(0);
    EXPECT_EQ(c.calls, 1);
    EXPECT_FALSE(c.succeeded);
    EXPECT_EQ(c.error.code, -999);
}

// What a request's callbacks hold (a screen, here an object that notes the
// thread it ends on) ends on the main thread: when its owner lets go of the
// helper while a large answer is read on a worker, and when the helper stays
// (the operation lets go of its callbacks once it has answered, so a screen
// holding its helper is not kept by its own answered request). Run under
// ThreadSanitizer too (KQ_SANITIZE=thread, docs/architecture.md).
TEST_F(HttpHelperTest, WhatTheCallbacksHoldEndsOnTheMainThread) {
    struct Owner {
        std::atomic<bool>* ended;
        std::thread::id* endedOn;
        ~Owner() {
            *endedOn = std::this_thread::get_id();
            ended->store(true);
        }
    };
    Json games = Json::array();
    for (int i = 0; i < 5000; ++i) games.push_back({{"gameId", std::to_string(i)}, {"name", std::string(100, 'g')}});
    loader->answerJson(kCallerUrl, Json{{"code", "0"}, {"data", games}}.dump());
    const auto main = std::this_thread::get_id();
    for (bool keepHelper : {false, true}) {
        // Letting go of the helper competes with the worker, and the timing changes from run to
        // run, so that case is repeated 20 times; with the helper kept, one round is enough.
        for (int round = 0; round < (keepHelper ? 1 : 20); ++round) {
            SCOPED_TRACE(testing::Message() << (keepHelper ? "helper kept" : "helper let go") << ", round " << round);
            std::atomic<bool> ended{false};
            std::thread::id endedOn;
            int answered = 0;
            auto helper = KQHttpHelper::create();
            {
                auto owner = std::make_shared<Owner>(Owner{&ended, &endedOn});
                helper->send(
                    kCaller, Json::object(), [owner, &answered](int, Json&) { ++answered; },
                    [owner, &answered](int, const platform::URLError&) { ++answered; });
            }
            platform::RunLoop::main().runOnce();  // the answer arrives; a worker reads it
            // Drops the test's reference right after the answer has come in, while the worker may
            // still be reading it.
            if (!keepHelper) helper.reset();
            ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return ended.load(); }, 20));
            platform::waitGlobalIdle();
            EXPECT_EQ(endedOn, main);
            // A helper let go before its answer came cancels it: no callback.
            EXPECT_EQ(answered, keepHelper ? 1 : answered);
            EXPECT_LE(answered, 1);
        }
    }
}

TEST_F(HttpHelperTest, AnAnswerHoldingTooManyValuesTakesTheAnswerErrorPath) {
    // 16 MB of "{},{},..." would be five million objects: past the bound of
    // values the answer is refused as text that is not JSON is.
    auto objects = [](size_t n) {
        // Builds an answer with n empty objects: for n = 2 it is {"code":"0","data":[{},{}]}. At
        // three bytes an object, 150000 of them make only about 450 KB, so it is the number of
        // values that is tested and not the size.
        std::string text = R"({"code":"0","data":[)";
        for (size_t i = 0; i < n; ++i) text += i ? ",{}" : "{}";
        return text + "]}";
    };
    struct Case {
        const char* name;
        size_t objects;
        bool read;
    };
    // The bound lies somewhere between the two sizes. Changing it beyond 90000 or 150000 objects
    // means changing these rows as well.
    for (const Case& c : {Case{"past the bound", 150000, false}, Case{"within it", 90000, true}}) {
        SCOPED_TRACE(c.name);
        loader->clear();
        platform::TableURLLoader::Answer a;
        a.body = objects(c.objects);
        // The plain send doesn't ask for a JSON content type: the smaller answer, labelled
        // "text/html", is still read.
        a.headers = {{"Content-Type", "text/html"}};
        loader->answer(kCallerUrl, a);
        auto helper = KQHttpHelper::create();
        Outcome plain;
        helper->send(kCaller, Json::object(), onSuccess(plain), onFailure(plain));
        // Waits for the callback because reading this many values can take longer than the short
        // step settle() makes.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return plain.calls; }, 20));
        // Success with no answer (null), as for text that is not JSON.
        EXPECT_TRUE(plain.succeeded);
        // A refused answer is null as a whole; no shortened list is handed over.
        EXPECT_EQ(plain.answer.is_null(), !c.read);
        if (c.read) EXPECT_EQ(plain.answer["data"].size(), c.objects);
    }
}

// A body that can't be written as JSON must fail through the callback without a request leaving.
TEST_F(HttpHelperTest, AnUnencodableBodyIsNotSent) {
    platform::TableURLLoader::Answer never;
    // Keeps the first request running, so that if it ends, the next send of its kind has ended it.
    never.never = true;
    loader->answer(kCallerUrl, never);
    auto helper = KQHttpHelper::create();
    Outcome older, broken, badNumber;
    helper->send(kCaller, Json::object(), onSuccess(older), onFailure(older));
    // The bytes FF FE are not valid UTF-8, so no JSON text can be made of them. The send has the
    // kind of the request before it and still cancels that one, although it fails itself.
    helper->send(kCaller, Json{{"name", std::string("\xff\xfe")}}, onSuccess(broken), onFailure(broken));
    // JSON has no way to write a NaN. Using the other kind keeps this call from touching the entry
    // of the one above.
    helper->send(kOtherKind, Json{{"lat", std::nan("")}}, onSuccess(badNumber), onFailure(badNumber));
    settle();
    EXPECT_EQ(loader->requests().size(), 1u) << "only the first, encodable request left";
    EXPECT_EQ(older.error.code, -999) << "the new call still supersedes the older one";
    for (Outcome* o : {&broken, &badNumber}) {
        EXPECT_EQ(o->calls, 1);
        EXPECT_FALSE(o->succeeded);
        EXPECT_EQ(o->status, 0);
        // The domain tells this failure apart from cancellations and network errors, which also
        // come with status 0.
        EXPECT_EQ(o->error.domain, KQHttpHelper::kEncodingErrorDomain);
    }
    // Given nullptr, the encoder returns no value instead of the JSON text "null".
    EXPECT_FALSE(KQHttpHelper::dataWithDict(nullptr).has_value());
}

// These operations build their own body from a stored version number. No answers are registered,
// as only the requests sent are examined.
TEST_F(HttpHelperTest, CityListOperationsSendTheStoredVersion) {
    auto helper = KQHttpHelper::create();
    Outcome o;
    // The caller's parameters are not sent.
    const Json ignored = {{"versionNo", "99"}, {"cityId", 7}};
    // Sent before anything is stored, so it must carry "0" and not the caller's "99".
    helper->send(kqop::getUsefullCityList, ignored, onSuccess(o), onFailure(o));
    // Stored after the first send and read by the next: getCityList then carries "12".
    // getAllProCtiyCountys has a key of its own, so the 12 stored for the city list must not turn
    // up in its request.
    platform::UserDefaults::standard().setString("KQ_LastCityVersion", "12");
    platform::UserDefaults::standard().setString("KQ_LastAllProCityCountysVersion", "");
    helper->send(kqop::getCityList, ignored, onSuccess(o), onFailure(o));
    helper->send(kqop::getAllProCtiyCountys, ignored, onSuccess(o), onFailure(o));
    settle();
    ASSERT_EQ(loader->requests().size(), 3u);
    EXPECT_EQ(sentBody(0)["body"], (Json{{"versionNo", "0"}}));
    EXPECT_EQ(sentBody(1)["body"], (Json{{"versionNo", "12"}}));
    EXPECT_EQ(sentBody(2)["body"], (Json{{"versionNo", "0"}}));
}

// The log operation differs from the others twice: its address starts from "log.base", and its
// parameters are the entire body.
TEST_F(HttpHelperTest, LogUploadPostsTheParametersThemselves) {
    loader->answerJson(kLogBase + "log/uploadAppLog", R"({"code":"0"})");
    auto helper = KQHttpHelper::create();
    Outcome o;
    Json body = {{"visitRecords", Json::array({{{"recordtype", "stadium"}}})}};
    helper->send(kqop::uploadAppLog, body, onSuccess(o), onFailure(o));
    settle();
    ASSERT_EQ(loader->requests().size(), 1u);
    EXPECT_EQ(loader->requests()[0].url, kLogBase + "log/uploadAppLog");
    EXPECT_EQ(sentBody(0), body) << "no head, no body wrapper";
    // The entry is filed under "uploadAppLog", the operation's kind, and is still there after the
    // answer, as with the other operations.
    EXPECT_EQ(helper->operationDic().count("uploadAppLog"), 1u);
}

}  // namespace

// The operations whose address the caller gives: each posts the caller's
// parameters in the envelope to that address, and a second request of one
// operation cancels its first without touching the others' requests.
TEST_F(HttpHelperTest, OperationsOnTheCallersAddressEachHaveAKindOfTheirOwn) {
    using Send = void (KQHttpHelper::*)(const std::string&, const Json&, KQHttpHelper::Success, KQHttpHelper::Failure);
    // All eight methods have the same signature, so one loop can call them through member
    // pointers. They also get the same address, which leaves the kind as the only thing that keeps
    // their requests apart.
    const Send operations[] = {
        &KQHttpHelper::getGamesForHomeRequest,  &KQHttpHelper::uploadVisitStatistics,
        &KQHttpHelper::getCompetitionLive,      &KQHttpHelper::addCommentRequest,
        &KQHttpHelper::getGameNodeScoreRequest, &KQHttpHelper::getLeagueVideosRequest,
        &KQHttpHelper::getTeamsByIdsRequest,    &KQHttpHelper::getDataDictionaryRequest,
    };
    platform::TableURLLoader::Answer slow;
    slow.body = R"({"code":"0","data":"done"})";
    // Keeps all eight requests running until the ninth call, so a kind shared by two of them would
    // show as an unexpected cancellation.
    slow.delay = 1.0;
    loader->answer(kCallerUrl, slow);
    auto helper = KQHttpHelper::create();
    // Sized before the first send, because the callbacks refer to the elements; adding elements
    // later could move them and leave those references dangling.
    std::vector<Outcome> firsts(std::size(operations)), seconds(std::size(operations));
    // ->* is applied to the raw pointer from get(), as standard smart pointers don't provide that
    // operator. After the loop, operation 0 is sent once more to supersede its own first request.
    for (size_t i = 0; i < std::size(operations); ++i)
        (helper.get()->*operations[i])(kCallerUrl, Json{{"n", i}}, onSuccess(firsts[i]), onFailure(firsts[i]));
    (helper.get()->*operations[0])(kCallerUrl, Json{{"n", "again"}}, onSuccess(seconds[0]), onFailure(seconds[0]));
    platform::RunLoop::main().advance(2.0);

    // Eight first requests and the repeated one make nine. The repeat is last, at index 8, so
    // indices 0 to 7 still match the operations.
    ASSERT_EQ(loader->requests().size(), std::size(operations) + 1);
    for (size_t i = 0; i < std::size(operations); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loader->requests()[i].url, kCallerUrl);
        EXPECT_EQ(sentBody(i)["body"], (Json{{"n", i}}));
        EXPECT_TRUE(sentBody(i).contains("head"));
        EXPECT_EQ(firsts[i].calls, 1);
        // Index 0 must fail and 1 to 7 succeed, so the repeat reached its own kind and no other.
        EXPECT_EQ(firsts[i].succeeded, i != 0) << "only the repeated operation's first request is cancelled";
    }
    EXPECT_EQ(firsts[0].error.code, -999);
    EXPECT_TRUE(seconds[0].succeeded);
    EXPECT_EQ(seconds[0].answer["data"], "done");
}

// The collect request goes through the manager variant: a newer request of
// its kind leaves the older one running, only a "text/html" answer counts,
// and one that is not a JSON object calls nothing.
TEST_F(HttpHelperTest, TheManagerVariantReplacesItsKindAndTakesOnlyHtmlObjects) {
    // The calls and success given here apply to both requests of a case. The first row shows that
    // a parameter after the type is accepted; the last two show an ending without any callback, so
    // a caller can't count on being called once for each request here.
    const struct {
        const char* contentType;
        const char* body;
        int calls;
        bool succeeded;
    } cases[] = {
        {"text/html; charset=utf-8", R"({"code":"0"})", 1, true},
        {"application/json", R"({"code":"0"})", 1, false},
        {"text/html", R"([1, 2])", 0, false},
        {"text/html", "not json", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.contentType) + " " + c.body);
        loader->clear();
        // The recorded requests are dropped as well, because sentBody(0) below must be this case's
        // first request and not that of the first case.
        loader->clearRequests();
        platform::TableURLLoader::Answer answer;
        answer.body = c.body;
        answer.headers = {{"Content-Type", c.contentType}};
        // Makes the two requests overlap, without which the older one could finish before the
        // newer one is sent and nothing would be shown about cancelling.
        answer.delay = 0.5;
        loader->answer(kCallerUrl, answer);
        auto helper = KQHttpHelper::create();
        Outcome older, newer;
        helper->collectRequest(kCallerUrl, Json{{"n", 1}}, onSuccess(older), onFailure(older));
        helper->collectRequest(kCallerUrl, Json{{"n", 2}}, onSuccess(newer), onFailure(newer));
        platform::RunLoop::main().advance(1.0);
        EXPECT_EQ(sentBody(0)["body"], (Json{{"n", 1}}));
        // Both are held to the same expectation: had the newer request cancelled the older one,
        // the older would show a failure where the first row wants a success.
        for (Outcome* o : {&older, &newer}) {
            EXPECT_EQ(o->calls, c.calls);
            EXPECT_EQ(o->succeeded, c.succeeded);
        }
        // Only the "application/json" row gets here: its body is good JSON, and the content type
        // alone makes it fail.
        if (c.calls == 1 && !c.succeeded) {
            EXPECT_EQ(newer.error.code, KQHttpHelper::kUnacceptableContentType);
        }
    }
}

// The log form posts the parameters themselves to the address it is given,
// and a newer request of its kind on the same helper cancels the older one.
TEST_F(HttpHelperTest, TheLogFormPostsItsParametersAsTheyAreAndSupersedesItsKind) {
    platform::TableURLLoader::Answer slow;
    slow.body = R"({"code":"0"})";
    slow.delay = 0.5;
    loader->answer(kCallerUrl, slow);
    auto helper = KQHttpHelper::create();
    Outcome first, second;
    const Json params = {{"appName", "visitrecord"}, {"logModels", Json::array({{{"dataid", "7"}}})}};
    // The kind is the third argument here, not part of an operation. Passing "log" again on the
    // next line is what makes the second request supersede the first.
    helper->doHttpForLog(params, kCallerUrl, "log", onSuccess(first), onFailure(first));
    helper->doHttpForLog(Json::object(), kCallerUrl, "log", onSuccess(second), onFailure(second));
    // Past the delay of 0.5, so the second request is answered, and the first would have been too
    // if it were still running.
    platform::RunLoop::main().advance(1.0);
    ASSERT_EQ(loader->requests().size(), 2u);
    EXPECT_EQ(loader->requests()[0].url, kCallerUrl);
    EXPECT_EQ(sentBody(0), params) << "no envelope";
    EXPECT_EQ(sentBody(1), Json::object());
    EXPECT_EQ(first.error.code, -999);
    EXPECT_TRUE(second.succeeded);
    // One entry for two sends: the newer request took the place of the older one, and finishing
    // didn't remove it.
    EXPECT_EQ(helper->operationDic().count("log"), 1u);
}

// Replacing the requests held forgets them: a newer request of a forgotten
// kind no longer cancels the older one.
TEST_F(HttpHelperTest, ReplacingTheHeldRequestsForgetsThemWithoutCancelling) {
    // The delay keeps the first request running across setOperationDic and the second send, the
    // only situation in which forgetting and cancelling give different results.
    platform::TableURLLoader::Answer slow;
    slow.body = R"({"code":"0"})";
    slow.delay = 0.5;
    loader->answer(kCallerUrl, slow);
    auto helper = KQHttpHelper::create();
    Outcome older, newer;
    helper->send(kCaller, Json::object(), onSuccess(older), onFailure(older));
    ASSERT_EQ(helper->operationDic().count(kCaller.kind), 1u);
    // The map held the helper's means of finding the running request. With the entry gone, the
    // next send of that kind has nothing to cancel, so both requests reach success; cancelHttp
    // would have ended the older one with -999.
    helper->setOperationDic({});
    EXPECT_TRUE(helper->operationDic().empty());
    helper->send(kCaller, Json::object(), onSuccess(newer), onFailure(newer));
    platform::RunLoop::main().advance(1.0);
    EXPECT_TRUE(older.succeeded);
    EXPECT_TRUE(newer.succeeded);
}

// A plain TEST without the fixture: the sample is built by a static function and needs no loader,
// settings or run loop.
TEST(HttpHelperSampleTest, TheHomeGamesSampleHoldsTwoIdenticalRecordsOfOneBasketballGame) {
    const auto sample = KQHttpHelper::dummyForGetGamesForHome();
    ASSERT_EQ(sample.data.size(), 2u);
    ASSERT_TRUE(sample.data[0] && sample.data[1]);
    // Compares the pointers, not the contents: the records hold equal values but must be separate
    // objects, so that changing one leaves the other as it is.
    EXPECT_NE(sample.data[0], sample.data[1]) << "two records";
    for (const auto& game : sample.data) {
        EXPECT_FALSE(game->ID().empty());
        EXPECT_EQ(game->sportType(), "basketball");
        EXPECT_EQ(game->startTime().substr(0, 4), "2015");
        // The first ten characters of a time are its date, so equal ones mean that the game starts
        // and ends on the same day.
        EXPECT_EQ(game->startTime().substr(0, 10), game->endTime().substr(0, 10)) << "one evening";
        // Position 11 is where the time of day begins, after the date and one separator. Comparing
        // as text gives the right order because hours, minutes and seconds have two digits each:
        // "19:30:00" sorts after "18:00:00".
        EXPECT_GE(game->startTime().substr(11), "18:00:00");
        EXPECT_FALSE(game->gameName().empty());
        EXPECT_FALSE(game->homeTeamName().empty());
        EXPECT_FALSE(game->guestTeamName().empty());
        EXPECT_EQ(game->homeTeamLogoId(), "24");
        EXPECT_EQ(game->guestTeamLogoId(), "23");
        EXPECT_FALSE(game->cameraPushStream().empty());
        EXPECT_FALSE(game->livePullUrlHi().empty());
        EXPECT_FALSE(game->livePullUrlLow().empty());
        EXPECT_EQ(game->teamAScore(), "4");
        EXPECT_EQ(game->teamBScore(), "8");
        EXPECT_EQ(game->status(), "2");
    }
    EXPECT_EQ(sample.data[0]->ID(), sample.data[1]->ID());
    EXPECT_EQ(sample.data[0]->livePullUrlHi(), sample.data[1]->livePullUrlHi());
}

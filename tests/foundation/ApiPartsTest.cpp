/*
 * Checks KQUtility and the request context behind it against scripted HTTP answers, covering city
 * and province lists, record indexes, model conversion, distances and the download catalogue. A
 * network test registers an answer, calls a request function, lets the main run loop deliver the
 * result, then compares what KQUtility holds in memory with what UserDefaults stores. That state
 * is reached through static functions and shared instances, so the fixture installs its loader and
 * providers before a test and takes them away afterwards. An answer has to be registered before
 * the request it serves, and results are read only after settle(), though the outgoing request
 * body can be read straight away.
 */
#include "api/KQApiContext.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCacheCatalogue.h"
#include "api/models/KQCachedFileModel.h"
#include "api/models/KQCityModel.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQEventTypesModel.h"
#include "api/models/KQModelArchiving.h"
#include "api/models/KQPlayerRecordIndexModel.h"
#include "api/models/KQProvinceModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Archive.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/TableURLLoader.h"
#include "tests/foundation/FoundationTestSupport.h"

using platform::Json;
using platform::TableURLLoader;
using platform::UserDefaults;

namespace {

// Ends in a slash because url() joins by plain concatenation, so paths are given without a leading
// one.
constexpr const char* kBase = "http://svc.test/api/";

class ApiPartsTest : public kqfoundation::FoundationTest {
protected:
    // The base fixture is set up first and torn down last, so the loader and providers put in
    // place here live wholly inside its lifetime. Providers are reset before installApiContext(),
    // so that each test starts from the wiring KQUtility installs and not from an earlier one.
    void SetUp() override {
        FoundationTest::SetUp();
        platform::Settings::shared().set("api.base", kBase);
        loader_ = std::make_shared<TableURLLoader>();
        platform::URLLoader::setShared(loader_);
        KQApiContext::resetProviders();
        KQUtility::installApiContext();
    }
    void TearDown() override {
        // Takes this test's table out of the shared slot, so code running later cannot be served
        // by its answers.
        platform::URLLoader::setShared(nullptr);
        KQApiContext::resetProviders();
        FoundationTest::TearDown();
    }
    static std::string url(const std::string& path) { return std::string(kBase) + path; }
    // The body is turned into text, so the code under test has to parse it as it would a network
    // answer. The path must be the full one below kBase, whereas lastBody() is also given just the
    // last part.
    void answer(const std::string& path, const Json& body) { loader_->answerJson(url(path), body.dump()); }
    // Lets the answers arrive.
    static void settle() { platform::RunLoop::main().runFor(0.1); }
    // Takes the latest matching request. A request that was never sent, or a body that is not
    // JSON, gives a null value, so the caller's comparison fails without an exception.
    Json lastBody(const std::string& path) const {
        auto sent = loader_->requestsTo(path);
        if (sent.empty()) return nullptr;
        return platform::jsonParse(sent.back().body).value_or(Json());
    }
    // An absent list and an empty one both come out as an empty vector, so tests that care about
    // the difference check has_value() themselves.
    static std::vector<std::string> names(const std::optional<std::vector<std::shared_ptr<KQCityModel>>>& list) {
        std::vector<std::string> out;
        if (list) {
            for (const auto& c : *list) out.push_back(c->cityName());
        }
        return out;
    }
    // Reads the stored archive and not the lists in memory, which lets a test prove that something
    // was really persisted. Missing or unreadable data gives an empty vector. Cities and provinces
    // share the helper, and the casts pick the name that fits the record's type.
    static std::vector<std::string> cachedNames(const char* key) {
        // Comes before the unarchiving below, which has to turn stored records back into model
        // objects.
        KQModelArchiving::registerClasses();
        std::vector<std::string> out;
        auto data = UserDefaults::standard().data(key);
        if (!data) return out;
        for (const auto& r :
             platform::Archiver::unarchiveList(*data).value_or(std::vector<platform::ArchivablePtr>{})) {
            if (auto c = std::dynamic_pointer_cast<KQCityModel>(r)) out.push_back(c->cityName());
            if (auto p = std::dynamic_pointer_cast<KQProvinceModel>(r)) out.push_back(p->proName());
        }
        return out;
    }
    // The id is a long long so that values beyond 32 bits reach the JSON intact.
    static Json city(long long id, const char* name) { return Json{{"cityId", id}, {"cityName", name}}; }
    std::shared_ptr<TableURLLoader> loader_;
};

using Names = std::vector<std::string>;

// ---- City lists -------------------------------------------------------------------

TEST_F(ApiPartsTest, UsableCitiesFillTheListsTheCacheAndTheVersion) {
    // The version is sent as the number 17 but is expected in the defaults as the string "17".
    answer("BaseData/getUsefullCityList", {{"code", "0"},
                                           {"data",
                                            {{"allCities", {city(310100, "上海"), city(110100, "北京")}},
                                             {"hotCities", {city(110100, "北京")}},
                                             {"versionNo", 17}}}});
    KQUtility::requestUsefullCityList();
    // Read before settle(), since the request is recorded when it is sent. With no version stored
    // yet, the request carries "0".
    EXPECT_EQ(lastBody("getUsefullCityList")["body"], (Json{{"versionNo", "0"}}));
    settle();
    EXPECT_EQ(names(KQUtility::cityList()), (Names{"上海", "北京"}));
    EXPECT_EQ(names(KQUtility::hotCities()), (Names{"北京"}));
    EXPECT_EQ(cachedNames("city_info_key"), (Names{"上海", "北京"}));
    EXPECT_EQ(cachedNames("hot_city_info_key"), (Names{"北京"}));
    EXPECT_EQ(UserDefaults::standard().string("KQ_LastCityVersion"), "17");

    // A new start has the cached lists at once, before any answer, and asks
    // with the stored version.
    UserDefaults::standard().reload();
    // Clears the static state, so whatever shows up below can only have come from UserDefaults.
    // The context is then installed again, as on a fresh start.
    kqstate::resetAllMemory();
    KQUtility::installApiContext();
    loader_->clear();
    // This request stays unanswered, so the lists seen below cannot come from the network.
    loader_->answer(url("BaseData/getUsefullCityList"), {.never = true});
    // Clearing memory does not load the cache; the lists come back during the request call that
    // follows.
    EXPECT_FALSE(KQUtility::cityList().has_value());
    KQUtility::requestUsefullCityList();
    EXPECT_EQ(names(KQUtility::cityList()), (Names{"上海", "北京"}));
    EXPECT_EQ(names(KQUtility::hotCities()), (Names{"北京"}));
    EXPECT_EQ(lastBody("getUsefullCityList")["body"], (Json{{"versionNo", "17"}}));
}

TEST_F(ApiPartsTest, EmptyListsKeepWhatWasThereButANewVersionIsKept) {
    // There is no code field here, and the answer is still applied. The province tree is stricter
    // and needs code zero.
    answer("BaseData/getUsefullCityList",
           {{"data", {{"allCities", {city(1, "上海")}}, {"hotCities", {city(1, "上海")}}, {"versionNo", "3"}}}});
    KQUtility::requestUsefullCityList();
    settle();
    // The order matters. The first body has empty lists but version "4", which replaces the stored
    // "3". The following ones carry an empty string, a null or no version at all, so "4" has to
    // survive them. Lists that are empty, of the wrong type, filled with non-objects or missing
    // leave the old city in memory and in the cache.
    const Json later[] = {
        {{"code", "0"}, {"data", {{"allCities", Json::array()}, {"hotCities", Json::array()}, {"versionNo", "4"}}}},
        {{"code", "0"}, {"data", {{"allCities", "x"}, {"hotCities", {{"a", 1}}}, {"versionNo", ""}}}},
        {{"code", "0"}, {"data", {{"allCities", {1, 2}}, {"versionNo", nullptr}}}},
        {{"code", "0"}, {"data", "nothing"}},
        {{"code", "0"}},
    };
    for (const Json& body : later) {
        loader_->clear();
        answer("BaseData/getUsefullCityList", body);
        KQUtility::requestUsefullCityList();
        settle();
        EXPECT_EQ(names(KQUtility::cityList()), Names{"上海"}) << body;
        EXPECT_EQ(names(KQUtility::hotCities()), Names{"上海"}) << body;
        EXPECT_EQ(cachedNames("city_info_key"), Names{"上海"}) << body;
        EXPECT_EQ(UserDefaults::standard().string("KQ_LastCityVersion"), "4") << body;
    }
    loader_->clear();
    // A transport failure, unlike the bodies above, delivers no answer at all, and the list in
    // memory must still stay.
    loader_->fail(url("BaseData/getUsefullCityList"), platform::kURLErrorNotConnectedToInternet);
    KQUtility::requestUsefullCityList();
    settle();
    EXPECT_EQ(names(KQUtility::cityList()), Names{"上海"});
}

TEST_F(ApiPartsTest, InTheTestModeTheFullListRulesAndTheUsableVersionIsNotKept) {
    // This pair in the defaults is what turns kelvoTest() on. The assertion stops the test if it
    // did not, because the checks below would then describe the normal mode.
    UserDefaults::standard().setString("orcapilot", "orcapilot");
    ASSERT_TRUE(KQUtility::kelvoTest());
    // The code is "1" and the full list is applied all the same, so this answer is not held to
    // code zero.
    answer("BaseData/getCityList", {{"code", "1"}, {"data", {city(1, "上海"), city(2, "北京"), city(3, "拉萨")}}});
    KQUtility::requestCityList();
    settle();
    EXPECT_EQ(names(KQUtility::cityList()), (Names{"上海", "北京", "拉萨"}));
    EXPECT_EQ(cachedNames("city_info_key"), (Names{"上海", "北京", "拉萨"}));

    answer("BaseData/getUsefullCityList",
           {{"data", {{"allCities", {city(1, "上海")}}, {"hotCities", {city(2, "北京")}}, {"versionNo", "9"}}}});
    // In this mode the answer is only partly used: its hot cities are taken, while its one-city
    // list must not replace the three cities in memory or in the cache.
    KQUtility::requestUsefullCityList();
    settle();
    EXPECT_EQ(names(KQUtility::cityList()), (Names{"上海", "北京", "拉萨"}));
    EXPECT_EQ(cachedNames("city_info_key"), (Names{"上海", "北京", "拉萨"}));
    EXPECT_EQ(names(KQUtility::hotCities()), Names{"北京"});
    // The usable list was not applied, so its version is not kept: after
    // the test mode the next request asks for the whole usable list again.
    EXPECT_FALSE(UserDefaults::standard().has("KQ_LastCityVersion"));
}

TEST_F(ApiPartsTest, ProvinceTreeNeedsCodeZeroAndProvinces) {
    auto province = [](const char* name) {
        return Json{{"proId", 31}, {"proName", name}, {"citys", {{{"cityId", 310100}, {"cityName", "上海"}}}}};
    };
    UserDefaults::standard().setString("KQ_LastAllProCityCountysVersion", "5");
    // A numeric 0 passes as code here, and the string "0" passes further down. The answer has no
    // version, so the stored "5" stays although the tree is replaced.
    answer("BaseData/getAllProCtiyCountys", {{"code", 0}, {"data", {{"pros", {province("上海市")}}}}});
    KQUtility::requestAllProCityCountys();
    EXPECT_EQ(lastBody("getAllProCtiyCountys")["body"], (Json{{"versionNo", "5"}}));
    settle();
    EXPECT_EQ(cachedNames("allPro_key"), Names{"上海市"});
    EXPECT_EQ(UserDefaults::standard().string("KQ_LastAllProCityCountysVersion"), "5");

    // Each body breaks one condition: an empty province list, code "1", no code, or provinces that
    // are not an array. They all offer version "6", so finding "5" afterwards shows that the
    // version is taken only together with a tree. The usable city list differs, as it keeps a new
    // version even when its lists are empty.
    const Json ignored[] = {
        {{"code", "0"}, {"data", {{"pros", Json::array()}, {"versionNo", "6"}}}},
        {{"code", "1"}, {"data", {{"pros", {province("北京市")}}, {"versionNo", "6"}}}},
        {{"data", {{"pros", {province("北京市")}}, {"versionNo", "6"}}}},
        {{"code", "0"}, {"data", {{"pros", "x"}, {"versionNo", "6"}}}},
    };
    for (const Json& body : ignored) {
        loader_->clear();
        answer("BaseData/getAllProCtiyCountys", body);
        KQUtility::requestAllProCityCountys();
        settle();
        EXPECT_EQ(cachedNames("allPro_key"), Names{"上海市"}) << body;
        EXPECT_EQ(UserDefaults::standard().string("KQ_LastAllProCityCountysVersion"), "5") << body;
    }
    loader_->clear();
    answer("BaseData/getAllProCtiyCountys",
           {{"code", "0"}, {"data", {{"pros", {province("北京市")}}, {"versionNo", 7}}}});
    KQUtility::requestAllProCityCountys();
    settle();
    EXPECT_EQ(cachedNames("allPro_key"), Names{"北京市"});
    EXPECT_EQ(UserDefaults::standard().string("KQ_LastAllProCityCountysVersion"), "7");
}

TEST_F(ApiPartsTest, CityIdsKeepAll64Bits) {
    // 4294967297 is 2^32 + 1, so an id squeezed through 32 bits would come out as 1.
    answer("BaseData/getUsefullCityList",
           {{"data", {{"allCities", {city(4294967297LL, "大城")}}, {"hotCities", Json::array()}}}});
    KQUtility::requestUsefullCityList();
    settle();
    ASSERT_TRUE(KQUtility::cityList().has_value());
    EXPECT_EQ(KQUtility::cityList()->front()->cityId(), 4294967297LL);
}

TEST_F(ApiPartsTest, SupportedCitiesAndMunicipalities) {
    EXPECT_FALSE(KQUtility::supportedCity(std::string("上海市")));  // no list yet
    answer("BaseData/getUsefullCityList",
           {{"data", {{"allCities", {city(1, "上海"), city(2, "苏州"), city(3, "重庆")}}}}});
    KQUtility::requestUsefullCityList();
    settle();
    // The cases fit a prefix match in either direction: "重庆市渝中区" begins with the listed "重庆", and
    // "上" begins the listed "上海". "海上" has the same characters in another order and fails. An
    // empty name is a prefix of everything, so it needs its own refusal.
    const std::pair<std::optional<std::string>, bool> supported[] = {
        {"上海市", true},  {"上海", true}, {"苏州市", true},      {"重庆市渝中区", true}, {"上", true},
        {"北京市", false}, {"", false},    {std::nullopt, false}, {"海上", false},
    };
    for (const auto& [name, yes] : supported) EXPECT_EQ(KQUtility::supportedCity(name), yes) << name.value_or("(none)");
    // These results do not depend on the loaded list: "北京" and "天津市" are accepted though neither
    // city is in it. Here a name has to contain the whole municipality name, so "上" fails although
    // supportedCity() accepts it.
    const std::pair<const char*, bool> municipalities[] = {
        {"重庆市", true}, {"北京", true},  {"天津市", true}, {"上海", true},    {"上", false},
        {"", false},      {"广州", false}, {"重", false},    {"南京市", false},
    };
    for (const auto& [name, yes] : municipalities) EXPECT_EQ(KQUtility::isMunicipality(name), yes) << name;
}

// ---- Record indexes -----------------------------------------------------------------

TEST_F(ApiPartsTest, RecordIndexesAreFetchedPerSportAndSurviveLogoutOnlyForOther) {
    KQUtility::setUseId("u-1");
    answer("my/getPlayerRecordIndex", {{"code", "0"}, {"data", {{"teamsCount", 3}, {"scoreAvg", "12.5"}}}});
    int finished = 0;
    for (const char* sport : {"basketball", "football", "other"}) {
        // The three requests start before the run loop turns, so they are under way together.
        KQUtility::getPlayerRecordIndexRequest(sport, [&] { ++finished; });
    }
    settle();
    EXPECT_EQ(finished, 3);  // each fetch has a helper of its own: none cancelled
    auto sent = loader_->requestsTo("my/getPlayerRecordIndex");
    // Stops the test on a wrong count, since sent[1] is read next. Index 1 is the football
    // request, as requests are listed in the order sent.
    ASSERT_EQ(sent.size(), 3u);
    Json body = platform::jsonParse(sent[1].body).value();
    EXPECT_EQ(body["body"], (Json{{"userId", "u-1"}, {"sportType", "football"}}));
    ASSERT_NE(KQUtility::getBasketballIndexModel(), nullptr);
    ASSERT_NE(KQUtility::getFootballIndexModel(), nullptr);
    ASSERT_NE(KQUtility::getOtherIndexModel(), nullptr);
    EXPECT_EQ(KQUtility::getOtherIndexModel()->teamsCount(), 3);

    // Held so that the check after logout compares pointers: the very same object must remain, not
    // merely an equal one.
    auto other = KQUtility::getOtherIndexModel();
    KQUtility::quitLogin();
    EXPECT_EQ(KQUtility::getBasketballIndexModel(), nullptr);
    EXPECT_EQ(KQUtility::getFootballIndexModel(), nullptr);
    EXPECT_EQ(KQUtility::getOtherIndexModel(), other);
}

TEST_F(ApiPartsTest, RecordIndexAnswersWithoutDataChangeNothing) {
    KQUtility::setBasketballIndexModel(KQPlayerRecordIndexModel::initWithDictionary(Json{{"teamsCount", 1}}));
    auto kept = KQUtility::getBasketballIndexModel();
    // Null data, missing data and a non-zero code with good data are all treated as no result: the
    // stored model stays and the completion callback is not run.
    const Json bodies[] = {
        {{"code", "0"}, {"data", nullptr}},
        {{"code", "0"}},
        {{"code", "1"}, {"data", {{"teamsCount", 9}}}},
    };
    for (const Json& b : bodies) {
        loader_->clear();
        answer("my/getPlayerRecordIndex", b);
        // The callback captures this by reference, so settle() has to run before the pass ends.
        bool called = false;
        KQUtility::getPlayerRecordIndexRequest("basketball", [&] { called = true; });
        settle();
        EXPECT_FALSE(called) << b;
        EXPECT_EQ(KQUtility::getBasketballIndexModel(), kept) << b;
    }
    loader_->clear();
    loader_->fail(url("my/getPlayerRecordIndex"), platform::kURLErrorTimedOut);
    bool called = false;
    KQUtility::getPlayerRecordIndexRequest("basketball", [&] { called = true; });
    settle();
    EXPECT_FALSE(called);
    // An unknown sport stores nothing but still finishes.
    loader_->clear();
    answer("my/getPlayerRecordIndex", {{"code", 0}, {"data", {{"teamsCount", 2}}}});
    KQUtility::getPlayerRecordIndexRequest("tennis", [&] { called = true; });
    settle();
    EXPECT_TRUE(called);
    EXPECT_EQ(KQUtility::getBasketballIndexModel(), kept);
    EXPECT_EQ(KQUtility::getOtherIndexModel(), nullptr);
}

// ---- Event-type lists ---------------------------------------------------------------

TEST_F(ApiPartsTest, EventTypeListsAreKeptAsCopies) {
    EXPECT_FALSE(KQUtility::basketballEventTypes().has_value());
    std::vector<std::shared_ptr<KQEventTypesModel>> list = {
        KQEventTypesModel::initWithDictionary(Json{{"eventId", 1}})};
    KQUtility::setBasketballEventTypes(list);
    // Grows only the caller's vector. The stored list still has one entry, which shows that the
    // setter did not keep a reference to it.
    list.push_back(KQEventTypesModel::initWithDictionary(Json{{"eventId", 2}}));
    EXPECT_EQ(KQUtility::basketballEventTypes()->size(), 1u);
    // Setting no list stores an empty one, so a reader can tell a list set to nothing from one
    // that was never set, which has no value.
    KQUtility::setFootballEventTypes(std::nullopt);
    ASSERT_TRUE(KQUtility::footballEventTypes().has_value());
    EXPECT_TRUE(KQUtility::footballEventTypes()->empty());
    KQUtility::setFootballDescription(std::vector<std::shared_ptr<KQEventTypesModel>>{});
    EXPECT_TRUE(KQUtility::footballDescription()->empty());
}

// ---- Record conversion --------------------------------------------------------------

TEST_F(ApiPartsTest, GameRecordBecomesTheWideRecord) {
    // Scores come in both forms, "2" as a string and 1 as a number, and the wide record gives both
    // as strings.
    auto game = KQCompetitionModel::initWithDictionary(Json::parse(R"({
        "gameId": "g1", "gameName": "周末赛", "sportType": "football", "teamAScore": "2", "teamBScore": 1,
        "gameType": "league", "gameModel": "5", "useCloudPatch": "1", "livePullPatch": "p",
        "livePullUrlHi": "rtmp://hi", "livePullUrlLow": "rtmp://low", "startTime": "2016-04-07 14:00:00",
        "homeTeam": {"teamId": "h", "teamName": "主队", "logoId": "11", "logoUrl": "http://l/h.png"},
        "guestTeam": {"teamId": "v", "teamName": "客队", "logoId": "12", "logoUrl": "http://l/v.png"},
        "league": {"leagueId": "L", "leagueName": "联赛", "leagueScheduleGroupName": "A组",
                   "leagueScheduleSectionName": "四分之一决赛"},
        "stadiumInfo": {"stadiumName": "体育场"}})"));
    auto m = KQUtility::getModelWithCompetitionModel(game);
    EXPECT_EQ(m->ID(), "g1");
    EXPECT_EQ(m->gameName(), "周末赛");
    EXPECT_EQ(m->sportType(), "football");
    EXPECT_EQ(m->teamAScore(), "2");
    EXPECT_EQ(m->teamBScore(), "1");
    EXPECT_EQ(m->homeTeamName(), "主队");
    EXPECT_EQ(m->guestTeamName(), "客队");
    EXPECT_EQ(m->homeTeamId(), "h");
    EXPECT_EQ(m->guestTeamId(), "v");
    EXPECT_EQ(m->homeTeamLogoId(), "11");
    EXPECT_EQ(m->guestTeamLogoUrl(), "http://l/v.png");
    EXPECT_EQ(m->leagueName(), "联赛");
    EXPECT_EQ(m->leagueId(), "L");
    EXPECT_EQ(m->leagueScheduleGroupName(), "A组");
    // The section name lands in this field, and leagueScheduleSectionName stays empty, so readers
    // of the wide record must look here for it.
    EXPECT_EQ(m->leagueScheduleIdSectionLevel(), "四分之一决赛");
    EXPECT_EQ(m->leagueScheduleSectionName(), "");
    EXPECT_EQ(m->stadiumName(), "体育场");
    EXPECT_EQ(m->livePullUrlHi(), "rtmp://hi");
    EXPECT_EQ(m->livePullUrlLow(), "rtmp://low");
    EXPECT_EQ(m->gameType(), "league");
    EXPECT_EQ(m->gameModel(), "5");
    EXPECT_EQ(m->useCloudPatch(), "1");
    EXPECT_EQ(m->livePullPatch(), "p");
    EXPECT_EQ(m->startTime(), "");  // not carried over

    // Without team, league or stadium objects, the matching fields become empty strings.
    auto bare = KQCompetitionModel::initWithDictionary(Json{{"gameId", "g2"}});
    auto b = KQUtility::getModelWithCompetitionModel(bare);
    EXPECT_EQ(b->ID(), "g2");
    EXPECT_EQ(b->stadiumName(), "");
    EXPECT_EQ(b->leagueName(), "");
    // A null game still gives a record, with an empty ID, so the result can be dereferenced here
    // without a check.
    EXPECT_EQ(KQUtility::getModelWithCompetitionModel(nullptr)->ID(), "");
}

TEST_F(ApiPartsTest, Distances) {
    EXPECT_DOUBLE_EQ(KQUtility::rad(180), M_PI);
    EXPECT_EQ(KQUtility::caculateDistance({31.2304, 121.4737}, {31.2304, 121.4737}), 0);
    // Points are latitude then longitude in degrees, and the result is in kilometres.
    double d = KQUtility::caculateDistance({39.9042, 116.4074}, {31.2304, 121.4737});  // Beijing - Shanghai
    EXPECT_NEAR(d, 1068.4, 1.0);
    // The distance is already rounded to four decimals, so rounding it again must change nothing:
    // 1068.12346, for example, would be returned as 1068.1235.
    EXPECT_EQ(d, std::round(d * 10000) / 10000);
}

// ---- Offline catalogue ---------------------------------------------------------------

TEST_F(ApiPartsTest, CatalogueEntriesAndTheSpaceTheyTake) {
    // The catalogue is a shared instance, so it is read afresh before the test relies on it being
    // empty.
    KQCacheCatalogue::shared().reload();
    EXPECT_FALSE(KQUtility::hasUserCachedVideo());
    EXPECT_EQ(KQUtility::usedMemory(), 0);
    EXPECT_EQ(KQUtility::cacheFileModelWithFileId("v1"), nullptr);
    auto entry = [](const char* id, uint64_t status, double size) {
        auto e = std::make_shared<KQCachedFileModel>();
        e->setVideoId(id);
        e->setDownStatus(status);
        e->setFileTotalSize(size);
        return e;
    };
    KQUtility::persistDownloadCacheFileInfo(entry("v1", KQCachedFileModel::kPaused, 0));
    EXPECT_TRUE(KQUtility::hasUserCachedVideo());  // a paused entry counts
    EXPECT_EQ(KQUtility::usedMemory(), 0);
    KQUtility::persistDownloadCacheFileInfo(entry("v2", KQCachedFileModel::kFinished, 120.5));
    // Storing a known id replaces its entry. The sum alone would not prove that, because the
    // paused v1 had size 0 and 0 + 30 + 120.5 is also 150.5; the status check below does.
    KQUtility::persistDownloadCacheFileInfo(entry("v1", KQCachedFileModel::kFinished, 30));
    KQUtility::persistDownloadCacheFileInfo(nullptr);
    EXPECT_EQ(KQUtility::usedMemory(), 150.5);
    ASSERT_NE(KQUtility::cacheFileModelWithFileId("v1"), nullptr);
    EXPECT_EQ(KQUtility::cacheFileModelWithFileId("v1")->downStatus(), KQCachedFileModel::kFinished);
    // Storing may still be under way when the persist calls return, so reloading without this wait
    // could read older contents.
    KQCacheCatalogue::shared().waitUntilStored();
    KQCacheCatalogue::shared().reload();  // as stored
    EXPECT_EQ(KQUtility::usedMemory(), 150.5);
    KQCacheCatalogue::shared().removeEntries({"v1", "v2"});
    KQCacheCatalogue::shared().waitUntilStored();
    EXPECT_FALSE(KQUtility::hasUserCachedVideo());
}

// ---- The request envelope reads the session and the table from here --------------

TEST_F(ApiPartsTest, EnvelopeCarriesTheSessionAndServiceIdKeptHere) {
    KQUtility::setUseId("u-9");
    KQUtility::setToken("tok-9");
    // The table is keyed by operation name, so the getConfig request below should pick up "20001"
    // as its serviceId.
    KQUtility::setServiceIDDic(std::map<std::string, std::string>{{"getConfig", "20001"}});
    answer("Config/getConfig", {{"code", "0"}});
    // The callbacks are empty because only the outgoing envelope matters here, not the answer.
    KQHttpHelper::create()->send(
        kqop::getConfig, Json{{"category", "AppConfig"}}, [](int, Json&) {}, [](int, const platform::URLError&) {});
    settle();
    Json head = lastBody("Config/getConfig")["head"];
    EXPECT_EQ(head["clientId"], KQUtility::clientId());
    EXPECT_EQ(head["accessToken"], "tok-9");
    EXPECT_EQ(head["uid"], "u-9");
    EXPECT_EQ(head["serviceId"], "20001");
    // These last checks ask the context directly, showing that the installed providers read
    // through to KQUtility outside a request too.
    EXPECT_EQ(KQApiContext::currentSportType(), KQUtility::getCurrentSportType());
    EXPECT_EQ(KQApiContext::timeStamp(), KQUtility::utcTimeStampFromDate(platform::wallNow()));
}

}  // namespace

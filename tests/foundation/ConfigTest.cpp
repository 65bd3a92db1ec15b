/*
 * Covers what KQUtility keeps for the rest of the app: the service's configuration values, the two
 * hidden modes, the service-id table and the sport types. Configuration answers go from JSON
 * through KQConfigModel into a list of items, which applyConfigKeyValues spreads over static
 * values. Service ids go from an XML fixture through KQXmlParser into the shared table and are
 * observed through KQApiContext. Since this state is static, tests that need a fresh start halfway
 * call kqstate::resetAllMemory, and the hidden-mode test empties the user defaults as well.
 */
#include "api/KQApiContext.h"
#include "api/models/KQConfigModel.h"
#include "foundation/KQUtility.h"
#include "foundation/KQXmlParser.h"
#include "platform/core/UserDefaults.h"
#include "tests/foundation/FoundationTestSupport.h"

using platform::Json;
using platform::UserDefaults;

namespace {

class ConfigTest : public kqfoundation::FoundationTest {
protected:
    // Builds the path without looking at the disk, so it also serves for a file that is meant to
    // be missing.
    static std::string fixture(const std::string& name) {
        return kqtest::sourceDir() + "/tests/foundation/fixtures/" + name;
    }
};

// The service id a request for the method carries: the envelope reads it
// through the service-id table kept here.
std::string serviceIdSent(const std::string& method) {
    // The context has to be installed before the lookup, because that is what connects it to the
    // table. A method without an entry yields an empty text.
    KQUtility::installApiContext();
    std::string id = KQApiContext::serviceIdFor(method);
    // The providers are static, so they are taken out again before the next test; the id is
    // already held in a local string.
    KQApiContext::resetProviders();
    return id;
}

// The items of a configuration record read from `data`.
std::vector<std::shared_ptr<KQConfigItemModel>> itemsOf(const Json& data) {
    // An answer without a usable list becomes an empty vector, so callers can apply the result
    // without checking it.
    return KQConfigModel::initWithDictionary(data)->keyValue().value_or(
        std::vector<std::shared_ptr<KQConfigItemModel>>{});
}

// The "data" of a "getConfig" answer as the service sends it.
const char* kConfigAnswer = R"({
  "code": "0", "message": "",
  "data": {"keyValue": [
    {"key": "ExceptionDelayTime", "value": "15"},
    {"key": "NormalDelayTime", "value": "1"},
    {"key": "FootballScoresShowDuration", "value": "10"},
    {"key": "BasketballScoresShowDuration", "value": "5"},
    {"key": "FootballScoresShowInterval", "value": "60"},
    {"key": "BasketballScoresShowInterval", "value": "30"},
    {"key": "StartUpStadiumLivePwd", "value": "vip-2016"},
    {"key": "StartUpHideStadiumPwd", "value": "test-2016"},
    {"key": "AppEnableUpdatePrompt", "value": "1"},
    {"key": "needTips", "value": "0"},
    {"key": "SomethingNew", "value": "x"},
    {"value": "no key"}
  ]}})";

TEST_F(ConfigTest, TheTenKeysOfAConfigurationAnswer) {
    using Getter = Json (*)();
    // The getters are kept as function pointers so that the same table can be walked twice, before
    // and after the answer. Values stay the texts the service sent: "15", not the number 15.
    const std::pair<Getter, const char*> getters[] = {
        {&KQUtility::exceptionDelayTime, "15"},          {&KQUtility::normalDelayTime, "1"},
        {&KQUtility::footballScoresShowDuration, "10"},  {&KQUtility::basketballScoresShowDuration, "5"},
        {&KQUtility::footballScoresShowInterval, "60"},  {&KQUtility::basketballScoresShowInterval, "30"},
        {&KQUtility::startUpStadiumLivePwd, "vip-2016"}, {&KQUtility::startUpHideStadiumPwd, "test-2016"},
        {&KQUtility::appEnableUpdatePrompt, "1"},        {&KQUtility::needTips, "0"},
    };
    for (const auto& [get, value] : getters) EXPECT_TRUE(get().is_null()) << "before the answer";

    // The answer also carries an unknown key and an item with no key at all; neither may disturb
    // the ten known values.
    KQUtility::applyConfigKeyValues(itemsOf(platform::jsonParse(kConfigAnswer).value()["data"]));
    for (const auto& [get, value] : getters) EXPECT_EQ(get(), value);

    // A later answer replaces the values it carries and keeps the others.
    KQUtility::applyConfigKeyValues(itemsOf({{"keyValue", {{{"key", "NormalDelayTime"}, {"value", "3"}}}}}));
    EXPECT_EQ(KQUtility::normalDelayTime(), "3");
    EXPECT_EQ(KQUtility::exceptionDelayTime(), "15");
    // Nothing is persisted: a new start has none of them.
    kqstate::resetAllMemory();
    EXPECT_TRUE(KQUtility::normalDelayTime().is_null());
}

TEST_F(ConfigTest, BrokenConfigurationAnswersChangeNothing) {
    // The value to be protected. Two of the broken payloads below carry needTips with 0, so a
    // reader that is too lenient would change it.
    KQUtility::setNeedTips("1");
    for (const char* text :
         {"null", "{}", "\"keyValue\"", "[1, null, {\"key\": 5, \"value\": 1}]",
          "{\"key\": \"needTips\", \"value\": \"0\"}", "[{\"key\": [\"needTips\"], \"value\": 0}]"}) {
        // The texts are valid JSON of the wrong shape: no list, a bare item in place of the list,
        // or items whose key is not a text. Each is placed under "keyValue", so it passes through
        // the model like a real answer.
        KQUtility::applyConfigKeyValues(itemsOf({{"keyValue", platform::jsonParse(text).value()}}));
    }
    EXPECT_EQ(KQUtility::needTips(), "1");
}

// One row serves both modes, so the built-in code is written as the placeholder "CODE" and filled
// in for each mode.
struct HiddenModeCase {
    const char* name;
    Json stored;       // under "dunefrog" / "orcapilot"; null: nothing
    Json serviceCode;  // the configuration value; null: none
    bool on;
};

TEST_F(ConfigTest, HiddenModesCompareTheStoredCodeWithTheExpectedOne) {
    // The expected code is the service's value if that is a non-empty text, otherwise the built-in
    // one, and the stored code must equal it. With "new-code" stored and no service value, the
    // built-in code is expected and the mode is off. The number 1234 does not count as a code, so
    // the built-in one still works. An empty stored code matches nothing, because an empty service
    // value falls back too.
    const HiddenModeCase cases[] = {
        {"built-in code typed, service gives none", "CODE", nullptr, true},
        {"built-in code typed, service gives empty", "CODE", "", true},
        {"built-in code typed, service changed it", "CODE", "new-code", false},
        {"new code typed", "new-code", "new-code", true},
        {"new code typed, service back to none", "new-code", nullptr, false},
        {"nothing stored", nullptr, nullptr, false},
        {"nothing stored, service code", nullptr, "new-code", false},
        {"empty stored, service empty", "", "", false},
        {"case differs", "Code", nullptr, false},
        {"service sends a number", "CODE", 1234, true},
    };
    // The key is also the mode's built-in code, which is why it can replace the placeholder below.
    // A mode whose code differs from its key would need another field.
    struct Mode {
        const char* key;
        bool (*on)();
        void (*setCode)(const Json&);
    };
    const Mode modes[] = {{"dunefrog", &KQUtility::kelvoVIP, &KQUtility::setStartUpStadiumLivePwd},
                          {"orcapilot", &KQUtility::kelvoTest, &KQUtility::setStartUpHideStadiumPwd}};
    for (const Mode& mode : modes) {
        for (const HiddenModeCase& c : cases) {
            kqstate::resetAllMemory();
            // Both resets are needed: the service's code lives in memory, the typed code in the
            // user defaults.
            UserDefaults::standard().removeAll();
            Json stored = c.stored == "CODE" ? Json(mode.key) : c.stored;
            // For null the key is left absent instead of storing a null value.
            if (!stored.is_null()) UserDefaults::standard().set(mode.key, stored);
            mode.setCode(c.serviceCode);
            EXPECT_EQ(mode.on(), c.on) << mode.key << ": " << c.name;
        }
    }
    // The two modes are independent.
    kqstate::resetAllMemory();
    UserDefaults::standard().removeAll();
    UserDefaults::standard().setString("dunefrog", "dunefrog");
    EXPECT_TRUE(KQUtility::kelvoVIP());
    EXPECT_FALSE(KQUtility::kelvoTest());
}

TEST_F(ConfigTest, BuiltInCodesComeFromTheSettings) {
    EXPECT_EQ(KQUtility::kelvoVIPExpectedCode(), "dunefrog");
    EXPECT_EQ(KQUtility::kelvoTestExpectedCode(), "orcapilot");
    // The setting is looked up when the mode is asked for, so the change takes effect at once and
    // the stored "dunefrog" stops matching.
    platform::Settings::shared().set("hiddenMode.vipCode", "from-settings");
    UserDefaults::standard().setString("dunefrog", "dunefrog");
    EXPECT_FALSE(KQUtility::kelvoVIP());
    UserDefaults::standard().setString("dunefrog", "from-settings");
    EXPECT_TRUE(KQUtility::kelvoVIP());
    KQUtility::setStartUpStadiumLivePwd("svc");  // the service's code still wins
    EXPECT_EQ(KQUtility::kelvoVIPExpectedCode(), "svc");
    EXPECT_FALSE(KQUtility::kelvoVIP());
}

TEST_F(ConfigTest, ServiceIdTableFromServiceIdXml) {
    EXPECT_FALSE(KQUtility::serviceIDDic().has_value());
    // Without a table the lookup still answers, with an empty id.
    EXPECT_EQ(serviceIdSent("getConfig"), "");
    KQXmlParser parser;
    // Parsing alone puts the table in place; no separate call hands it over.
    parser.parseXmlWithFilePath(fixture("serviceID.xml"));
    auto table = KQUtility::serviceIDDic();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(*table, (std::map<std::string, std::string>{
                          {"getCityStadiumList", "10001"}, {"getConfig", "20002"}, {"validateToken", "30001"}}));
    EXPECT_EQ(serviceIdSent("getConfig"), "20002");  // the later element wins
    EXPECT_EQ(serviceIdSent("noId"), "");
    EXPECT_EQ(serviceIdSent("unknownMethod"), "");
}

// The parser's properties: the table it builds stays readable after the
// document, the XML document is let go once read, and a table set from
// outside is the one handed over at the end of the next document.
TEST_F(ConfigTest, ServiceIdParserKeepsItsTableAndLetsTheDocumentGo) {
    KQXmlParser parser;
    EXPECT_FALSE(parser.dataMutableDic().has_value());
    EXPECT_EQ(parser.xmlParse(), nullptr);
    parser.parseXmlWithFilePath(fixture("serviceID.xml"));
    EXPECT_EQ(parser.xmlParse(), nullptr);
    ASSERT_TRUE(parser.dataMutableDic().has_value());
    EXPECT_EQ(parser.dataMutableDic()->at("getConfig"), "20002");

    KQXmlParser seeded;
    seeded.setDataMutableDic(std::map<std::string, std::string>{{"seeded", "1"}});
    // Calls the parser's callbacks by hand, with no document behind them. The "interface"
    // attribute becomes the key and "id" the value, added to the entries already set.
    seeded.didStartElement("service", {{"interface", "getConfig"}, {"id", "7"}});
    // This is the step that hands the table over; until then the entries exist in the parser
    // alone.
    seeded.parserDidEndDocument();
    EXPECT_EQ(KQUtility::serviceIDDic(), (std::map<std::string, std::string>{{"getConfig", "7"}, {"seeded", "1"}}));
    seeded.validationErrorOccurred("no schema");  // reported like a parse error: nothing changes
    EXPECT_EQ(serviceIdSent("getConfig"), "7");
}

TEST_F(ConfigTest, UnreadableServiceIdFilesKeepTheTable) {
    KQXmlParser first;
    first.parseXmlWithFilePath(fixture("serviceID.xml"));
    auto before = KQUtility::serviceIDDic();
    // Each file gets its own parser, so nothing collected from one can reach the next.
    for (const char* name : {"serviceID_broken.xml", "serviceID_plain.xml", "missing.xml"}) {
        KQXmlParser parser;
        parser.parseXmlWithFilePath(fixture(name));
        EXPECT_EQ(KQUtility::serviceIDDic(), before) << name;
    }
    // Nor does a broken file make a table where there was none.
    kqstate::resetAllMemory();
    KQXmlParser broken;
    broken.parseXmlWithFilePath(fixture("serviceID_broken.xml"));
    // No table must remain no table, not turn into an empty one.
    EXPECT_FALSE(KQUtility::serviceIDDic().has_value());
}

TEST_F(ConfigTest, SetServiceIdTableNeedsAtLeastOneEntry) {
    KQUtility::setServiceIDDic(std::map<std::string, std::string>{{"a", "1"}});
    // An empty table and none at all are both ignored, so the entry for "a" survives these two
    // calls.
    KQUtility::setServiceIDDic(std::map<std::string, std::string>{});
    KQUtility::setServiceIDDic(std::nullopt);
    EXPECT_EQ(serviceIdSent("a"), "1");
    KQUtility::setServiceIDDic(std::map<std::string, std::string>{{"b", "2"}});  // replaced whole
    EXPECT_EQ(serviceIdSent("a"), "");
    EXPECT_EQ(serviceIdSent("b"), "2");
}

TEST_F(ConfigTest, SportTypeTableIsStoredAcrossARestart) {
    EXPECT_TRUE(KQUtility::getAllSportType().is_null());
    KQUtility::saveAllSportType(Json{{"football", "足球"}, {"basketball", "篮球"}, {"Yoga", "瑜伽"}});
    // Plays the part of the restart: the table has to come back from the stored defaults, Chinese
    // texts included.
    UserDefaults::standard().reload();
    EXPECT_EQ(KQUtility::getAllSportType()["Yoga"], "瑜伽");
    EXPECT_EQ(KQUtility::getAllSportType().size(), 3u);
}

TEST_F(ConfigTest, PasterEventIds) {
    for (const char* id : {"22", "24", "26", "81", "83", "100"})
        EXPECT_TRUE(KQUtility::isShowPasterEventView(id)) << id;
    // Ids are compared as whole texts: "221" and "1000" merely begin with a listed id, "10" is the
    // start of one, and the space in " 22" is not trimmed.
    for (const char* id : {"", "1", "2", "10", "1000", "221", "8", "23", " 22"}) {
        EXPECT_FALSE(KQUtility::isShowPasterEventView(id)) << id;
    }
}

TEST_F(ConfigTest, MergeSportType) {
    using List = std::vector<std::string>;
    // Basketball and football are kept in their order, and whatever else is present becomes a
    // single "gym" at the end. So "swim" between the two moves behind football, and "swim" with
    // "golf" gives one "gym", not two.
    EXPECT_EQ(KQUtility::mergeSportType(List{"basketball", "swim", "football"}),
              (List{"basketball", "football", "gym"}));
    EXPECT_EQ(KQUtility::mergeSportType(List{"basketball"}), List{"basketball"});
    EXPECT_EQ(KQUtility::mergeSportType(List{"swim", "golf"}), List{"gym"});
    // An empty list stays empty and gains no "gym"; a missing list stays missing.
    EXPECT_EQ(KQUtility::mergeSportType(List{}), List{});
    EXPECT_FALSE(KQUtility::mergeSportType(std::nullopt).has_value());
    EXPECT_EQ(KQUtility::supportTypeArray(), (List{"篮球", "足球", "羽毛球"}));
    KQUtility::setSupportTypeArray({"x"});
    // The setter has no effect on the result: one name was given, and the three fixed ones still
    // come back.
    EXPECT_EQ(KQUtility::supportTypeArray().size(), 3u);
}

}  // namespace

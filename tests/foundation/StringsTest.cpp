/*
 * Checks the text helpers: team names with fallbacks, the presence test for JSON values, the
 * replacement of unsupported characters, the statistics titles and the JSON text builder. Each
 * helper turns its arguments into a result with no setup, so the tests are mostly tables of input
 * and expected output.
 */
#include "foundation/KQStringJSON.h"
#include "foundation/KQUtility.h"
#include "tests/foundation/FoundationTestSupport.h"

using platform::Json;

namespace {

TEST(StringsTest, TeamDisplayNames) {
    struct Case {
        std::string name, brief;
        const char* home;
        const char* guest;
    };
    // A non-empty brief name wins over the full name, which is used only when the brief one is
    // empty. Home and guest differ only when both are empty, ending in 1 and 2.
    const Case cases[] = {
        {"上海猛龙篮球队", "猛龙", "猛龙", "猛龙"},
        {"上海猛龙篮球队", "", "上海猛龙篮球队", "上海猛龙篮球队"},
        {"", "猛龙", "猛龙", "猛龙"},
        {"", "", "未知球队1", "未知球队2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KQUtility::getHomeTeamName(c.name, c.brief), c.home) << c.name << " / " << c.brief;
        EXPECT_EQ(KQUtility::getGuestTeamName(c.name, c.brief), c.guest) << c.name << " / " << c.brief;
    }
}

// The records' presence test as the foundation offers it: a value under the
// key that is not the JSON null; an empty text counts.
TEST(StringsTest, PresenceTestOfAValueByKey) {
    const Json object = {{"empty", ""}, {"zero", 0}, {"null", nullptr}};
    const std::pair<const char*, bool> cases[] = {{"empty", true}, {"zero", true}, {"null", false}, {"absent", false}};
    for (const auto& [key, isThere] : cases) EXPECT_EQ(KQUtility::isNotNull(object, key), isThere) << key;
    EXPECT_FALSE(KQUtility::isNotNull(nullptr, "empty")) << "no object";
}

TEST(StringsTest, EmojiAndOtherCharactersBecomeAMark) {
    // Replacement goes by code point, not by visible character: a thumbs-up with a skin tone is
    // two code points and gives two marks. Carriage return and line feed pass, but a tab doesn't.
    // U+212A and U+017F, case variants of k and s, pass as well.
    const std::pair<const char*, const char*> cases[] = {
        {"好球，漂亮。", "好球，漂亮。"},
        {"Nice shot! 100%", "Nice shot! 100%"},
        {"第一行\r\n第二行", "第一行\r\n第二行"},
        {"\u2018引号\u2019 \u201C双引号\u201D", "\u2018引号\u2019 \u201C双引号\u201D"},
        {"a\tb", "a[表情]b"},
        {"等等\u2026", "等等[表情]"},
        {"进球\U0001F600", "进球[表情]"},
        {"\u2764\uFE0F", "[表情][表情]"},
        {"\U0001F44D\U0001F3FB", "[表情][表情]"},
        {"ｆｕｌｌ－ｗｉｄｔｈ", "ｆｕｌｌ－ｗｉｄｔｈ"},
        {"¥£© ×", "¥£© [表情]"},
        {"µ\u03BC\u039C\u212A\u017F", "µ\u03BC\u039C\u212A\u017F"},
        {"\u03B1", "[表情]"},
        {"\u00BF\u00C0", "[表情][表情]"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(KQUtility::disable_emoji(in), out) << in;
    // Ill-formed bytes never pass through.
    EXPECT_EQ(KQUtility::disable_emoji(std::string("a\xff"
                                                   "b")),
              "a[表情]b");
    // These are the first two bytes of a three-byte character; each stray byte gets its own mark.
    EXPECT_EQ(KQUtility::disable_emoji(std::string("\xe4\xbd")), "[表情][表情]");
}

TEST(StringsTest, StatisticColumnTitles) {
    // Vector equality covers the order too, so moving a title fails the test.
    EXPECT_EQ(
        KQUtility::statisticHeaderFieldArray(),
        (std::vector<std::string>{"得分", "篮板", "助攻", "抢断", "犯规", "失误", "二分", "三分", "罚球", "效率"}));
}

TEST(StringsTest, JsonTextAddition) {
    EXPECT_EQ(KQStringJSON::jsonStringWithString("a\"b\nc\\d\t"), "\"a\\\"b\\nc\\d\t\"");
    // Only texts and nested containers are written. The number is left out here, leaving "{}", and
    // the array below loses its 1 and null without leaving gaps or spare commas.
    EXPECT_EQ(KQStringJSON::jsonStringWithObject(Json{{"n", 1}}), std::optional<std::string>("{}"));
    EXPECT_EQ(KQStringJSON::jsonStringWithObject(Json::array({"x", 1, nullptr, Json::array({"y"})})),
              std::optional<std::string>("[\"x\",[\"y\"]]"));
    EXPECT_EQ(KQStringJSON::jsonStringWithDictionary(Json{{"a\"", "1"}, {"b", Json{{"c", "2"}}}, {"d", true}}),
              "{\"a\"\":\"1\",\"b\":{\"c\":\"2\"}}");
    // A value that is neither text nor container gives no result at all, as opposed to an empty
    // text.
    for (const Json& other : {Json(1), Json(nullptr), Json(true), Json(2.5)}) {
        EXPECT_FALSE(KQStringJSON::jsonStringWithObject(other).has_value()) << other;
    }
}

}  // namespace

/*
 * Checks how the JSON helpers read values leniently, turning scalars into text or integers with a
 * fallback and refusing broken input through an empty result. The number tests follow one rule
 * from the parsed text down to the plain clamping and adding functions: past an end of the type,
 * the answer is that end. The nesting and counting tests work on raw text, where brackets and
 * commas inside quoted texts must not count. Base64 is checked by encoding and decoding again.
 * Most cases are table rows, with the input streamed into the failure message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/core/Numbers.h"

using namespace platform;

TEST(JsonTest, TextForm) {
    struct Case {
        const char* json;
        const char* text;
    } cases[] = {
        {R"({"code":0})", "0"},       {R"({"code":"0"})", "0"},
        {R"({"code":true})", "1"},    {R"({"code":false})", "0"},
        {R"({"code":1.5})", "1.5"},   {R"({"code":3.0})", "3"},
        {R"({"code":null})", ""},     {R"({})", ""},
        {R"({"code":[1]})", ""},      {R"({"code":-12})", "-12"},
        {R"({"code":"abc"})", "abc"},
    };
    // A missing key, a null and a list all read as the empty text, so jsonText alone cannot tell
    // them apart; jsonHas and jsonNotNull can. A whole number loses its fraction: 3.0 reads "3",
    // while 1.5 stays "1.5".
    for (auto& c : cases) {
        auto v = jsonParse(c.json);
        ASSERT_TRUE(v) << c.json;
        EXPECT_EQ(jsonText(*v, "code"), c.text) << c.json;
    }
}

TEST(JsonTest, PresenceAndNull) {
    auto v = *jsonParse(R"({"a":null,"b":1})");
    EXPECT_TRUE(jsonHas(v, "a"));
    EXPECT_FALSE(jsonNotNull(v, "a"));
    EXPECT_TRUE(jsonNotNull(v, "b"));
    EXPECT_FALSE(jsonHas(v, "c"));
    EXPECT_FALSE(jsonHas(Json::array(), "a"));  // not an object: absent, no throw
    // Leading digits are enough: "42x" gives 42, and the fallback is used only when no number
    // starts the text.
    EXPECT_EQ(jsonInt(Json("42x")), 42);
    EXPECT_EQ(jsonInt(Json("x"), -1), -1);
}

// Numbers beyond the range of long long are clamped to its nearer end, as
// the records' integers are (read from the text, as an answer is).
TEST(JsonTest, IntegersOutOfRangeAreClamped) {
    constexpr long long most = std::numeric_limits<long long>::max();
    constexpr long long least = std::numeric_limits<long long>::min();
    struct Case {
        const char* json;
        long long value;
    } cases[] = {
        {"1e308", most},
        {"-1e308", least},
        {"9223372036854775807", most},
        {"9223372036854775808", most},
        {"18446744073709551615", most},
        {"-9223372036854775808", least},
        {"9.3e18", most},
        {"-9.3e18", least},
        {"9.2e18", 9200000000000000000LL},
        {"-2.9", -2},
        {"2.9", 2},
        {"\"99999999999999999999\"", most},
        {"\"-99999999999999999999\"", least},
    };
    for (const auto& c : cases) {
        auto v = jsonParse(std::string("[") + c.json + "]");
        ASSERT_TRUE(v) << c.json;
        // The fallback -7 is no row's expected value, so a number that was refused instead of
        // clamped fails here.
        EXPECT_EQ(jsonInt((*v)[0], -7), c.value) << c.json;
    }
}

TEST(JsonTest, ClampedIntegersAndSums) {
    EXPECT_EQ(clampedInteger<int>(1e308), std::numeric_limits<int>::max());
    EXPECT_EQ(clampedInteger<int>(-1e308), std::numeric_limits<int>::min());
    // The fraction goes toward zero, so -2147483648.9 becomes -2147483648, which int still holds.
    EXPECT_EQ(clampedInteger<int>(-2147483648.9), std::numeric_limits<int>::min());
    EXPECT_EQ(clampedInteger<int>(2147483647.9), std::numeric_limits<int>::max());
    // NaN has no nearer end to clamp to, so the caller's fallback is returned.
    EXPECT_EQ(clampedInteger<int>(std::nan(""), -3), -3);
    EXPECT_EQ(clampedInteger<unsigned>(-0.5), 0u);
    EXPECT_EQ(clampedInteger<unsigned>(-1e9), 0u);
    EXPECT_EQ(clampedInteger<size_t>(1e300), std::numeric_limits<size_t>::max());
    EXPECT_EQ(clampedInteger<int32_t>(int64_t{1} << 40), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(clampedInteger<int32_t>(-(int64_t{1} << 40)), std::numeric_limits<int32_t>::min());
    // Source and target differ in sign here: a plain cast of UINT64_MAX to int64_t would give -1,
    // not the upper end.
    EXPECT_EQ(clampedInteger<int64_t>(UINT64_MAX), INT64_MAX);
    EXPECT_EQ(addClamped(INT64_MAX, INT64_MAX), INT64_MAX);
    EXPECT_EQ(addClamped(INT64_MIN, INT64_MIN), INT64_MIN);
    // Opposite ends add up without overflow, so the true sum comes back, not an end.
    EXPECT_EQ(addClamped(INT64_MAX, INT64_MIN), -1);
    EXPECT_EQ(addClamped(3LL, 4LL), 7);
}

TEST(JsonTest, BrokenInputAndBadTextNeverThrow) {
    EXPECT_FALSE(jsonParse("{\"a\":"));
    EXPECT_FALSE(jsonParse(""));
    // The earlier content shows that a failed dump leaves its output argument untouched.
    std::string out = "kept";
    EXPECT_FALSE(jsonDump(Json(std::string("\xff\xfe")), out, true));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(jsonDump(Json{{"a", 1}}, out, true));
    EXPECT_NE(out.find('\n'), std::string::npos);
}

TEST(JsonTest, NestingDeeperThanTheBoundIsRefused) {
    // A depth of 3 gives "[[[]]]", so the text is well formed and only its depth can get it
    // refused.
    auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(jsonParse(nested(kJsonMaxDepth)));
    EXPECT_FALSE(jsonParse(nested(kJsonMaxDepth + 1)));
    EXPECT_FALSE(jsonParse(nested(100000)));
    EXPECT_FALSE(jsonParse(std::string(1000000, '{')));
    // Brackets inside texts are not nesting.
    std::string brackets = "[\"" + std::string(5000, '[') + "\\\"{{\"]";
    auto text = jsonParse(brackets);
    ASSERT_TRUE(text);
    // 5000 brackets, one escaped quote and two braces make 5003; the escaped quote must not be
    // taken for the end of the text.
    EXPECT_EQ((*text)[0].get<std::string>().size(), 5003u);
    // The object, the list in it and the object in that make 3; the "]]]" closes nothing.
    EXPECT_EQ(jsonDepth(R"({"a":[{"b":"]]]"}]})"), 3u);
}

TEST(JsonTest, ValueCountIsTheNumberOfValuesWithoutReadingThem) {
    // Every value of a parsed text, lists and objects included.
    std::function<size_t(const Json&)> values = [&](const Json& v) -> size_t {
        // One for the value itself, then its items; keys are not counted. The object with a, b and
        // c gives 8: itself, 1, the list and its three items, the inner object and its null.
        size_t n = 1;
        if (v.is_structured()) {
            for (const auto& item : v) n += values(item);
        }
        return n;
    };
    for (const char* text : {"1", "\"a,b[{\"", "{}", "[ ]", "[{},{}]", R"({"a":1,"b":[1,2,{}],"c":{"d":null}})",
                             R"(["x\",[{", 1, "\\", [[], [[ ]]]])", " [ 1 ,\n 2 ] "}) {
        auto parsed = jsonParse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(jsonValueCount(text, 1000), values(*parsed)) << text;
    }
    // Counting stops past the limit.
    std::string many = "[" + std::string(1000000, '0');
    // Turns the zeros into "[,0,0,0" and so on, never closed: the counter needs no well-formed
    // text and gives up at limit + 1, here 11.
    for (size_t i = 1; i < many.size(); i += 2) many[i] = ',';
    EXPECT_EQ(jsonValueCount(many, 10), 11u);
}

TEST(JsonTest, Base64RoundTrip) {
    // Lengths 0 to 4 cover each remainder of the three-byte groups, and so each form of padding;
    // the last text holds bytes that are not UTF-8.
    for (std::string s : {"", "a", "ab", "abc", "abcd", "\x01\x02\xff"}) {
        auto enc = base64Encode(s);
        auto dec = base64Decode(enc);
        ASSERT_TRUE(dec);
        EXPECT_EQ(std::string(dec->begin(), dec->end()), s);
    }
    // Three characters are not a whole group of four, so the text is refused rather than decoded
    // in part.
    EXPECT_FALSE(base64Decode("abc"));
}

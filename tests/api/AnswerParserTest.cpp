// The reader of the service's answers: it takes exactly what the platform's
// JSON reader takes and gives the same values, also when its own buffers are
// reused from one answer to the next.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "api/KQAnswerParser.h"
#include "api/models/KQModelSupport.h"
#include "platform/core/Settings.h"
#include "tests/fuzz_api/FuzzEntry.h"

using platform::Json;

namespace {

bool agree(const std::string& text) {
    return kqFuzzApiParsersAgree(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

TEST(AnswerParser, SameValuesAsThePlatformReader) {
    const std::string texts[] = {
        R"({"code":"0","message":"成功","data":[{"gameId":"5034","autoId":5034,"teamAScore":"","praiseNum":109}]})",
        R"({"b":1,"a":{"z":[],"y":{}},"c":null,"d":true,"e":false})",
        R"([0, -1, 1.5, -0.25, 1e2, 1E-2, 2.5e+3, 9223372036854775807, 9223372036854775808, 18446744073709551615])",
        R"([-9223372036854775808, 1.7976931348623157e308, 5e-324, 1e-400, -0.0, 0.1])",
        // Integers beyond 64 bits become reals in both.
        R"([18446744073709551616, -9223372036854775809, 123456789012345678901234567890])",
        R"(["", "\"\\\/\b\f\n\r\t", "\u0041\u00e9\u4e2d\ud83d\ude00", "\u0000x", "球队 %E7%90%83"])",
        // A later duplicate replaces the earlier one, also by null.
        R"({"id":1,"id":2,"x":"a","x":null})",
        // A byte-order mark, and white space around the value.
        "\xEF\xBB\xBF{\"a\":1}",
        " \t\r\n{ \"a\" : [ 1 , 2 ] } \n",
        "\"text\"",
        "12",
        "-3",
        "null",
        "true",
        // As deep as outside JSON may nest.
        nested(platform::kJsonMaxDepth),
        "[\"[[[[\"," + nested(platform::kJsonMaxDepth - 1) + "]",
    };
    for (const auto& text : texts) {
        EXPECT_TRUE(agree(text)) << text.substr(0, 120);
        EXPECT_TRUE(KQAnswerParser::parse(text).has_value()) << text.substr(0, 120);
    }
    // The kinds of number a record reads, spelled out.
    Json v = KQAnswerParser::parse(R"({"u":5,"i":-5,"r":5.0,"big":18446744073709551616,"id":1,"id":2})").value();
    EXPECT_TRUE(v["u"].is_number_unsigned());
    EXPECT_TRUE(v["i"].is_number_integer() && !v["i"].is_number_unsigned());
    EXPECT_TRUE(v["r"].is_number_float());
    EXPECT_TRUE(v["big"].is_number_float());
    EXPECT_EQ(v["id"], 2);
    EXPECT_EQ(platform::jsonText(v, "r"), "5");
    // The one documented difference, which also shows that simdjson read the
    // text rather than handing it to the platform's reader.
    EXPECT_TRUE(KQAnswerParser::parse("-0").value().is_number_unsigned());
    EXPECT_FALSE(platform::jsonParse("-0").value().is_number_unsigned());
}

TEST(AnswerParser, WhatIsNotJsonGivesNothing) {
    const std::string texts[] = {
        "",
        " ",
        "{",
        "}",
        "[1,]",
        "[1 2]",
        R"({"a":})",
        R"({"a" 1})",
        R"({a:1})",
        "{'a':1}",
        "01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "1e400",
        "-1e400",
        "NaN",
        "Infinity",
        "nul",
        "tru",
        "[1]x",
        "{} {}",
        "[1]]",
        "<html><body>502 Bad Gateway</body></html>",
        // Cut off in the middle, as a stream that stopped.
        R"({"code":"0","data":[{"gameId":"1","startTime":"2026-12-)",
        // Texts: a raw control character, broken escapes, lone surrogates,
        // bytes that are not UTF-8.
        "\"a\nb\"",
        R"("\x")",
        R"("\u12")",
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        "\"\xC3\x28\"",
        "\"\xED\xA0\x80\"",
        "\"\xF8\x88\x80\x80\x80\"",
        "{\"\xFF\":1}",
        nested(3000).substr(0, 2999),
        // Deeper than outside JSON may nest: refused whole.
        nested(platform::kJsonMaxDepth + 1),
        nested(1024),
        nested(1500),
        nested(100000),
        "{\"a\":" + nested(platform::kJsonMaxDepth) + "}",
    };
    for (const auto& text : texts) {
        EXPECT_TRUE(agree(text)) << text.substr(0, 120);
        EXPECT_FALSE(KQAnswerParser::parse(text).has_value()) << text.substr(0, 120);
    }
}

TEST(AnswerParser, BuffersReusedBetweenAnswersKeepNothingOfTheLastOne) {
    std::string big = R"({"data":[)";
    for (int i = 0; i < 2000; ++i)
        big += std::string(i ? "," : "") + R"({"gameId":")" + std::to_string(i) + R"(","n":1.5})";
    big += "]}";
    Json first = KQAnswerParser::parse(big).value();
    ASSERT_EQ(first["data"].size(), 2000u);
    EXPECT_EQ(first["data"][1999]["gameId"], "1999");
    // A short answer after a long one: nothing of the long one behind it.
    EXPECT_EQ(KQAnswerParser::parse("[7]").value(), Json::array({7}));
    EXPECT_FALSE(KQAnswerParser::parse("[7").has_value());
    EXPECT_EQ(KQAnswerParser::parse(R"({"code":0})").value(), Json({{"code", 0}}));
    // And the long one again.
    EXPECT_EQ(KQAnswerParser::parse(big).value(), first);
    // A text handed over without its terminating zero, inside a longer buffer.
    const std::string buffer = R"({"a":"b"}trailing)";
    EXPECT_EQ(KQAnswerParser::parse(std::string_view(buffer).substr(0, 9)).value(), Json({{"a", "b"}}));
}

TEST(AnswerParser, AnswerLargerThanTheKeptBuffersStillReads) {
    // Above the size whose buffers are kept: read with buffers of its own.
    std::string big(KQAnswerParser::kRetainedCapacity + 16, ' ');
    const std::string value = R"({"code":"0","data":[1,2,3]})";
    std::memcpy(big.data(), value.data(), value.size());
    Json answer = KQAnswerParser::parse(big).value();
    EXPECT_EQ(answer["data"].size(), 3u);
    EXPECT_EQ(KQAnswerParser::parse(value).value(), answer);
}

TEST(AnswerParser, AnAnswerHoldingMoreValuesThanTheBoundIsRefusedWhole) {
    EXPECT_EQ(KQAnswerParser::maxValues(), 100000u) << "the documented bound";
    // N empty objects in an answer's list: N + 3 values (the answer, "code",
    // "data" and its list come to 4, the first object among them).
    auto objects = [](size_t n, const std::string& before = "") {
        std::string text = before + R"({"code":"0","data":[)";
        for (size_t i = 0; i < n; ++i) text += i ? ",{}" : "{}";
        return text + "]}";
    };
    platform::Settings::shared().set("net.maxAnswerValues", 1000);
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"at the bound", objects(997), true},
        {"one past it", objects(998), false},
        {"past it, for the platform's reader (a byte-order mark)", objects(998, "\xEF\xBB\xBF"), false},
        {"commas inside texts are no values", R"({"code":"0","data":")" + std::string(5000, ',') + "\"}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KQAnswerParser::parse(c.text).has_value(), c.read);
    }
    platform::Settings::shared().set("net.maxAnswerValues", nullptr);
}

TEST(RecordKeyTable, FindsEveryListedKeyAndNothingElse) {
    // Keys that share their first and last bytes or differ only in the middle
    // or in case, as the records' own keys do.
    const std::vector<kqmodel::KeyTable::Entry> found = {
        {"id", 0},
        {"videoId", 1},
        {"gameEventRulesID", 2},
        {"leagueScheduleGroupName", 3},
        {"leagueScheduleSectionName", 4},
        {"homeTeamLogoUrl", 5},
        {"guestTeamLogoUrl", 6},
        {"a", 7},
        {"", 8},
        {"abcdefgh", 9},
        {"abcdXefgh", 10},
        {"snapshot", 11},
        {"screenshot", 12},
    };
    // A key listed again keeps its first statement.
    auto listed = found;
    listed.push_back({"id", 13});
    const kqmodel::KeyTable table(listed);
    for (const auto& [key, statement] : found) {
        auto entry = table.find(key);
        ASSERT_NE(entry, table.end()) << key;
        EXPECT_EQ(entry->second, statement) << key;
    }
    for (const char* key : {"gameEventRulesId", "ID", "Id", "videoid", "b", "abcdefg", "abcdXXefgh", "leagueSchedule",
                            "homeTeamLogoUrlX", " id", "id "}) {
        EXPECT_EQ(table.find(key), table.end()) << key;
    }
}

}  // namespace

// Text from outside made valid UTF-8 where it enters (the clipboard), and
// the stores that cannot be made unwritable by a text that is not.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Clipboard.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Utf8.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {
const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD
}  // namespace

TEST(Utf8Test, IllFormedSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"plain ascii", "plain ascii"},
        {"北京 \xF0\x9F\x98\x80", "北京 \xF0\x9F\x98\x80"},  // valid text stays as it is
        {"caf\xE9", "caf" + kBad},                           // Latin-1
        {"\xFF\xFE"
         "a",
         kBad + kBad + "a"},  // bytes never in UTF-8
        {"\xE4\xB8", kBad},   // a character cut short at the end
        {"\xE4\xB8"
         "a",
         kBad + "a"},                                      // ... and before the next
        {"\xC0\xAF", kBad + kBad},                         // an overlong form
        {"\xED\xA0\x80", kBad + kBad + kBad},              // a surrogate
        {"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},   // above U+10FFFF
        {"\x80\x80", kBad + kBad},                         // lone continuation bytes
        {std::string("a\0b", 3), std::string("a\0b", 3)},  // NUL is a character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(validUtf8(c.in), c.out);
        EXPECT_TRUE(isValidUtf8(validUtf8(c.in)));
        EXPECT_EQ(isValidUtf8(c.in), c.in == c.out);
    }
}

// A JSON text whose texts hold a lone half of a UTF-16 pair or bytes that
// are not UTF-8 is read with U+FFFD in their place, never refused for them;
// a text that is not JSON still is.
TEST(Utf8Test, JsonWithBadCharactersIsReadWithReplacementCharacters) {
    struct Case {
        std::string json;
        std::optional<std::string> text;  // the first item; nothing: refused
    } cases[] = {
        {R"(["a\ud83d"])", "a" + kBad},
        {R"(["\ud83d\ude00"])", "\xF0\x9F\x98\x80"},
        {R"(["\uDE00\uD83D"])", kBad + kBad},
        {R"(["\ud83d\u0041"])", kBad + "A"},
        {R"(["\ud83d\ud83d\ude00"])", kBad + "\xF0\x9F\x98\x80"},
        {R"(["\\ud83d"])", "\\ud83d"},
        {R"(["\"\ud800\""])", "\"" + kBad + "\""},
        {"[\"caf\xE9\"]", "caf" + kBad},
        {R"(["\ud83d)", std::nullopt},
        {R"(["a",)", std::nullopt},
        {std::string(300, '[') + std::string(300, ']'), std::nullopt},
    };
    for (const Case& c : cases) {
        auto parsed = jsonParseReplacing(c.json);
        ASSERT_EQ(parsed.has_value(), c.text.has_value()) << c.json;
        if (!parsed) continue;
        ASSERT_TRUE(parsed->is_array() && !parsed->empty()) << c.json;
        EXPECT_EQ((*parsed)[0].get<std::string>(), *c.text) << c.json;
    }
    // A whole answer of the page: one bad character loses only itself.
    auto page = jsonParseReplacing(R"([")" + std::string(999, 'a') + R"(\ud83d","正文",[],0,600,600,true,0])");
    ASSERT_TRUE(page && page->size() == 8u);
    EXPECT_EQ((*page)[0].get<std::string>(), std::string(999, 'a') + kBad);
    EXPECT_EQ((*page)[1], "正文");
}

// Another program's Latin-1 or binary bytes come off the clipboard as text.
TEST(Utf8Test, TheClipboardGivesValidText) {
    Clipboard::setText("caf\xE9 \xFF");
    EXPECT_EQ(Clipboard::text(), "caf" + kBad + " " + kBad);
    Clipboard::setText("");
}

// A text that is not UTF-8 already in the defaults (taken before it was made
// valid) no longer stops them from being saved: it is written with U+FFFD,
// and every other value is kept.
TEST(Utf8Test, TheDefaultsSaveWhateverTextTheyHold) {
    Paths::setDataDir(kqtest::makeTempDir("defaults-utf8"));
    {
        UserDefaults d("defaults.json");
        d.set("history", Json::array({std::string("caf\xE9"), "北京"}));
        d.setString("after", "kept");
        ASSERT_TRUE(d.synchronize());
    }
    UserDefaults again("defaults.json");
    EXPECT_EQ(again.object("history"), Json::array({"caf" + kBad, "北京"}));
    EXPECT_EQ(again.string("after"), "kept");
    Paths::setDataDir(kqtest::dataDir());
    EXPECT_EQ(jsonDumpReplacing(Json{{"k", std::string("\xFF")}}), "{\"k\":\"" + kBad + "\"}");
}

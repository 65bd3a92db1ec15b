// A test taps as a person checks a tap: it says where the finger went. The
// tests' tap helpers (every function of tests/ whose name starts with "tap"
// and that answers true or false, and the window's `simulateTap`) answer
// where the touch landed; these tests read tests/ and bench/ and fail where
// such an answer is dropped (the call stands as a statement of its own), and
// where a test taps through `simulateTap`, which only says that some view
// took it, outside the helpers that check the view meant and the window's
// own tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "tests/structure/CodeText.h"
#include "tests/support/TestSupport.h"

namespace kqtapstest {

namespace fs = std::filesystem;

// Every C++ file below `folders` of the tree ("tests/x/Y.cpp") with its code
// (comments gone, texts emptied).
std::map<std::string, std::string> codeBelow(const std::vector<std::string>& folders) {
    std::map<std::string, std::string> out;
    const fs::path root = kqtest::sourceDir();
    for (const auto& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // This file's own examples are texts, not taps.
            if (entry.path().filename() == "TapsTest.cpp") continue;
            const std::string text = platform::readFile(entry.path().string()).value_or("");
            out[entry.path().lexically_relative(root).string()] = kqrecordstest::codeOf(text);
        }
    return out;
}

// The names of the tap helpers that answer: functions named "tap..." that
// give an assertion result or a flag, and the window's own tap.
std::set<std::string> answeringTaps(const std::map<std::string, std::string>& code) {
    static const std::regex declared(R"re(\b(?:AssertionResult|bool)\s+(?:\w+::)*(tap\w*)\s*\()re");
    std::set<std::string> names = {"simulateTap"};
    for (const auto& [file, text] : code)
        for (std::sregex_iterator m(text.begin(), text.end(), declared), end; m != end; ++m) names.insert((*m)[1]);
    return names;
}

bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the call whose name starts at `at` stands as a statement of its
// own: before the object it is called on (`window->`, `fixture().`) comes
// the start of a statement, a condition's or a cast's closing bracket, or
// `else`.
bool standsAlone(const std::string& text, size_t at) {
    size_t i = at;
    for (;;) {
        while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1]))) --i;
        if (i >= 2 && (text.compare(i - 2, 2, "->") == 0 || text.compare(i - 2, 2, "::") == 0)) i -= 2;
        else if (i >= 1 && text[i - 1] == '.') i -= 1;
        else break;
        while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1]))) --i;
        // The object: a name, or a call or an index of one.
        while (i > 0 && (text[i - 1] == ')' || text[i - 1] == ']')) {
            const char close = text[i - 1], open = close == ')' ? '(' : '[';
            int depth = 0;
            do {
                --i;
                if (text[i] == close) ++depth;
                if (text[i] == open) --depth;
            } while (i > 0 && depth > 0);
        }
        while (i > 0 && wordChar(text[i - 1])) --i;
        if (i > 0 && text[i - 1] == '*') --i;
    }
    while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1]))) --i;
    if (i == 0) return true;
    const char before = text[i - 1];
    if (before == ';' || before == '{' || before == '}' || before == ')') return true;
    if (before == ':' && (i < 2 || text[i - 2] != ':')) return true;  // after a label
    return i >= 4 && text.compare(i - 4, 4, "else") == 0 && (i == 4 || !wordChar(text[i - 5]));
}

size_t lineOf(const std::string& text, size_t at) { return 1 + std::count(text.begin(), text.begin() + at, '\n'); }

struct Tap {
    std::string where;  // "tests/x/Y.cpp:12"
    std::string name;
    bool dropped;
};

std::vector<Tap> tapsIn(const std::map<std::string, std::string>& code, const std::set<std::string>& names) {
    static const std::regex call(R"re(\b(\w+)\s*\()re");
    std::vector<Tap> out;
    for (const auto& [file, text] : code)
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
            const std::string name = (*m)[1];
            if (!names.count(name)) continue;
            const size_t at = m->position(1);
            // A declaration or a definition names a type right before it (a
            // word other than `else` and `return`, or a type's `&` or `>`).
            size_t before = at;
            // A definition's class (`ScreenTest::tapView`) is part of its name.
            while (before >= 2 && text.compare(before - 2, 2, "::") == 0) {
                before -= 2;
                while (before > 0 && wordChar(text[before - 1])) --before;
            }
            while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
            size_t word = before;
            while (word > 0 && wordChar(text[word - 1])) --word;
            const std::string wordBefore = text.substr(word, before - word);
            const bool typeBefore = !wordBefore.empty()
                                        ? wordBefore != "else" && wordBefore != "return"
                                        : before > 0 && (text[before - 1] == '&' || text[before - 1] == '>') &&
                                              text.compare(before >= 2 ? before - 2 : 0, 2, "->") != 0;
            if (typeBefore) continue;
            out.push_back({file + ":" + std::to_string(lineOf(text, at)), name, standsAlone(text, at)});
        }
    return out;
}

}  // namespace kqtapstest

using namespace kqtapstest;

TEST(Taps, NoTestDropsWhereItsTapWent) {
    const auto code = codeBelow({"tests", "bench"});
    const auto names = answeringTaps(code);
    ASSERT_TRUE(names.count("tapReaches") && names.count("tapView")) << "the tap helpers were not found";
    std::vector<std::string> dropped;
    for (const Tap& tap : tapsIn(code, names))
        if (tap.dropped) dropped.push_back(tap.where + " " + tap.name);
    EXPECT_TRUE(dropped.empty()) << "taps whose answer is dropped:\n" << ::testing::PrintToString(dropped);
}

TEST(Taps, OnlyTheCheckingHelpersAndTheWindowsOwnTestsTapThroughTheWindowDirectly) {
    const auto code = codeBelow({"tests"});
    std::vector<std::string> direct;
    for (const Tap& tap : tapsIn(code, {"simulateTap"}))
        if (tap.where.rfind("tests/support/Taps.cpp:", 0) != 0 && tap.where.rfind("tests/platform_ui/", 0) != 0)
            direct.push_back(tap.where);
    EXPECT_TRUE(direct.empty()) << "taps that do not say which view they meant:\n" << ::testing::PrintToString(direct);
}

// The reading itself, on a few lines of each kind.
TEST(Taps, TheReadingTellsADroppedAnswerFromAChecked) {
    struct Case {
        const char* code;
        bool dropped;
    };
    const Case cases[] = {
        {"void f() { tapView(*cell); }", true},
        {"void f() { fixture().window->simulateTap({1, 2}); }", true},
        {"void f() { if (ready) tapHost(Point(1, 2)); }", true},
        {"void f() { if (ready) {} else tapHost(Point(1, 2)); }", true},
        {"void f() { (void)tapView(*cell); }", true},
        {"void f() { auto go = [&] { window->simulateTap({187, 400}); }; }", true},
        {"void f() { EXPECT_TRUE(tapView(*cell)); }", false},
        {"void f() { ASSERT_TRUE(screen.tapView(*cell)) << 1; }", false},
        {"bool f() { return tapView(*cell) && ok; }", false},
        {"void f() { auto took = window.simulateTap(p); }", false},
        {"void f() { EXPECT_EQ(window->simulateTap({190, 190}), a); }", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto taps = tapsIn({{"x.cpp", c.code}}, {"tapView", "tapHost", "simulateTap"});
        ASSERT_EQ(taps.size(), 1u);
        EXPECT_EQ(taps[0].dropped, c.dropped);
    }
    const std::string declarations =
        "::testing::AssertionResult tapView(const View& v);\n"
        "::testing::AssertionResult ScreenTest::tapView(const View& v) { return ok; }\n"
        "bool tapShownControl(const std::string& name);\n"
        "void tapDelete(int row);\n";
    EXPECT_TRUE(tapsIn({{"x.cpp", declarations}}, {"tapView", "tapShownControl"}).empty());
    EXPECT_EQ(answeringTaps({{"x.h", declarations}}),
              (std::set<std::string>{"simulateTap", "tapShownControl", "tapView"}));
}

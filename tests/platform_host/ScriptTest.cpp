/*
 * Checks parseScript on its own, without a runner or a screen: text goes in, and either a list of
 * steps or the number of the bad line with a reason comes out. Good scripts are compared step by
 * step through the kind and the few fields that this kind uses, with text holding quoted words,
 * key names, paths and directions alike. Bad lines are tried one at a time between good ones. The
 * tests share no state, and each checks for success and the number of steps before it indexes into
 * the list.
 */
#include <gtest/gtest.h>

#include "platform/host/Script.h"

using namespace platform;
using K = ScriptStep::Kind;

TEST(Script, ParsesEveryStep) {
    auto r = parseScript(
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "tap 10,20\n"
        "tap 10, 20.5\n"
        "tap \"登录\"\n"
        "drag 100,300 100,100\n"
        "drag 1,2 3,4 0.8\n"
        "type \"张三 \\\"小\\\" \\\\ end\"\n"
        "key RETURN\n"
        "key ESCAPE\n"
        "shot out/a.png\n"
        "dump tree.json\n"
        "expect \"首页\"\n"
        "expect \"列表\" WITHIN 5\n"
        "expect-not \"加载中\" WITHIN 2.5\n"
        "  quit  \r\n");
    ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error;
    // The script has 17 lines. The comment and the blank line give no step, which leaves 15.
    ASSERT_EQ(r.steps.size(), 15u);
    EXPECT_EQ(r.steps[0].kind, K::Wait);
    EXPECT_EQ(r.steps[0].seconds, 1.5);
    EXPECT_EQ(r.steps[0].line, 3);
    EXPECT_EQ(r.steps[1].kind, K::TapPoint);
    // The parentheses around the point are needed, as the preprocessor would otherwise split the
    // macro's arguments at the comma inside the braces.
    EXPECT_EQ(r.steps[1].from, (ScriptPoint{10, 20}));
    // A space after the comma is allowed and the point is still read as one argument.
    EXPECT_EQ(r.steps[2].from, (ScriptPoint{10, 20.5}));
    EXPECT_EQ(r.steps[3].kind, K::TapText);
    EXPECT_EQ(r.steps[3].text, "登录");
    EXPECT_EQ(r.steps[4].kind, K::Drag);
    EXPECT_EQ(r.steps[4].to, (ScriptPoint{100, 100}));
    // A drag that names no duration gets the default one, while the next drag keeps its own 0.8 s.
    EXPECT_EQ(r.steps[4].seconds, kDefaultDragSeconds);
    EXPECT_EQ(r.steps[5].seconds, 0.8);
    EXPECT_EQ(r.steps[6].kind, K::Type);
    // Inside quotes a backslash escapes a quote or another backslash, and the step holds the text
    // with the escapes already resolved.
    EXPECT_EQ(r.steps[6].text, "张三 \"小\" \\ end");
    EXPECT_EQ(r.steps[7].text, "RETURN");
    EXPECT_EQ(r.steps[9].kind, K::Shot);
    EXPECT_EQ(r.steps[9].text, "out/a.png");
    EXPECT_EQ(r.steps[10].kind, K::Dump);
    EXPECT_EQ(r.steps[11].kind, K::Expect);
    // No WITHIN gives 0 seconds, which means a single look with no waiting.
    EXPECT_EQ(r.steps[11].seconds, 0);
    EXPECT_EQ(r.steps[12].seconds, 5);
    EXPECT_EQ(r.steps[13].kind, K::ExpectNot);
    EXPECT_EQ(r.steps[13].seconds, 2.5);
    EXPECT_EQ(r.steps[14].kind, K::Quit);
    EXPECT_EQ(r.steps[14].line, 17);
    // The source is kept without the spaces around it and without the carriage return, so scripts
    // with Windows line ends parse alike and messages quote a tidy line.
    EXPECT_EQ(r.steps[14].source, "quit");
}

TEST(Script, ParsesTheInputMethodAndTurnSteps) {
    auto r = parseScript("compose \"qiu dui\"\ncompose \"\"\ncommit\nturn left\nturn right\nturn portrait\n");
    ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error;
    ASSERT_EQ(r.steps.size(), 6u);
    EXPECT_EQ(r.steps[0].kind, K::Compose);
    EXPECT_EQ(r.steps[0].text, "qiu dui");
    EXPECT_EQ(r.steps[1].kind, K::Compose);
    EXPECT_EQ(r.steps[1].text, "");  // drops the composition
    EXPECT_EQ(r.steps[2].kind, K::Commit);
    // All three directions share one kind, and only the text tells them apart.
    for (size_t i = 3; i < 6; ++i) EXPECT_EQ(r.steps[i].kind, K::Turn);
    EXPECT_EQ(r.steps[3].text, "left");
    EXPECT_EQ(r.steps[4].text, "right");
    EXPECT_EQ(r.steps[5].text, "portrait");
}

TEST(Script, ParsesTheOpenStep) {
    auto r = parseScript("open \"wx1://a b\"\nopen \"tencent1://x\" FROM \"com.tencent.mqq\"\n");
    ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error;
    ASSERT_EQ(r.steps.size(), 2u);
    EXPECT_EQ(r.steps[0].kind, K::Open);
    EXPECT_EQ(r.steps[0].text, "wx1://a b");
    // The application stays unset without FROM, so a step that names no sender can be told from
    // one that does.
    EXPECT_FALSE(r.steps[0].application);
    EXPECT_EQ(r.steps[1].text, "tencent1://x");
    EXPECT_EQ(r.steps[1].application, "com.tencent.mqq");
}

TEST(Script, ParsesTheCopyAndPasteSteps) {
    auto r = parseScript(
        "key CTRL+C\nkey CTRL+X\nkey CTRL+V\nclipboard \"138 0013 8000\"\nclipboard \"\"\n"
        "expect-clipboard \"上海-中山路1号\"\n");
    ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error;
    ASSERT_EQ(r.steps.size(), 6u);
    EXPECT_EQ(r.steps[0].kind, K::Key);
    // A combination is one key step whose text keeps the whole name, plus sign included. It is not
    // split into a modifier and a letter.
    EXPECT_EQ(r.steps[0].text, "CTRL+C");
    EXPECT_EQ(r.steps[1].text, "CTRL+X");
    EXPECT_EQ(r.steps[2].text, "CTRL+V");
    EXPECT_EQ(r.steps[3].kind, K::Clipboard);
    EXPECT_EQ(r.steps[3].text, "138 0013 8000");
    EXPECT_EQ(r.steps[4].text, "");  // an empty clipboard
    EXPECT_EQ(r.steps[5].kind, K::ExpectClipboard);
    EXPECT_EQ(r.steps[5].text, "上海-中山路1号");
}

TEST(Script, RefusesBadLinesSayingWhichAndWhy) {
    struct Case {
        const char* line;
        const char* why;  // part of the message
    };
    // Some refusals depend on the step: an empty text is refused for tap and open, though compose
    // and clipboard accept one. A duration of 0 is refused for a drag but is fine for a wait.
    const Case cases[] = {
        {"tapp 1,2", "unknown step \"tapp\""},
        {"wait", "wait takes"},
        {"wait -1", "0 or more"},
        {"wait soon", "not \"soon\""},
        {"tap", "tap takes"},
        {"tap 1;2", "X,Y"},
        {"tap \"\"", "not empty"},
        {"drag 1,2", "drag takes"},
        {"drag 1,2 3,4 0", "above 0"},
        {"type hello", "quoted"},
        {"type \"open", "not closed"},
        {"type \"a\\q\"", "unknown escape"},
        {"key ENTER", "not \"ENTER\""},
        {"key CTRL+Z", "CTRL+V, not \"CTRL+Z\""},
        {"key SHIFT+DELETE", "not \"SHIFT+DELETE\""},
        {"key left", "not \"left\""},
        {"clipboard 138", "clipboard takes one quoted text"},
        {"expect-clipboard", "expect-clipboard takes one quoted text"},
        {"shot a.jpg", ".png"},
        {"dump tree", ".json"},
        {"expect", "quoted text"},
        {"expect \"a\" BEFORE 3", "WITHIN"},
        {"expect \"a\" WITHIN x", "WITHIN takes"},
        {"quit now", "quit takes nothing"},
        {"compose qiu", "compose takes one quoted text"},
        {"commit \"球\"", "commit takes nothing"},
        {"turn", "turn takes left, right or portrait"},
        {"turn up", "not \"up\""},
        {"turn \"left\"", "turn takes"},
        {"open wx1://a", "open takes a quoted address"},
        {"open \"\"", "not empty"},
        {"open \"wx1://a\" BY \"qq\"", "after the address open takes FROM"},
        {"open \"wx1://a\" FROM qq", "FROM"},
        {"\"tap\" 1,2", "starts with its name"},
    };
    for (const auto& c : cases) {
        // The bad line sits between two good ones, so the expected number 2 can come neither from
        // always reporting the first line nor from reporting the last.
        auto r = parseScript(std::string("wait 0\n") + c.line + "\nquit\n");
        EXPECT_FALSE(r.ok()) << c.line;
        EXPECT_EQ(r.errorLine, 2) << c.line;
        // Only a part of the message is compared, so the rest of its wording may change without
        // breaking the case.
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.line << " -> " << r.error;
    }
}

TEST(Script, EmptyScriptHasNoSteps) {
    auto r = parseScript("");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.steps.empty());
    // A script of comments and blank lines counts as empty as well: no steps, and no error.
    r = parseScript("# nothing\n\n");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.steps.empty());
}

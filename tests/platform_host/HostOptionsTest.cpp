/*
 * Takes the host's command line from argument list to process settings. HostOptions::parse fills
 * an options object or refuses with an error text, and apply then puts the result into
 * Settings::shared(), over what the settings file gave. Those settings are shared by the whole
 * process, so the test that applies options clears them at its start and end. The help text is
 * held against both the options and parseScript, which ties what it lists to what is accepted.
 */
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "platform/host/HostOptions.h"
#include "platform/host/Script.h"
#include "tests/support/TestSupport.h"

using namespace platform;

TEST(HostOptions, ParsesEveryOption) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(
        HostOptions::parse({"--api-base", "http://127.0.0.1:9000/api", "--log-base", "http://127.0.0.1:9000/logapi/",
                            "--data-dir", "/tmp/d", "--settings", "s.json", "--screen", "320x568", "--headless",
                            "--script", "a.txt", "--open", "wx1://back", "--open-from", "com.tencent.xin"},
                           o, error))
        << error;
    // The base was given without a closing slash and gains one; the log base below already ends in
    // a slash and keeps just that one.
    EXPECT_EQ(o.apiBase, "http://127.0.0.1:9000/api/");
    EXPECT_EQ(o.logBase, "http://127.0.0.1:9000/logapi/");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.settingsFile, "s.json");
    // Asserted rather than expected, because the next two lines read through it: "320x568" gives
    // 320 as first and 568 as second.
    ASSERT_TRUE(o.screen);
    EXPECT_EQ(o.screen->first, 320);
    EXPECT_EQ(o.screen->second, 568);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptFile, "a.txt");
    EXPECT_EQ(o.openAddress, "wx1://back");
    EXPECT_EQ(o.openFrom, "com.tencent.xin");
    EXPECT_FALSE(o.help);
    ASSERT_TRUE(HostOptions::parse({"--help"}, o, error));
    EXPECT_TRUE(o.help);
    for (const char* opt : {"--api-base", "--log-base", "--data-dir", "--settings", "--screen", "--headless",
                            "--script", "--open", "--open-from", "--help"}) {
        EXPECT_NE(HostOptions::usage("kelvo").find(opt), std::string::npos) << opt;
    }
}

// --help lists every script step with its syntax: each line written as the
// list shows it (with sample values) is a step the parser takes.
TEST(HostOptions, HelpListsEveryScriptStepWithItsSyntax) {
    const std::string usage = HostOptions::usage("kelvo");
    struct Case {
        const char* listed;   // as the help lists it
        const char* written;  // the same step with values
    };
    for (const Case& c :
         {Case{"wait SECONDS", "wait 1.5"}, Case{"tap X,Y", "tap 10,20"}, Case{"tap \"TEXT\"", "tap \"OK\""},
          Case{"drag X1,Y1 X2,Y2 [SECONDS]", "drag 1,2 3,4 0.5"}, Case{"type \"TEXT\"", "type \"hi\""},
          Case{"key RETURN|BACKSPACE|ESCAPE", "key ESCAPE"}, Case{"key CTRL+C|CTRL+X|CTRL+V", "key CTRL+V"},
          Case{"clipboard \"TEXT\"", "clipboard \"1\""}, Case{"expect-clipboard \"TEXT\"", "expect-clipboard \"1\""},
          Case{"open \"ADDRESS\" [FROM \"APP\"]", "open \"wx1://a\" FROM \"qq\""}, Case{"shot FILE.png", "shot a.png"},
          Case{"dump FILE.json", "dump a.json"}, Case{"expect \"TEXT\" [WITHIN SECONDS]", "expect \"a\" WITHIN 2"},
          Case{"expect-not \"TEXT\" [WITHIN SECONDS]", "expect-not \"a\""}, Case{"quit", "quit"}}) {
        SCOPED_TRACE(c.listed);
        // The two spaces before and the one after tie the match to an indented entry with its full
        // syntax, so the word "quit" in a running sentence would not do.
        EXPECT_NE(usage.find(std::string("  ") + c.listed + " "), std::string::npos);
        auto parsed = platform::parseScript(c.written);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
    }
    EXPECT_NE(usage.find("KQ_LOG"), std::string::npos);
}

TEST(HostOptions, RefusesWhatItCannotUse) {
    // By row: an unknown option, a missing value and a scheme that is not taken; a size without a
    // height, of zero, or with a third number; an empty directory; and an --open-from that has its
    // value but no --open beside it.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},           {"--api-base"},      {"--api-base", "ftp://x/"},
        {"--screen", "375"},   {"--screen", "0x0"}, {"--screen", "375x667x2"},
        {"--script"},          {"--data-dir", ""},  {"--open"},
        {"--open-from", "qq"},
    };
    for (const auto& args : cases) {
        // Both are made anew for each case, so a message left by the case before cannot satisfy
        // the check that the error is filled.
        HostOptions o;
        std::string error;
        EXPECT_FALSE(HostOptions::parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(HostOptions, ApplyPutsOptionsOverTheSettingsFileAndFillsDefaults) {
    Settings::shared().clear();
    std::string dir = kqtest::makeTempDir("options");
    std::string file = joinPath(dir, "s.json");
    // Three sources are told apart: api.base is in the file and on the command line, where the
    // option wins; map.key is in the file alone; log.base is in neither and gets the default.
    ASSERT_TRUE(writeFileAtomic(file, R"({"api.base": "http://file/api/", "map.key": "FROMFILE"})"));
    HostOptions o;
    std::string error;
    ASSERT_TRUE(
        HostOptions::parse({"--settings", file, "--api-base", "http://opt/api/", "--screen", "320x480"}, o, error));
    ASSERT_TRUE(o.apply(error)) << error;
    EXPECT_EQ(Settings::shared().string("api.base"), "http://opt/api/");
    EXPECT_EQ(Settings::shared().string("map.key"), "FROMFILE");
    EXPECT_EQ(Settings::shared().string("log.base"), "https://log.kelvo.example/logapi/");
    EXPECT_EQ(Settings::shared().number("screen.width"), 320);

    // A path to a file that does not exist still parses; it is apply that fails, with the file's
    // name in its message.
    ASSERT_TRUE(HostOptions::parse({"--settings", joinPath(dir, "missing.json")}, o, error));
    EXPECT_FALSE(o.apply(error));
    EXPECT_NE(error.find("missing.json"), std::string::npos);
    Settings::shared().clear();
}

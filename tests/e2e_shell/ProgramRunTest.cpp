// The program kelvo, headless, against the local service: the guidance on the
// first launch, the four tabs after it and on the next launch, with a
// snapshot of each kept under the build's artifacts folder; the stop signals.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

using kqtest::ProgramRun;

std::string artefactDir() { return kqtest::artifactsDir("shell"); }

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = kqtest::startService();
        ASSERT_TRUE(service);
        dir = kqtest::makeTempDir("shell-run");
    }
    ProgramRun run(const std::string& script) { return kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script); }
    std::unique_ptr<kqservice::LocalService> service;
    std::string dir;
};

TEST_F(ProgramRunTest, GuidanceThenTheTabFrame) {
    std::string art = artefactDir();
    ProgramRun first = run(
        "expect \"登录\" WITHIN 10\n"
        "expect \"注册\"\n"
        "expect-not \"赛事\"\n"
        "shot " +
        art +
        "/shell-guidance.png\n"
        "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
        "expect \"赛事\" WITHIN 10\n"
        "expect \"我的\"\n"
        "shot " +
        art +
        "/shell-tabs.png\n"
        "quit\n");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(platform::fileExists(art + "/shell-guidance.png"));
    EXPECT_TRUE(platform::fileExists(art + "/shell-tabs.png"));

    service->clearRequests();
    ProgramRun second = run(
        "expect \"赛事\" WITHIN 10\n"
        "expect \"球队\"\n"
        "expect \"发现\"\n"
        "expect \"我的\"\n"
        "expect-not \"登录\"\n"
        "wait 3\n"
        "quit\n");
    ASSERT_EQ(second.status, 0) << second.output;
    // The start-up reached the service: configuration, city lists, red dot,
    // and the event types 2 s later, each in its envelope.
    for (const char* path :
         {"/api/Config/getConfig", "/api/BaseData/getUsefullCityList", "/api/BaseData/getAllProCtiyCountys",
          "/api/my/getMyLatestVideo", "/api/my/getPlayerGamesDataReddot", "/api/my/getPlayerGamesReddot"}) {
        auto received = service->requestsTo(path);
        ASSERT_EQ(received.size(), 1u) << path;
        auto envelope = platform::jsonParse(received[0].body);
        ASSERT_TRUE(envelope && (*envelope)["head"].is_object()) << path;
    }
    EXPECT_EQ(service->requestsTo("/api/QueryGameData/getGameEventTypes").size(), 3u);
    EXPECT_TRUE(service->requestsTo("/api/Auth/validateToken").empty());  // no stored token
}

// A step that fails ends the run with status 1, saying which step and why;
// a script that does not parse runs nothing.
TEST_F(ProgramRunTest, AFailingStepEndsTheRunWithStatus1SayingWhichAndWhy) {
    ProgramRun r = run("expect \"登录\" WITHIN 10\ntap \"没有这个按钮\"\nquit\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("s.txt:2: tap \"没有这个按钮\": no visible view"), std::string::npos) << r.output;

    r = run("wait 0\nexpect \"不会出现\" WITHIN 0.3\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("s.txt:2"), std::string::npos) << r.output;
    std::ostringstream after;  // the bound as this build's scripts run it
    after << "after " << 0.3 * kqtest::scriptBoundScale() << " s";
    EXPECT_NE(r.output.find(after.str()), std::string::npos) << r.output;

    service->clearRequests();
    r = run("tap 1,2\nbogus step\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("s.txt:2: unknown step \"bogus\""), std::string::npos) << r.output;
    EXPECT_TRUE(service->requests().empty()) << "a script that does not parse runs nothing";
}

TEST(ProgramOptions, HelpListsTheOptionsAndBadOptionsAreRefused) {
    ProgramRun r = kqtest::runProgram(KQ_KELVO_PROGRAM, {"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* opt :
         {"--api-base", "--log-base", "--data-dir", "--settings", "--screen", "--headless", "--script"}) {
        EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
    }
    r = kqtest::runProgram(KQ_KELVO_PROGRAM, {"--screen", "huge"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--screen"), std::string::npos);
}

// --script takes a regular file of a script's size only; anything else is
// refused with a message and status 1 before anything starts.
TEST(ProgramOptions, AScriptThatIsNotARegularFileOfAScriptsSizeIsRefused) {
    const std::string dir = kqtest::makeTempDir("script-kinds");
    ASSERT_EQ(::mkfifo((dir + "/pipe.txt").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir + "/zero.txt").c_str()), 0);
    ASSERT_TRUE(platform::writeFileAtomic(dir + "/huge.txt", std::string(2 << 20, '#')));
    struct Case {
        const char* what;
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {"a folder", dir, "is not a regular file"},
        {"a pipe with no writer", dir + "/pipe.txt", "is not a regular file"},
        {"a link to an endless device", dir + "/zero.txt", "is not a regular file"},
        {"a file of 2 MB", dir + "/huge.txt", "is larger than"},
        {"a missing file", dir + "/none.txt", "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun r = kqtest::runProgram(KQ_KELVO_PROGRAM,
                                          {"--headless", "--data-dir", dir + "/data", "--script", c.path});
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("kelvo: the script " + c.path + " " + c.says), std::string::npos) << r.output;
    }
}

// SIGINT and SIGTERM end the program with status 0, its defaults saved, with
// or without a script (a script's long wait is cut short).
TEST_F(ProgramRunTest, StopSignalsEndTheProgramCleanly) {
    struct Case {
        const char* name;
        int signal;
        bool script;
    };
    for (const Case& c : {Case{"SIGINT", SIGINT, false}, Case{"SIGTERM", SIGTERM, false},
                          Case{"SIGTERM during a script", SIGTERM, true}}) {
        SCOPED_TRACE(c.name);
        service->clearRequests();
        std::string data = dir + "/data-" + std::to_string(c.signal) + (c.script ? "-script" : "");
        std::vector<std::string> args = {
            "--headless", "--api-base", service->baseUrl(), "--log-base", service->logBaseUrl(), "--data-dir", data};
        if (c.script) {
            ASSERT_TRUE(platform::writeFileAtomic(dir + "/long.txt", "wait 120\nquit\n"));
            args.push_back("--script");
            args.push_back(dir + "/long.txt");
        }
        bool signalled = false;
        bool ended = false;
        ProgramRun run = kqtest::runProgram(KQ_KELVO_PROGRAM, args, [&](int pid) {
            // The program is up once the start-up's requests arrive.
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (service->requestsTo("/api/Config/getConfig").empty() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            signalled = ::kill(pid, c.signal) == 0;
            deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < deadline) {
                // Ended: waitable, or already collected by the run.
                siginfo_t info{};
                int got = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
                if ((got == 0 && info.si_pid == pid) || (got != 0 && errno == ECHILD)) {
                    ended = true;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ::kill(pid, SIGKILL);
        });
        EXPECT_TRUE(signalled);
        EXPECT_TRUE(ended) << "still running 30 s after the signal";
        EXPECT_EQ(run.status, 0) << run.output;
        auto saved = platform::readFile(data + "/defaults.json");
        ASSERT_TRUE(saved.has_value()) << "the defaults are saved";
        auto json = platform::jsonParse(*saved);
        ASSERT_TRUE(json && json->is_object());
        EXPECT_FALSE(json->empty());
    }
}

}  // namespace

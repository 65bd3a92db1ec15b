/*
 * Runs the service as a separate program and uses it as an outside caller would. Its standard
 * output goes into a pipe, the first line gives the address, and a request to that address has to
 * succeed before the program is told to stop.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/CurlURLLoader.h"
#include "tests/support/TestSupport.h"

extern char** environ;

using namespace platform;

TEST(ServiceProgramTest, PrintsItsAddressFirstAndServesUntilKilled) {
    std::string program = KQ_SERVICE_PROGRAM;
    std::string data = kqtest::sourceDir() + "/tests/service/data";

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Port 0 leaves the choice to the system, which is why the address has to be read from the
    // output.
    std::vector<std::string> args = {program, "--port", "0", "--data", data, "--no-media"};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the program is
    // spawned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    // The parent's own write end is closed by now, so a child that dies silently gives end of file
    // instead of an endless wait.
    FILE* in = ::fdopen(out[0], "r");
    char line[256] = {0};
    bool gotLine = std::fgets(line, sizeof line, in) != nullptr;
    std::string base = line;
    if (!base.empty() && base.back() == '\n') base.pop_back();
    EXPECT_TRUE(gotLine);
    EXPECT_TRUE(std::regex_match(base, std::regex(R"(http://127\.0\.0\.1:[0-9]+)"))) << base;

    CurlURLLoader loader;
    std::optional<URLResponse> got;
    loader.start({base + "/api/Test/echo", "POST", {}, "{}", 5}, [&](const URLResponse& r) { got = r; });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return got.has_value(); }, 10));
    EXPECT_TRUE(got && got->ok());
    EXPECT_EQ(jsonParse(got ? got->body : "").value_or(Json())["code"], "0");

    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A normal exit with 0 is asked for; death by the signal itself would fail.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::fclose(in);
}

// The program kelvo, headless, against the local service: the guidance on the
// first launch, the four tabs after it and on the next launch, with a
// snapshot of each kept under the build's artifacts folder.

#include <gtest/gtest.h>


#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

using kqtest::ProgramRun;

std::string artefactDir() { return kqtest::artifactsDir("shell"); }

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        kqservice::LocalService::Options o;
        o.makeMedia = false;
        service = std::make_unique<kqservice::LocalService>(o);
        ASSERT_TRUE(service->start());
        dir = kqtest::makeTempDir("shell-run");
    }
    ProgramRun run(const std::string& script) {
        return kqtest::runScript(KQ_KELVO_PROGRAM, dir, script,
                                 {"--api-base", service->baseUrl(), "--log-base", service->logBaseUrl()});
    }
    std::unique_ptr<kqservice::LocalService> service;
    std::string dir;
};

TEST_F(ProgramRunTest, GuidanceThenTheTabFrame) {
    std::string art = artefactDir();
    ProgramRun first = run("expect \"登录\" WITHIN 5\n"
                    "expect \"注册\"\n"
                    "expect-not \"赛事\"\n"
                    "shot " + art + "/shell-guidance.png\n"
                    "tap \"暂不注册,马上使用 >\"\n"
                    "expect \"赛事\" WITHIN 5\n"
                    "expect \"我的\"\n"
                    "shot " + art + "/shell-tabs.png\n"
                    "quit\n");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(platform::fileExists(art + "/shell-guidance.png"));
    EXPECT_TRUE(platform::fileExists(art + "/shell-tabs.png"));

    service->clearRequests();
    ProgramRun second = run("expect \"赛事\" WITHIN 5\n"
                     "expect \"球队\"\n"
                     "expect \"发现\"\n"
                     "expect \"我的\"\n"
                     "expect-not \"登录\"\n"
                     "wait 3\n"
                     "quit\n");
    ASSERT_EQ(second.status, 0) << second.output;
    // The start-up reached the service: configuration, city lists, red dot,
    // and the event types 2 s later, each in its envelope.
    for (const char* path : {"/api/Config/getConfig", "/api/BaseData/getUsefullCityList",
                             "/api/BaseData/getAllProCtiyCountys", "/api/my/getMyLatestVideo",
                             "/api/my/getPlayerGamesDataReddot", "/api/my/getPlayerGamesReddot"}) {
        auto received = service->requestsTo(path);
        ASSERT_EQ(received.size(), 1u) << path;
        auto envelope = platform::jsonParse(received[0].body);
        ASSERT_TRUE(envelope && (*envelope)["head"].is_object()) << path;
    }
    EXPECT_EQ(service->requestsTo("/api/QueryGameData/getGameEventTypes").size(), 3u);
    EXPECT_TRUE(service->requestsTo("/api/Auth/validateToken").empty());  // no stored token
}

}  // namespace

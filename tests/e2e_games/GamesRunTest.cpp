// The program kelvo, headless, against the local service: the first tab is
// the games tab with the sample games grouped by day; pulling up past the
// end loads page 2.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(GamesRunTest, GamesTabListsTheSampleGamesAndLoadsPageTwo) {
    kqservice::LocalService::Options o;
    o.makeMedia = false;
    kqservice::LocalService service(o);
    ASSERT_TRUE(service.start());
    std::string dir = kqtest::makeTempDir("games-run");
    std::string art = kqtest::artifactsDir("games");

    std::string script = "expect \"暂不注册,马上使用 >\" WITHIN 5\n"
                         "tap \"暂不注册,马上使用 >\"\n"
                         "expect \"未结束\" WITHIN 5\n"
                         "expect \"未开始\" WITHIN 5\n"
                         "shot " + art + "/games-tab.png\n";
    for (int i = 0; i < 8; ++i) script += "drag 187,600 187,150 0.2\nwait 0.5\n";
    script += "wait 2\nquit\n";
    auto run = kqtest::runScript(KQ_KELVO_PROGRAM, dir, script,
                                 {"--api-base", service.baseUrl(), "--log-base", service.logBaseUrl()});
    ASSERT_EQ(run.status, 0) << run.output;

    auto pages = service.requestsTo("/api/QueryGameData/getGames");
    ASSERT_GE(pages.size(), 1u);
    auto first = platform::jsonParse(pages[0].body);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["body"]["pageIndex"], "1");
    EXPECT_EQ((*first)["body"]["gameStatus"], "1");
    EXPECT_EQ((*first)["body"]["sportType"], "basketball");
    bool page2 = false;
    for (const auto& r : pages) {
        auto e = platform::jsonParse(r.body);
        if (e && (*e)["body"]["pageIndex"] == "2") page2 = true;
    }
    EXPECT_TRUE(page2) << "pulling up past the end asks for page 2";
}

}  // namespace

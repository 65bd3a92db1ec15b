// The program kelvo, headless, against the local service: the games tab's
// latest finished game opens on its video tab, which lists the game's clips
// from the service; a tap on a clip plays it, and when it ends the player
// goes on to the next clip of the game's related list (its title beside its
// venue's name, as the service's record gives them).

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(ClipListRunTest, TheVideoTabOfAFinishedGameListsAndPlaysItsClips) {
    kqservice::LocalService service;
    ASSERT_TRUE(service.start());
    auto text = platform::readFile(kqtest::sourceDir() +
                                   "/tests/service/data/QueryGameData/getGames.basketball.2.json");
    auto filled = text ? kqservice::LocalService::fillIn(*text, service.host(), service.worldNow()) : std::string();
    auto answer = platform::jsonParse(filled);
    ASSERT_TRUE(answer);
    const platform::Json game = (*answer)["data"][0];
    const std::string home = platform::jsonText(game["homeTeam"], "teamNameBrief");
    ASSERT_FALSE(home.empty());
    const std::string venue = platform::jsonText(game["stadiumInfo"], "name");
    ASSERT_FALSE(venue.empty());

    const std::string dir = kqtest::makeTempDir("clip-list-run");
    const std::string settings = dir + "/settings.json";
    ASSERT_TRUE(platform::writeFileAtomic(settings, "{\"net.forceStatus\": 2}"));
    const std::string art = kqtest::artifactsDir("replay");
    std::string script =
        "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
        "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
        "expect \"未结束\" WITHIN 10\n"
        "tap \"已结束\"\n"
        "expect \"" +
        home +
        "\" WITHIN 10\n"
        "tap \"" +
        home +
        "\"\n"
        "expect \"精彩集锦 22\" WITHIN 10\n"
        "expect \"9999次\" WITHIN 10\n"
        // The clips' pictures load (no text says when).
        "wait 0.5\n"
        "shot " +
        art +
        "/run-clip-list.png\n"
        "tap \"精彩集锦 22\"\n"
        "expect \"超清\" WITHIN 10\n"
        // The game's clips are the related list (its button shows with more
        // than one entry). The 3 s clip ends and the next plays, its bars
        // hidden; a tap shows its title.
        "expect \"相关视频\" WITHIN 10\n"
        "wait 4\n"
        "expect-not \"超清\" WITHIN 10\n"
        "tap 333,100\n"
        "expect \"" +
        venue +
        " 精彩集锦 2\" WITHIN 3\n"
        "quit\n";
    auto result = kqtest::runScript(
        KQ_KELVO_PROGRAM, dir, script,
        {"--api-base", service.baseUrl(), "--log-base", service.logBaseUrl(), "--settings", settings});
    ASSERT_EQ(result.status, 0) << result.output;
    auto clips = service.requestsTo("/api/ClipInfo/getGameOverVideoClips");
    ASSERT_GE(clips.size(), 1u);
    auto envelope = platform::jsonParse(clips[0].body);
    ASSERT_TRUE(envelope);
    EXPECT_EQ((*envelope)["body"]["gameId"], platform::jsonText(game, "gameId"));
    EXPECT_EQ((*envelope)["body"]["pageIndex"], "1");
    EXPECT_FALSE(service.requestsTo("/api/ClipInfo/getGameClips").empty()) << "the player asks for the game's clips";
}

}  // namespace

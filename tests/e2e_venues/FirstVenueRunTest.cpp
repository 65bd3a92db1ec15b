// The program kelvo, headless, against the local service, as a newcomer
// meets it: a fresh data folder at the default position (Beijing), the
// discovery tab's venue page, and its first venue, which opens with its
// introduction, its videos and its games, nothing failing to load.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

// Reads one of the local service's own data files as the service would answer it: the placeholders
// are filled with this service's host and clock before parsing. A file that can't be read or
// parsed gives a null Json, which the assertions on the venue's name and lists then catch.
Json sampleAnswer(const kqservice::LocalService& service, const std::string& path) {
    auto text = platform::readFile(kqtest::sourceDir() + "/tests/service/data/" + path);
    auto filled = text ? kqservice::LocalService::fillIn(*text, service.host(), service.worldNow()) : std::string();
    return platform::jsonParse(filled).value_or(Json());
}

// The brief name when the team has one, otherwise its full name; the games page is expected to
// show teams by this text.
std::string shortName(const Json& team) {
    const std::string brief = platform::jsonText(team, "teamNameBrief");
    return brief.empty() ? platform::jsonText(team, "teamName") : brief;
}

// The expected texts come from the service's data files, so the test first checks those data, then
// runs one script through the three pages, and last looks at which venue the requests asked for.
TEST(FirstVenueRunTest, TheFirstVenueAtTheDefaultPositionOpensWithItsIntroductionVideosAndGames) {
    auto service = kqtest::startService();
    ASSERT_TRUE(service);
    const std::string art = kqtest::artifactsDir("venues");
    const std::string dir = kqtest::makeTempDir("venue-first");
    ASSERT_TRUE(platform::makeDirectories(dir + "/data"));
    // Written before the launch, because the program gets this path through --settings.
    ASSERT_TRUE(platform::writeFileAtomic(dir + "/settings.json", Json{{"net.forceStatus", 2}}.dump()));

    // What the service holds of the venue the list shows first there.
    const std::string venue = "143";
    // This file holds one answer for each venue id; the two below hold a list under the id, hence
    // their extra [0].
    const Json info = sampleAnswer(*service, "BaseData/getStadiumInfo.byStadiumId.json")[venue]["data"];
    const Json videos = sampleAnswer(*service,
                                     "ClipInfo/getStadiumOverview.byStadiumId.json")[venue][0]["data"]["videos"];
    const Json games = sampleAnswer(*service, "QueryGameData/getStadiumGames.byStadiumId.json")[venue][0]["data"];
    // The script taps this same name as a literal, so changed data stop the test here and not in a
    // step that times out. The lists must have entries because videos[0] and games[0] are read for
    // the script.
    ASSERT_EQ(platform::jsonText(info, "name"), "海淀五棵松篮球馆");
    ASSERT_FALSE(videos.empty());
    ASSERT_FALSE(games.empty());
    auto shot = [&](const std::string& name) { return "shot " + art + "/first-venue-" + name + ".png\n"; };

    // On each page the check for a failed load follows the wait for a text of that page, so it
    // looks at a page that has its content and not at one still loading.
    const std::string script = std::string(
                                   "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
                                   "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
                                   "expect \"赛事\" WITHIN 10\n"
                                   "tap \"发现\"\n"
                                   "expect \"场馆\" WITHIN 10\n"
                                   "tap \"场馆\"\n"
                                   "expect \"海淀五棵松篮球馆\" WITHIN 10\n"
                                   "tap \"海淀五棵松篮球馆\"\n"
                                   "expect \"场馆介绍\" WITHIN 10\n"
                                   "expect \"北京-复兴路69号\" WITHIN 10\n"
                                   "expect-not \"加载失败\"\n"
                                   "wait 1\n") +
                               shot("introduction") +
                               "tap \"场馆视频\"\n"
                               "expect \"" +
                               platform::jsonText(videos[0], "title") +
                               "\" WITHIN 10\n"
                               "expect-not \"加载失败\"\n"
                               "wait 1\n" +
                               shot("videos") +
                               "tap \"场馆比赛\"\n"
                               "expect \"" +
                               shortName(games[0]["homeTeam"]) +
                               "\" WITHIN 10\n"
                               "expect \"" +
                               shortName(games[0]["guestTeam"]) +
                               "\"\n"
                               "expect-not \"加载失败\"\n"
                               "wait 1\n" +
                               shot("games") + "quit\n";
    auto r = kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script, {"--settings", dir + "/settings.json"});
    ASSERT_EQ(r.status, 0) << r.output;

    // The last request of each kind is the one compared: it must name the tapped venue, 143. The
    // emptiness check has to come first, as back() needs an entry.
    for (const char* method :
         {"BaseData/getStadiumInfo", "ClipInfo/getStadiumOverview", "QueryGameData/getStadiumGames"}) {
        auto sent = kqtest::requestBodies(*service, std::string("/api/") + method);
        ASSERT_FALSE(sent.empty()) << method;
        EXPECT_EQ(platform::jsonText(sent.back(), "stadiumId"), venue) << method;
    }
}

}  // namespace

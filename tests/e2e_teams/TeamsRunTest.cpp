// The program kelvo, headless, against the local service: the teams tab on
// a first launch (no team without a login), then signed in: the home team
// with its sections, the record page with its ring, the games list with its
// tabs and a second page; a team page opened from a push message with its
// description, a join reason with an emoji, the favourite and the share.

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

class TeamsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = kqtest::startService();
        ASSERT_TRUE(service);
        art = kqtest::artifactsDir("teams");
    }
    // The program with its data folder; `signedIn` seeds the sample user's
    // session (and skips the first-start guidance).
    kqtest::ProgramRun run(const std::string& name, const std::string& script, bool signedIn,
                           const Json& push = Json()) {
        dir = kqtest::makeTempDir(name);
        EXPECT_TRUE(platform::makeDirectories(dir + "/data"));
        if (signedIn) {
            Json defaults = {{"launchedApp", "launchedApp"}, {"ISLOGINED", "1"}, {"USERID", "90001"},
                             {"FAVORITESPORT", "basketball"}};
            EXPECT_TRUE(platform::writeFileAtomic(dir + "/data/defaults.json", defaults.dump()));
            EXPECT_TRUE(platform::writeFileAtomic(dir + "/data/secure.json",
                                                  Json{{"TOKEN", "SAMPLETOKEN90001"}}.dump()));
        }
        if (!push.is_null()) {
            EXPECT_TRUE(platform::makeDirectories(dir + "/data/push-inbox"));
            EXPECT_TRUE(platform::writeFileAtomic(dir + "/data/push-inbox/1.json", push.dump()));
        }
        return kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script);
    }
    std::vector<Json> bodies(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& r : service->requestsTo(path)) {
            auto e = platform::jsonParse(r.body);
            out.push_back(e && e->contains("body") ? (*e)["body"] : Json());
        }
        return out;
    }
    Json defaults() const {
        auto text = platform::readFile(dir + "/data/defaults.json");
        auto parsed = text ? platform::jsonParse(*text) : std::nullopt;
        return parsed ? *parsed : Json::object();
    }
    std::string shot(const std::string& name) const { return "shot " + art + "/" + name + ".png\n"; }

    std::unique_ptr<kqservice::LocalService> service;
    std::string art, dir;
};

TEST_F(TeamsRunTest, FirstLaunchWithoutALoginShowsTheNoTeamPage) {
    const std::string script = "expect \"暂不注册,马上使用 >\" WITHIN 5\n"
                               "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
                               "expect \"赛事\" WITHIN 5\n"
                               "tap \"球队\"\n"
                               "expect \"暂无球队\" WITHIN 5\n"
                               "expect \"2316\"\n"
                               "expect \"使用过青岚运动馆服务\"\n"
                               "wait 0.5\n" +
                               shot("no-team") +
                               // The create link asks for a login first.
                               "tap 159,289\n"
                               "wait 1\n" +
                               shot("no-team-login") + "quit\n";
    auto result = run("first-launch", script, false);
    ASSERT_EQ(result.status, 0) << result.output;
    auto sent = bodies("/api/QueryGameData/getPlayerTeamsAndTeamRecordIndex");
    ASSERT_GE(sent.size(), 1u);
    EXPECT_FALSE(sent[0].contains("teamId"));
    EXPECT_EQ(sent[0]["userId"], "");
    EXPECT_TRUE(service->requestsTo("/api/QueryGameData/getPlayerCreateTeamsCount").empty());
    EXPECT_FALSE(defaults().contains("homeTeam_Id_Basketball"));
}

TEST_F(TeamsRunTest, HomeTeamRecordAndGames) {
    const std::string script = "expect \"赛事\" WITHIN 5\n"
                               "tap \"球队\"\n"
                               "expect \"星光雷霆篮球队\" WITHIN 5\n"
                               "expect \"比赛日程\"\n"
                               "expect \"球队战绩\"\n"
                               "expect \"12场\"\n"
                               "wait 2.6\n" +
                               shot("teams-tab") +
                               // The record page from the record section's header.
                               "tap \"12场\"\n"
                               "expect \"球队战绩 (12场)\" WITHIN 3\n"
                               "expect \"胜率\"\n"
                               "expect \"67%\"\n"
                               "wait 0.6\n" +
                               shot("record-page") +
                               "key ESCAPE\n"
                               "expect-not \"球队战绩 (12场)\" WITHIN 3\n"
                               "wait 1.5\n"
                               // The games list on its finished tab, then the next page.
                               "tap \"比赛日程\"\n"
                               "expect \"未结束\" WITHIN 3\n"
                               "expect \"已结束\"\n"
                               "wait 0.8\n" +
                               shot("games-list") +
                               "tap \"已结束\"\n"
                               "wait 1\n"
                               "drag 187,600 187,80 0.3\n"
                               "drag 187,600 187,80 0.3\n"
                               "drag 187,600 187,80 0.3\n"
                               "drag 187,600 187,80 0.3\n"
                               "drag 187,600 187,80 0.3\n"
                               "drag 187,600 187,80 0.3\n"
                               "drag 187,600 187,80 0.3\n"
                               "wait 1\n"
                               "drag 187,600 187,80 0.3\n"
                               "drag 187,600 187,80 0.3\n"
                               "drag 187,600 187,80 0.3\n"
                               "wait 1\n" +
                               shot("games-list-more") + "quit\n";
    auto result = run("home-team", script, true);
    ASSERT_EQ(result.status, 0) << result.output;
    auto tab = bodies("/api/QueryGameData/getPlayerTeamsAndTeamRecordIndex");
    ASSERT_GE(tab.size(), 1u);
    EXPECT_EQ(tab[0]["userId"], "90001");
    EXPECT_EQ(tab[0]["sportType"], "basketball");
    auto record = bodies("/api/QueryGameData/getTeamBasketballData");
    ASSERT_GE(record.size(), 1u);
    EXPECT_EQ(record[0]["teamId"], "201");
    EXPECT_EQ(record[0]["pageIndex"], 1);
    auto games = bodies("/api/QueryGameData/getTeamGames");
    ASSERT_GE(games.size(), 2u);
    EXPECT_EQ(games[0]["gameStatus"], 1);
    bool secondPage = false;
    for (const auto& g : games) secondPage = secondPage || (g["gameStatus"] == 2 && g["pageIndex"] == "2");
    EXPECT_TRUE(secondPage) << "a pull past the end asks for page 2 of the finished games";
}

TEST_F(TeamsRunTest, TeamPageFromAPushMessage) {
    Json message = {{"bizId", "refuseForAddTeam"}, {"teamId", "202"}, {"aps", {{"alert", "入队申请未通过"}}}};
    const std::string script = "expect \"入队申请未通过\" WITHIN 5\n"
                               "tap \"打开\"\n"
                               "expect \"西湖飓风篮球队\" WITHIN 5\n"
                               "expect \"加入球队\"\n"
                               "expect \"比赛日程\"\n"
                               "wait 2.6\n" +
                               shot("team-page") +
                               // The description at the end of the page.
                               "drag 187,560 187,100 0.4\n"
                               "expect \"球队简介\" WITHIN 3\n"
                               "wait 0.6\n" +
                               shot("team-page-description") +
                               "tap \"加入球队\"\n"
                               "wait 0.5\n"
                               "type \"想加入😀\"\n"
                               "key RETURN\n"
                               "expect \"发送成功\" WITHIN 3\n"
                               "expect \"等待确认\"\n" +
                               "quit\n";
    auto result = run("team-page", script, true, message);
    ASSERT_EQ(result.status, 0) << result.output;
    auto apply = bodies("/api/GameCommand/applyForAddTeam");
    ASSERT_EQ(apply.size(), 1u);
    EXPECT_EQ(apply[0]["memo"], "想加入[表情]");
    EXPECT_EQ(apply[0]["teamId"], "202");
    auto index = bodies("/api/QueryGameData/getTeamsRecordIndex");
    ASSERT_GE(index.size(), 1u);
    EXPECT_EQ(index[0]["teamId"], "202");
    EXPECT_GE(service->requestsTo("/api/Favourite/checkIsFavorite").size(), 1u);
}

}  // namespace

// The program kelvo, headless, against the local service: a tap on the first
// game of the games tab (a live one) opens its detail (header, the tab row
// opening on the discussion, the introduction page after a tap on its tab),
// the share panel opens over it and back returns to the tab. The game request goes in its envelope and
// the visit is uploaded on Wi-Fi only.

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

// The first game of the unfinished basketball list, as the service lists it.
Json firstListedGame(const kqservice::LocalService& service) {
    auto text = platform::readFile(kqtest::sourceDir() +
                                   "/tests/service/data/QueryGameData/getGames.basketball.1.json");
    auto filled = text ? kqservice::LocalService::fillIn(*text, service.host(), service.worldNow()) : std::string();
    auto answer = platform::jsonParse(filled);
    return answer ? (*answer)["data"][0] : Json();
}

std::string brief(const Json& team) {
    std::string b = platform::jsonText(team, "teamNameBrief");
    return b.empty() ? platform::jsonText(team, "teamName") : b;
}

std::vector<kqservice::RecordedRequest> gameRequests(const kqservice::LocalService& service) {
    std::vector<kqservice::RecordedRequest> out;
    for (const auto& r : service.requestsTo("/api/QueryGameData/getGame"))
        if (r.path == "/api/QueryGameData/getGame") out.push_back(r);
    return out;
}

std::vector<Json> visitUploads(const kqservice::LocalService& service) {
    std::vector<Json> out;
    for (const auto& r : service.requestsTo("/logapi/")) {
        auto body = platform::jsonParse(r.body);
        if (body && platform::jsonText(*body, "appName") == "visitrecord") out.push_back(*body);
    }
    return out;
}

class GameDetailRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = kqtest::startService();
        ASSERT_TRUE(service);
        game = firstListedGame(*service);
        ASSERT_TRUE(game.is_object());
        art = kqtest::artifactsDir("game_detail");
    }
    kqtest::ProgramRun run(const std::string& dir, const std::string& script, std::vector<std::string> extra = {}) {
        return kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script, extra);
    }
    std::unique_ptr<kqservice::LocalService> service;
    Json game;
    std::string art;
};

TEST_F(GameDetailRunTest, AGameOfTheListOpensSharesAndGoesBack) {
    const std::string home = brief(game["homeTeam"]);
    const std::string id = platform::jsonText(game, "gameId");
    std::string script =
        "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
        "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT "expect \"" +
        home +
        "\" WITHIN 10\n"
        "tap \"" +
        home +
        "\"\n"
        "expect \"热线\" WITHIN 10\n"
        "expect \"" +
        platform::jsonText(game["guestTeam"], "teamNameBrief") +
        "\"\n"
        "expect \"进行中\"\n"
        "expect \"事件\"\n"
        "expect \"统计\"\n"
        "expect-not \"比赛时间：\"\n"
        "tap \"简介\"\n"
        "expect \"比赛时间：\" WITHIN 10\n"
        "expect \"场馆信息\"\n"
        "expect \"球队介绍\"\n"
        "shot " +
        art +
        "/run-detail.png\n"
        // Over the playing live video the bar hides 3 s after the video
        // starts and a tap on the picture brings it back for 3 s: the bar
        // hidden for sure, then brought back, before each of its buttons.
        "wait 3.5\n"
        "tap 187,100\n"
        "tap 311,42\n"
        "expect \"分享到\" WITHIN 10\n"
        "shot " +
        art +
        "/run-share.png\n"
        "tap 187,100\n"
        "expect-not \"分享到\" WITHIN 10\n"
        "wait 3.5\n"
        "tap 187,100\n"
        "tap 22,42\n"
        "expect-not \"热线\" WITHIN 10\n"
        "expect \"未结束\"\n"
        "quit\n";
    auto result = run(kqtest::makeTempDir("detail-run"), script);
    ASSERT_EQ(result.status, 0) << result.output;

    auto requests = gameRequests(*service);
    ASSERT_EQ(requests.size(), 1u);
    auto envelope = platform::jsonParse(requests[0].body);
    ASSERT_TRUE(envelope);
    EXPECT_EQ((*envelope)["body"]["gameId"], id);
    EXPECT_FALSE(platform::jsonText((*envelope)["body"], "clientId").empty());
    EXPECT_TRUE((*envelope)["head"].is_object());

    auto uploads = visitUploads(*service);
    ASSERT_GE(uploads.size(), 1u) << "on Wi-Fi the visit goes at once";
    const Json& models = uploads[0]["logModels"];
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0]["dataid"], id);
    EXPECT_EQ(models[0]["recordtype"], "game");
    EXPECT_EQ(models[0]["@version"], "1");
}

TEST_F(GameDetailRunTest, OnMobileDataTheVisitIsOnlyStored) {
    const std::string dir = kqtest::makeTempDir("detail-mobile");
    const std::string settings = dir + "/settings.json";
    ASSERT_TRUE(platform::writeFileAtomic(settings, "{\"net.forceStatus\": 1}"));
    const std::string home = brief(game["homeTeam"]);
    std::string script =
        "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
        "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT "expect \"" +
        home +
        "\" WITHIN 10\n"
        // Without Wi-Fi the games tab says so as it loads; "取消" closes it.
        KQ_CLOSE_NO_NETWORK_ALERT "tap \"" +
        home +
        "\"\n"
        "expect \"热线\" WITHIN 10\n"
        // The game's page says so too.
        KQ_CLOSE_NO_NETWORK_ALERT
        "wait 1\n"
        "quit\n";
    auto result = run(dir, script, {"--settings", settings});
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(gameRequests(*service).size(), 1u);
    EXPECT_TRUE(visitUploads(*service).empty());
}

}  // namespace

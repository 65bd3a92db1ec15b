// The program kelvo, headless, against the local service, as a new device:
// the first game of the games tab opens with its praise control untouched
// (the service says this device never praised it), a tap praises it and the
// count shows one more; a second tap sends nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

std::vector<Json> bodiesTo(const kqservice::LocalService& service, const std::string& path) {
    std::vector<Json> out;
    for (const auto& r : service.requestsTo(path)) {
        auto e = platform::jsonParse(r.body);
        if (r.path == path) out.push_back(e && e->contains("body") ? (*e)["body"] : Json());
    }
    return out;
}

// The texts a dump shows in the praise control's count label (34 by 20 at
// 8,4 in its circle).
void labels(const Json& node, std::vector<std::string>& out) {
    if (!node.is_object() && !node.is_array()) return;
    if (node.is_object() && node.value("class", "") == "Label" && !node.value("hidden", false) &&
        node.contains("frame") && node["frame"].size() == 4 && node["frame"][2] == 34 && node["frame"][3] == 20)
        out.push_back(node.value("text", ""));
    for (const char* key : {"windows", "children"})
        if (node.is_object() && node.contains(key))
            for (const auto& child : node[key]) labels(child, out);
}

TEST(PraiseRunTest, ANewDevicePraisesAGameOnceAndSeesTheCountRise) {
    auto service = kqtest::startService();
    ASSERT_TRUE(service);
    const std::string art = kqtest::artifactsDir("game_detail");
    // The first game the games tab lists (the live one), as the data hold it.
    auto list = platform::readFile(kqtest::sourceDir() +
                                   "/tests/service/data/QueryGameData/getGames.basketball.1.json");
    ASSERT_TRUE(list);
    const Json game = Json::parse(
        kqservice::LocalService::fillIn(*list, service->host(), service->worldNow()))["data"][0];
    const std::string id = platform::jsonText(game, "gameId");
    const long long count = std::atoll(platform::jsonText(game, "praiseNum").c_str());
    const std::string home = platform::jsonText(game["homeTeam"], "teamNameBrief");
    const std::string dir = kqtest::makeTempDir("praise-run");

    const std::string script =
        "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
        "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT "expect \"" +
        home + "\" WITHIN 10\n" + "tap \"" + home +
        "\"\n"
        "expect \"热线\" WITHIN 10\n"
        "expect \"" +
        std::to_string(count) +
        "\" WITHIN 10\n"
        "wait 2\n"
        "dump " +
        art + "/praise-before.json\n" + "shot " + art +
        "/praise-before.png\n"
        // The praise control's button, at the bottom right above the comment bar.
        "tap 335,580\n"
        "expect \"" +
        std::to_string(count + 1) +
        "\" WITHIN 10\n"
        "wait 1\n"
        "shot " +
        art + "/praise-after.png\n" + "tap 335,580\n" + "wait 1\n" + "dump " + art +
        "/praise-after.json\n"
        "quit\n";
    auto result = kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script);
    ASSERT_EQ(result.status, 0) << result.output;

    // The device asked whether it had praised the game, then praised it once
    // (a second tap on a praised game sends nothing).
    const auto checks = bodiesTo(*service, "/api/Praise/checkIsPraise");
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(platform::jsonText(checks[0], "bizId"), id);
    const auto praises = bodiesTo(*service, "/api/Praise/addBizPraise");
    ASSERT_EQ(praises.size(), 1u);
    EXPECT_EQ(platform::jsonText(praises[0], "bizId"), id);
    // The count shown: the game's before the tap, one more after it.
    for (const auto& [name, shown] :
         {std::pair<const char*, long long>{"praise-before", count}, {"praise-after", count + 1}}) {
        auto text = platform::readFile(art + "/" + name + ".json");
        ASSERT_TRUE(text) << name;
        std::vector<std::string> seen;
        labels(Json::parse(*text), seen);
        EXPECT_EQ(seen, std::vector<std::string>{std::to_string(shown)}) << name;
    }
}

}  // namespace

// The program kelvo, headless, against the local service: 发现 → 球队 of a
// basketball fan lists the basketball teams only, and a football fan's the
// football teams only.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

// The texts of the visible labels a dump holds.
void labels(const Json& node, std::vector<std::string>& out) {
    if (!node.is_object() && !node.is_array()) return;
    if (node.is_object() && node.value("class", "") == "Label" && !node.value("hidden", false))
        out.push_back(node.value("text", ""));
    for (const char* key : {"windows", "children"})
        if (node.is_object() && node.contains(key))
            for (const auto& child : node[key]) labels(child, out);
}

TEST(SportTeamsRunTest, TheTeamsOfDiscoveryAreOfTheFansSport) {
    struct Case {
        const char* sport;
        std::vector<std::string> shown, others;
    };
    const std::vector<std::string> basketball = {"星光雷霆篮球队", "西湖飓风篮球队", "浦东猛龙篮球队",
                                                 "钱江火箭篮球队"};
    const std::vector<std::string> football = {"西湖联足球队", "滨江竞技足球队", "浦东申花业余队"};
    std::vector<std::string> notBasketball = football, notFootball = basketball;
    notBasketball.push_back("朝阳羽毛球俱乐部");
    notFootball.push_back("朝阳羽毛球俱乐部");
    for (const Case& c : {Case{"basketball", basketball, notBasketball}, Case{"football", football, notFootball}}) {
        SCOPED_TRACE(c.sport);
        auto service = kqtest::startService();
        ASSERT_TRUE(service);
        const std::string art = kqtest::artifactsDir("discovery");
        const std::string dir = kqtest::makeTempDir(std::string("sport-teams-") + c.sport);
        ASSERT_TRUE(platform::makeDirectories(dir + "/data"));
        const Json defaults = {{"launchedApp", "launchedApp"},
                               {"FAVORITESPORT", c.sport},
                               {"user_selectedCityId_key", 330100},
                               {"Has_user_selectedCity_key", true}};
        ASSERT_TRUE(platform::writeFileAtomic(dir + "/data/defaults.json", defaults.dump()));
        const Json settings = {{"location.servicesEnabled", false}, {"net.forceStatus", 2}};
        ASSERT_TRUE(platform::writeFileAtomic(dir + "/settings.json", settings.dump()));
        const std::string dump = art + "/sport-teams-" + c.sport + ".json";
        const std::string script =
            "expect \"赛事\" WITHIN 10\n"
            "tap \"发现\"\n"
            "expect \"" +
            c.shown[0] +
            "\" WITHIN 10\n"
            "wait 2\n"
            "shot " +
            art + "/sport-teams-" + c.sport + ".png\n" + "dump " + dump + "\nquit\n";
        auto r = kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script, {"--settings", dir + "/settings.json"});
        ASSERT_EQ(r.status, 0) << r.output;

        bool asked = false;
        for (const auto& req : service->requestsTo("/api/QueryGameData/getTeams")) {
            auto e = platform::jsonParse(req.body);
            asked = asked || (e && platform::jsonText((*e)["body"], "sportType") == c.sport);
        }
        EXPECT_TRUE(asked) << "the list asks for the fan's sport";
        auto text = platform::readFile(dump);
        ASSERT_TRUE(text);
        std::vector<std::string> seen;
        labels(Json::parse(*text), seen);
        for (const auto& name : c.shown)
            EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " is listed";
        for (const auto& name : c.others)
            EXPECT_EQ(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " is not listed";
    }
}

}  // namespace

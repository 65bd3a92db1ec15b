// The program kelvo, headless, against the local service: 发现 → 球队 of a
// basketball fan lists the basketball teams only, and a football fan's the
// football teams only; after the fan changes the sport, the teams and the
// chart scrolled to their ends open at their first rows.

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

// The program on a later launch of a fan of `sport` (Hangzhou chosen,
// locating off, on Wi-Fi), in a fresh folder named `name`.
kqtest::ProgramRun runAsFan(const kqservice::LocalService& service, const std::string& name, const std::string& sport,
                            const std::string& script) {
    const std::string dir = kqtest::makeTempDir(name);
    EXPECT_TRUE(platform::makeDirectories(dir + "/data"));
    const Json defaults = {{"launchedApp", "launchedApp"},
                           {"FAVORITESPORT", sport},
                           {"user_selectedCityId_key", 330100},
                           {"Has_user_selectedCity_key", true}};
    EXPECT_TRUE(platform::writeFileAtomic(dir + "/data/defaults.json", defaults.dump()));
    const Json settings = {{"location.servicesEnabled", false}, {"net.forceStatus", 2}};
    EXPECT_TRUE(platform::writeFileAtomic(dir + "/settings.json", settings.dump()));
    return kqtest::runAgainst(KQ_KELVO_PROGRAM, service, dir, script, {"--settings", dir + "/settings.json"});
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
        auto r = runAsFan(*service, std::string("sport-teams-") + c.sport, c.sport, script);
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

// The visible labels of a dump showing `text` whose middle lies on the
// screen's width between `top` and `bottom` (window points).
int labelsShownBetween(const Json& node, const std::string& text, double top, double bottom) {
    if (!node.is_object() && !node.is_array()) return 0;
    if (node.is_object() && (node.value("hidden", false) || node.value("alpha", 1.0) <= 0.01)) return 0;
    int found = 0;
    if (node.is_object() && node.value("class", "") == "Label" && node.value("text", "") == text) {
        const Json& f = node["frame"];
        const double x = f[0].get<double>() + f[2].get<double>() / 2, y = f[1].get<double>() + f[3].get<double>() / 2;
        found += x > 0 && x < 375 && y > top && y < bottom;
    }
    for (const char* key : {"windows", "children"})
        if (node.is_object() && node.contains(key))
            for (const auto& child : node[key]) found += labelsShownBetween(child, text, top, bottom);
    return found;
}

TEST(SportTeamsRunTest, AfterTheSportChangesTheTeamsAndTheChartOpenAtTheirTop) {
    auto service = kqtest::startService();
    ASSERT_TRUE(service);
    const std::string art = kqtest::artifactsDir("discovery");
    // Flicks up to a list's end, then a pull there for its next page.
    std::string toTheEnd;
    for (int i = 0; i < 6; ++i) toTheEnd += "drag 187,600 187,150 0.15\nwait 0.4\n";
    toTheEnd += "wait 1.5\ndrag 187,560 187,200 0.6\nwait 2.5\n";
    const std::string dump = art + "/sport-change-chart.json";
    const std::string script =
        "expect \"赛事\" WITHIN 10\n"
        "tap \"发现\"\n"
        "expect \"星光雷霆篮球队\" WITHIN 10\n" +
        toTheEnd + toTheEnd +
        "expect \"城市业余篮球19队\"\n"
        "expect-not \"星光雷霆篮球队\"\n"
        "tap \"视频榜\"\n"
        "expect \"精彩集锦\" WITHIN 10\n" +
        toTheEnd + toTheEnd +
        // 我的 → 篮球▼ → 足球, then back to the chart, and to the teams.
        "tap \"我的\"\n"
        "tap 37,45\n"
        "expect \"其它\" WITHIN 10\n"
        "tap \"足球\"\n"
        // The chooser and its shade go.
        "expect-not \"其它\" WITHIN 5\n"
        "wait 0.5\n"
        "tap \"发现\"\n"
        "expect \"精彩集锦\" WITHIN 10\n"
        "wait 2\n"
        "shot " +
        art + "/sport-change-chart.png\n" + "dump " + dump +
        "\n"
        // The strip's 球队 (the tab bar's is the teams tab).
        "tap 47,87\n"
        "expect \"西湖联足球队\" WITHIN 10\n"
        "expect \"浦东申花业余队\"\n"
        "wait 1.5\n"
        "shot " +
        art + "/sport-change-teams.png\nquit\n";
    auto r = runAsFan(*service, "sport-change-lists", "basketball", script);
    ASSERT_EQ(r.status, 0) << r.output;
    auto text = platform::readFile(dump);
    ASSERT_TRUE(text);
    // The chart's first entry (its rank "01") between the tab strip and the
    // tab bar.
    EXPECT_EQ(labelsShownBetween(Json::parse(*text), "01", 108, 617), 1);
}

}  // namespace

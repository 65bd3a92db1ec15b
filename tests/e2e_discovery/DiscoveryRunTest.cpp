// The program kelvo, headless, against the local service: the discovery tab
// in basketball from the tab bar, its teams page, the combined search on
// teams with a trimmed keyword, the teams tab first and its second page,
// the history holding the search and cleared; the venue page's city button
// and filter sheet; a chart entry playing through the gate; the forum with
// its return control. Pictures of each page and of the results.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

class DiscoveryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = kqtest::startService();
        ASSERT_TRUE(service);
        art = kqtest::artifactsDir("discovery");
    }
    // The program on a later launch (no guidance) with the favourite sport,
    // Hangzhou chosen, locating off and the forum on the local service.
    kqtest::ProgramRun run(const std::string& name, const std::string& script,
                           const std::string& sport = "basketball") {
        dir = kqtest::makeTempDir(name);
        EXPECT_TRUE(platform::makeDirectories(dir + "/data"));
        Json defaults = {{"launchedApp", "launchedApp"}, {"FAVORITESPORT", sport},
                         {"user_selectedCityId_key", 330100}, {"Has_user_selectedCity_key", true}};
        EXPECT_TRUE(platform::writeFileAtomic(dir + "/data/defaults.json", defaults.dump()));
        Json settings = {{"discovery.forumUrl", service->host() + "/static/bbs/63"},
                         {"location.servicesEnabled", false},
                         {"net.forceStatus", 2}};
        EXPECT_TRUE(platform::writeFileAtomic(dir + "/settings.json", settings.dump()));
        return kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script, {"--settings", dir + "/settings.json"});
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
    Json dump(const std::string& name) const {
        auto text = platform::readFile(art + "/" + name + ".json");
        auto parsed = text ? platform::jsonParse(*text) : std::nullopt;
        return parsed ? *parsed : Json();
    }
    // The first node of a dump that passes `test`.
    static const Json* find(const Json& node, const std::function<bool(const Json&)>& test) {
        if (!node.is_object() && !node.is_array()) return nullptr;
        if (node.is_object() && test(node)) return &node;
        for (const auto& key : {"windows", "children"}) {
            if (!node.is_object() || !node.contains(key)) continue;
            for (const auto& child : node[key])
                if (const Json* hit = find(child, test)) return hit;
        }
        return nullptr;
    }
    static std::function<bool(const Json&)> withImage(const std::string& image) {
        return [image](const Json& n) { return n.value("image", "") == image; };
    }
    std::string shot(const std::string& name) const { return "shot " + art + "/" + name + ".png\n"; }
    std::string dumpStep(const std::string& name) const { return "dump " + art + "/" + name + ".json\n"; }

    std::unique_ptr<kqservice::LocalService> service;
    std::string art, dir;
};

// The search button of the title bar and the search field's clear button.
const char* kSearchButton = "tap 348,42\n";
const char* kClearField = "tap 301,42\n";

std::string flicks(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "drag 187,600 187,150 0.15\nwait 0.4\n";
    return out;
}

TEST_F(DiscoveryRunTest, TheTeamsPageSearchesTeamsPagesThemAndKeepsTheHistory) {
    const std::string script = std::string("expect \"赛事\" WITHIN 8\n"
                                           "tap \"发现\"\n"
                                           "expect \"视频榜\" WITHIN 5\n"
                                           "expect \"论坛\"\n"
                                           "wait 2\n") +
                               shot("find-teams") + kSearchButton +
                               "expect \"请输入完整关键词\" WITHIN 3\n"
                               "type \" keyword \"\n"
                               "key RETURN\n"
                               "expect \"星光雷霆篮球队\" WITHIN 5\n"
                               "expect \"比赛\"\n"
                               "wait 1\n" +
                               shot("search-results") + dumpStep("search-results") + flicks(4) +
                               "drag 187,560 187,200 0.6\n"
                               "expect \"城市业余篮球19队\" WITHIN 5\n"
                               "wait 1.2\n" +
                               flicks(3) +
                               "drag 187,560 187,200 0.6\n"
                               "expect \"没有更多球队了\" WITHIN 1\n"
                               "wait 1.2\n" +
                               kClearField +
                               "expect \"历史搜索记录\" WITHIN 3\n"
                               "expect \"keyword\"\n" +
                               shot("search-history") +
                               "tap \"清除历史记录\"\n"
                               "expect \"暂无历史搜索记录\" WITHIN 3\n"
                               "tap \"取消\"\n"
                               "expect \"视频榜\" WITHIN 3\n"
                               "quit\n";
    auto r = run("discovery-search", script);
    ASSERT_EQ(r.status, 0) << r.output;

    auto index = bodies("/api/Search/searchIndex");
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0], (Json{{"keyword", "keyword"}, {"sportType", "basketball"}, {"pageIndex", 1},
                              {"pageSize", 20}}));
    auto teams = bodies("/api/Search/searchTeams");
    ASSERT_EQ(teams.size(), 1u) << "after the short second page a pull asks nothing";
    EXPECT_EQ(teams[0], (Json{{"keyword", "keyword"}, {"sportType", "basketball"}, {"pageIndex", "2"},
                              {"pageSize", 20}}));
    EXPECT_FALSE(defaults().contains("KQSearchHistory"));

    // Five kinds found: five tabs in their fixed order ("球队", shown first,
    // is the fourth).
    Json tree = dump("search-results");
    double x = -1;
    for (const char* t : {"比赛", "联赛", "视频", "球队", "场馆"}) {
        const Json* tab = find(tree, [t](const Json& n) {
            return n.value("class", "") == "Button" && n.value("text", "") == t;
        });
        ASSERT_TRUE(tab) << t;
        EXPECT_GT((*tab)["frame"][0].get<double>(), x) << t;
        x = (*tab)["frame"][0].get<double>();
    }
}

TEST_F(DiscoveryRunTest, TheVenuePageHasItsCityButtonAndFilter) {
    const std::string script = std::string("expect \"赛事\" WITHIN 8\n"
                                           "tap \"发现\"\n"
                                           "expect \"场馆\" WITHIN 5\n"
                                           "tap \"场馆\"\n"
                                           "expect \"杭州市\" WITHIN 3\n"
                                           "expect \"星光篮球馆\" WITHIN 8\n"
                                           "wait 1\n") +
                               shot("find-venues") +
                               "tap \"杭州市\"\n"
                               "expect \"支持赛事直播\" WITHIN 3\n"
                               "wait 0.8\n" +
                               shot("find-venue-filter") +
                               "tap \"完成\"\n"
                               "expect-not \"支持赛事直播\" WITHIN 3\n"
                               "expect \"杭州市\"\n"
                               "wait 1\n"
                               "tap \"视频榜\"\n"
                               "expect \"精彩集锦\" WITHIN 5\n"
                               "wait 1\n" +
                               shot("find-video-chart") + "quit\n";
    auto r = run("discovery-venues", script);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(service->requestsTo("/api/BaseData/getCityStadiumList").empty());
    auto chart = bodies("/api/ClipInfo/getVideoClipsByDay");
    ASSERT_FALSE(chart.empty());
    EXPECT_EQ(chart[0]["day"], "7");
    EXPECT_EQ(defaults().value("FILTERDIC", Json()).value("cityName", ""), "杭州市");
}

TEST_F(DiscoveryRunTest, TheForumShowsTheBoardAndItsReturnControlAfterASecond) {
    const std::string script = std::string("expect \"赛事\" WITHIN 8\n"
                                           "tap \"发现\"\n"
                                           "expect \"论坛\" WITHIN 5\n"
                                           "tap \"论坛\"\n"
                                           "expect \"周末约球\" WITHIN 5\n"
                                           "wait 1.2\n") +
                               shot("find-forum") + dumpStep("find-forum") + "quit\n";
    auto r = run("discovery-forum", script);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(service->requestsTo("/static/bbs/63").empty());
    Json tree = dump("find-forum");
    // The round return control, 38 points wide, 10 from the right edge.
    const Json* control = find(tree, [](const Json& n) {
        const Json& f = n.value("frame", Json::array());
        return n.value("class", "") == "Button" && f.size() == 4 && f[0] == 327 && f[2] == 38 && f[3] == 38;
    });
    ASSERT_TRUE(control);
    EXPECT_FALSE(control->value("hidden", true));
    const Json* search = find(tree, withImage("icon_Search Icon.png"));
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->value("hidden", false)) << "no search on the forum";
}

}  // namespace

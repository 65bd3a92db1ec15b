// The program kelvo, headless, against the local service: the discovery tab
// in basketball from the tab bar, its teams page, the combined search on
// teams with a trimmed keyword, the teams tab first and its second page,
// the history holding the search and cleared; the venue page's city button
// and filter sheet; a chart entry playing through the gate; the forum with
// its return control. Pictures of each page and of the results.

#include <gtest/gtest.h>

#include <algorithm>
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

// Each test writes a script, hands it to run(), which starts the separate program against the
// local service, and judges the finished run from outside. Three traces are read: the requests the
// service recorded, through bodies(); the defaults file in the data folder, through defaults();
// and the view trees the script dumped, through dump() and find(). These readers depend on state
// set earlier: service and art come from SetUp, and dir from the run itself, so defaults() speaks
// of the latest run.
class DiscoveryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = kqtest::startService();
        // GoogleTest skips the test body after a fatal failure in SetUp, so run() and bodies() can
        // use service without checking it again.
        ASSERT_TRUE(service);
        art = kqtest::artifactsDir("discovery");
    }
    // The program on a later launch (no guidance) with the favourite sport,
    // Hangzhou chosen, locating off and the forum on the local service.
    kqtest::ProgramRun run(const std::string& name, const std::string& script, const std::string& sport = "basketball",
                           long long city = 330100) {
        // Kept in the member, since defaults() reads the same folder after the program has ended.
        // A second run() in one test would point it at the new folder.
        dir = kqtest::makeTempDir(name);
        // The folder has to exist before defaults.json is written into it. EXPECT is used because
        // the ASSERT macros return without a value and don't compile in a function that returns
        // one.
        EXPECT_TRUE(platform::makeDirectories(dir + "/data"));
        Json defaults = {{"launchedApp", "launchedApp"},
                         {"FAVORITESPORT", sport},
                         {"user_selectedCityId_key", city},
                         {"Has_user_selectedCity_key", true}};
        EXPECT_TRUE(platform::writeFileAtomic(dir + "/data/defaults.json", defaults.dump()));
        Json settings = {{"discovery.forumUrl", service->host() + "/static/bbs/63"},
                         {"location.servicesEnabled", false},
                         {"net.forceStatus", 2}};
        EXPECT_TRUE(platform::writeFileAtomic(dir + "/settings.json", settings.dump()));
        // The defaults are found inside the data folder, while the settings file has to be named
        // on the command line.
        return kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script, {"--settings", dir + "/settings.json"});
    }
    // Gives one entry for each recorded request, in the order the service returns them. A request
    // whose text doesn't parse or has no "body" still counts, as a null entry, so size() equals
    // the number of requests.
    std::vector<Json> bodies(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& r : service->requestsTo(path)) {
            auto e = platform::jsonParse(r.body);
            out.push_back(e && e->contains("body") ? (*e)["body"] : Json());
        }
        return out;
    }
    // Reads what the program left on disk, so it is meant for after run(). A missing or unreadable
    // file gives an empty object, on which contains() and value() still work.
    Json defaults() const {
        auto text = platform::readFile(dir + "/data/defaults.json");
        auto parsed = text ? platform::jsonParse(*text) : std::nullopt;
        return parsed ? *parsed : Json::object();
    }
    // Reads the file that dumpStep() of the same name made the program write. Failure gives null
    // rather than an empty object, and find() then returns nullptr.
    Json dump(const std::string& name) const {
        auto text = platform::readFile(art + "/" + name + ".json");
        auto parsed = text ? platform::jsonParse(*text) : std::nullopt;
        return parsed ? *parsed : Json();
    }
    // The first node of a dump that passes `test`.
    static const Json* find(const Json& node, const std::function<bool(const Json&)>& test) {
        // Ends the recursion on null and on plain values, which hold no nodes to test.
        if (!node.is_object() && !node.is_array()) return nullptr;
        // The parent is tested before its children, so the outermost match wins. The result points
        // into the caller's tree: keep the dump in a variable for as long as the pointer is used,
        // as the tests do with `tree`.
        if (node.is_object() && test(node)) return &node;
        for (const auto& key : {"windows", "children"}) {
            if (!node.is_object() || !node.contains(key)) continue;
            for (const auto& child : node[key])
                if (const Json* hit = find(child, test)) return hit;
        }
        return nullptr;
    }
    // The name is captured by value, since the returned function outlives the argument. A node
    // without an image reads as "", which doesn't equal a real file name.
    static std::function<bool(const Json&)> withImage(const std::string& image) {
        return [image](const Json& n) { return n.value("image", "") == image; };
    }
    // Returns a whole script line with its line end, so steps can be joined with + in any place
    // where a line begins.
    std::string shot(const std::string& name) const { return "shot " + art + "/" + name + ".png\n"; }
    std::string dumpStep(const std::string& name) const { return "dump " + art + "/" + name + ".json\n"; }

    std::unique_ptr<kqservice::LocalService> service;
    std::string art, dir;
};

// The search button of the title bar and the search field's clear button.
const char* kSearchButton = "tap 348,42\n";
const char* kClearField = "tap 301,42\n";

// Each flick moves the finger 450 points up in 0.15 s and then waits 0.4 s for the list to run on,
// so flicks(4) takes about 2.2 s. A count of 0 adds nothing to the script.
std::string flicks(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "drag 187,600 187,150 0.15\nwait 0.4\n";
    return out;
}

// The first page of teams comes with the combined search, and the first pull fetches the second
// page, seen by its team "城市业余篮球19队". The last pull meets the end of the list. The word is typed
// with a space on both sides, so the requests and the history show whether it was trimmed. The
// history is cleared before the program quits, which lets the file on disk prove the clearing.
TEST_F(DiscoveryRunTest, TheTeamsPageSearchesTeamsPagesThemAndKeepsTheHistory) {
    const std::string script = std::string(
                                   "expect \"赛事\" WITHIN 10\n"
                                   "tap \"发现\"\n"
                                   "expect \"视频榜\" WITHIN 10\n"
                                   "expect \"论坛\"\n"
                                   "expect \"星光雷霆篮球队\" WITHIN 10\n"
                                   // The teams' logos.
                                   "wait 2\n") +
                               shot("find-teams") + kSearchButton +
                               "expect \"请输入完整关键词\" WITHIN 10\n"
                               "type \" 篮球 \"\n"
                               "key RETURN\n"
                               "expect \"星光雷霆篮球队\" WITHIN 10\n"
                               "expect \"比赛\"\n"
                               // The teams' logos.
                               "wait 1\n" +
                               shot("search-results") + dumpStep("search-results") + flicks(4) +
                               "drag 187,560 187,200 0.6\n"
                               "expect \"城市业余篮球19队\" WITHIN 10\n"
                               // The pull's footer stays refreshing a while after the answer.
                               "wait 1.2\n" +
                               flicks(3) +
                               // A flick that reached the end holds the footer
                               // refreshing for 1.7 s: the pull waits it out.
                               "wait 1.8\n"
                               "drag 187,560 187,200 0.6\n"
                               "expect \"没有更多球队了\" WITHIN 10\n" +
                               kClearField +
                               "expect \"历史搜索记录\" WITHIN 10\n"
                               "expect \"篮球\"\n" +
                               shot("search-history") +
                               "tap \"清除历史记录\"\n"
                               "expect \"暂无历史搜索记录\" WITHIN 10\n"
                               "tap \"取消\"\n"
                               "expect \"视频榜\" WITHIN 10\n"
                               "quit\n";
    auto r = run("discovery-search", script);
    ASSERT_EQ(r.status, 0) << r.output;

    auto index = bodies("/api/Search/searchIndex");
    // Exactly one: neither the paging nor opening the history may repeat the combined search.
    ASSERT_EQ(index.size(), 1u);
    // The whole object is compared, so a field too many fails as surely as a wrong one.
    EXPECT_EQ(index[0], (Json{{"keyword", "篮球"}, {"sportType", "basketball"}, {"pageIndex", 1}, {"pageSize", 20}}));
    auto teams = bodies("/api/Search/searchTeams");
    ASSERT_EQ(teams.size(), 1u) << "after the short second page a pull asks nothing";
    // Here the page number is the string "2", while searchIndex sends the number 1. The comparison
    // tells the two types apart, so changing either one breaks the test.
    EXPECT_EQ(teams[0], (Json{{"keyword", "篮球"}, {"sportType", "basketball"}, {"pageIndex", "2"}, {"pageSize", 20}}));
    // Clearing has to remove the key itself; an empty list left under it would fail.
    EXPECT_FALSE(defaults().contains("KQSearchHistory"));

    // Five kinds found: five tabs in their fixed order ("球队", shown first,
    // is the fourth).
    Json tree = dump("search-results");
    // Starts left of the screen so that a first tab at 0 still passes the strict comparison. Each
    // tab then has to begin to the right of the one before it.
    double x = -1;
    for (const char* t : {"比赛", "联赛", "视频", "球队", "场馆"}) {
        // Class and text are both asked for, because a label on the page may carry the same word
        // as a tab.
        const Json* tab = find(
            tree, [t](const Json& n) { return n.value("class", "") == "Button" && n.value("text", "") == t; });
        // Stops before the frame of a tab that wasn't found is read through a null pointer.
        ASSERT_TRUE(tab) << t;
        EXPECT_GT((*tab)["frame"][0].get<double>(), x) << t;
        x = (*tab)["frame"][0].get<double>();
    }
}

// A search finds only the rows that hold its word, on every kind's tab, and
// a word that names nothing finds nothing.
TEST_F(DiscoveryRunTest, ASearchFindsOnlyTheRowsThatHoldItsWord) {
    // The std::string around the first literals is needed: the next operand, kSearchButton, is a
    // plain C string, and two of those can't be added.
    const std::string script = std::string(
                                   "expect \"赛事\" WITHIN 10\n"
                                   "tap \"发现\"\n"
                                   "expect \"星光雷霆篮球队\" WITHIN 10\n") +
                               kSearchButton +
                               "expect \"请输入完整关键词\" WITHIN 10\n"
                               "type \"雷霆\"\n"
                               "key RETURN\n"
                               "expect \"星光雷霆篮球队\" WITHIN 10\n"
                               "expect-not \"西湖飓风篮球队\"\n"
                               "expect-not \"钱江火箭篮球队\"\n"
                               "wait 1\n" +
                               shot("search-word") + dumpStep("search-word") + kClearField +
                               "expect \"历史搜索记录\" WITHIN 10\n"
                               "tap 180,42\n"
                               "type \"zzz\"\n"
                               "key RETURN\n"
                               "expect \"抱歉，没有找到和\\\"zzz\\\"相关的内容\" WITHIN 10\n"
                               "expect-not \"星光雷霆篮球队\"\n" +
                               shot("search-nothing") + "quit\n";
    auto r = run("discovery-search-word", script);
    ASSERT_EQ(r.status, 0) << r.output;
    // The tabs are the kinds that hold the word; every row shown holds it.
    Json tree = dump("search-word");
    for (const char* t : {"比赛", "视频", "球队"}) {
        EXPECT_TRUE(find(tree, [t](const Json& n) {
            return n.value("class", "") == "Button" && n.value("text", "") == t;
        })) << t;
    }
    // A dump that failed to load would satisfy these checks, as find() returns nullptr on it. The
    // loop before, which needs three tabs to be there, rules that out.
    for (const char* t : {"联赛", "场馆"}) {
        EXPECT_FALSE(find(tree, [t](const Json& n) {
            return n.value("class", "") == "Button" && n.value("text", "") == t;
        })) << t;
    }
    // Unlike find(), this visits the whole tree and doesn't stop at a hit. It is a named
    // std::function captured by reference because the lambda has to call itself.
    std::function<void(const Json&)> walk = [&](const Json& n) {
        if (!n.is_object()) return;
        const std::string text = n.value("text", "");
        // Takes visible labels that name a basketball team: "星光雷霆篮球队" holds the word and passes,
        // "西湖飓风篮球队" would fail with its text printed. Only the label's own hidden flag counts, so
        // a label inside a hidden parent is checked too.
        if (n.value("class", "") == "Label" && text.find("篮球队") != std::string::npos && !n.value("hidden", false))
            EXPECT_NE(text.find("雷霆"), std::string::npos) << text;
        for (const auto& key : {"windows", "children"})
            if (n.contains(key))
                for (const auto& child : n[key]) walk(child);
    };
    walk(tree);
    auto index = bodies("/api/Search/searchIndex");
    // One request for each time RETURN was pressed; typing by itself may not send any.
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0]["keyword"], "雷霆");
    // Also shows that the clear button emptied the field: otherwise the second word would have
    // been added to "雷霆".
    EXPECT_EQ(index[1]["keyword"], "zzz");
}

// The city button opens the filter sheet, and "完成" closes it again. The script waits until the
// sheet's title is gone before it taps "视频榜", so that the tap reaches the page and not the folding
// sheet.
TEST_F(DiscoveryRunTest, TheVenuePageHasItsCityButtonAndFilter) {
    const std::string script = std::string(
                                   "expect \"赛事\" WITHIN 10\n"
                                   "tap \"发现\"\n"
                                   "expect \"场馆\" WITHIN 10\n"
                                   "tap \"场馆\"\n"
                                   "expect \"杭州\" WITHIN 10\n"
                                   "expect \"星光篮球馆\" WITHIN 10\n"
                                   "wait 1\n") +
                               shot("find-venues") +
                               "tap \"杭州\"\n"
                               "expect \"支持赛事直播\" WITHIN 10\n" +
                               shot("find-venue-filter") +
                               "tap \"完成\"\n"
                               "expect-not \"支持赛事直播\" WITHIN 10\n"
                               "expect \"杭州\"\n"
                               // The sheet, titled "筛选", leaves once it has folded.
                               "expect-not \"筛选\" WITHIN 10\n"
                               "tap \"视频榜\"\n"
                               "expect \"精彩集锦\" WITHIN 10\n"
                               "wait 1\n" +
                               shot("find-video-chart") + "quit\n";
    auto r = run("discovery-venues", script);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(service->requestsTo("/api/BaseData/getCityStadiumList").empty());
    auto chart = bodies("/api/ClipInfo/getVideoClipsByDay");
    // Has to be fatal, as the first entry is read next.
    ASSERT_FALSE(chart.empty());
    // The chart's first request asks for the day value "7", sent as a string.
    EXPECT_EQ(chart[0]["day"], "7");
    // The filter is kept in the defaults together with the city's name, which has to be the one on
    // the button, for the seeded id 330100.
    EXPECT_EQ(defaults().value("FILTERDIC", Json()).value("cityName", ""), "杭州");
}

// A fresh data folder, the default position (in Beijing, which the usable
// cities spell "北京"): no city chosen by hand, the venue page lists the
// located city's venues, the filter sheet names it and the city picker
// offers it as the located city.
TEST_F(DiscoveryRunTest, AFreshStartListsTheLocatedCitysVenues) {
    // Done by hand instead of through run(), which would seed a chosen city, skip the guidance and
    // switch locating off. Setting dir here keeps defaults() working.
    dir = kqtest::makeTempDir("discovery-fresh");
    ASSERT_TRUE(platform::makeDirectories(dir + "/data"));
    ASSERT_TRUE(platform::writeFileAtomic(dir + "/settings.json", Json{{"net.forceStatus", 2}}.dump()));
    // KQ_CHOOSE_FAVORITE_SPORT stands between string literals and is joined with them, so it has
    // to expand to a literal of whole script lines. The guidance comes first because no
    // "launchedApp" is stored.
    const std::string script = std::string(
                                   "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
                                   "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
                                   "expect \"赛事\" WITHIN 10\n"
                                   "tap \"发现\"\n"
                                   "expect \"场馆\" WITHIN 10\n"
                                   "tap \"场馆\"\n"
                                   "expect \"海淀五棵松篮球馆\" WITHIN 10\n"
                                   "expect-not \"场馆内容加载失败了\"\n"
                                   "wait 1\n") +
                               shot("find-venues-fresh") +
                               "tap 40,42\n"
                               "expect \"支持赛事直播\" WITHIN 10\n"
                               "expect \"北京\"\n"
                               "expect \"海淀区\" WITHIN 10\n"
                               "wait 0.8\n" +
                               shot("find-venue-filter-fresh") +
                               "tap 200,154\n"
                               "expect \"城市选择\" WITHIN 10\n"
                               "expect \"定位城市\"\n"
                               "expect-not \"暂不支持\"\n" +
                               shot("city-picker-fresh") + "quit\n";
    auto r = kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script, {"--settings", dir + "/settings.json"});
    ASSERT_EQ(r.status, 0) << r.output;
    auto sent = bodies("/api/BaseData/getCityStadiumList");
    // One request only: the list may not be asked for before the city is known and then again once
    // it is.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cityId"], 110100);
    // The position travels as text with six decimals, so 39.9042 becomes "39.904200".
    EXPECT_EQ(sent[0]["lat"], "39.904200");
    // The located city is also stored as the selected one, as a number, under the key that run()
    // seeds in the other tests.
    EXPECT_EQ(defaults().value("user_selectedCityId_key", Json()), 110100);
}

// A list shorter than the screen (Beijing's one basketball venue): its
// footer rests above the tab bar, and so does the "没有更多场馆了" a pull
// shows, not behind the bar.
TEST_F(DiscoveryRunTest, TheVenueListsEndRestsAboveTheTabBar) {
    const std::string script = std::string(
                                   "expect \"赛事\" WITHIN 10\n"
                                   "tap \"发现\"\n"
                                   "expect \"场馆\" WITHIN 10\n"
                                   "tap \"场馆\"\n"
                                   "expect \"海淀五棵松篮球馆\" WITHIN 10\n") +
                               dumpStep("find-venues-short") +
                               "drag 187,500 187,300 0.5\n"
                               "expect \"没有更多场馆了\" WITHIN 10\n" +
                               dumpStep("find-venues-end") + shot("find-venues-end") + "wait 1.2\nquit\n";
    // The city argument replaces the default 330100; the sport has to be written out only because
    // it comes before it.
    auto r = run("discovery-venues-end", script, "basketball", 110100);
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(bodies("/api/BaseData/getCityStadiumList").size(), 1u) << "the one page is the last";
    // The same measurement for both states: the resting footer before the pull, and the one
    // showing the end text after it.
    for (const char* name : {"find-venues-short", "find-venues-end"}) {
        SCOPED_TRACE(name);
        // 0 means not found, and the two assertions after the walk turn that into a failure
        // instead of a comparison that passes by chance.
        double footer = 0, tabBar = 0;
        std::function<void(const Json&)> walk = [&](const Json& n) {
            // A hidden node ends the walk for its whole subtree, so footers inside hidden views
            // don't count.
            if (!n.is_object() || n.value("hidden", false)) return;
            if (n.contains("frame")) {
                // The frame is x, y, width, height. A footer counts when its x lies from 0 to
                // below 375, the width of the screen; one on the next page to the right starts at
                // 375 or beyond. The largest y + height is kept, which is the lowest bottom edge.
                const Json& f = n["frame"];
                const std::string cls = n.value("class", "");
                // The venue page's footer (the other pages lie beside it).
                if (cls == "QPRefreshFooterView" && f[0].get<double>() >= 0 && f[0].get<double>() < 375)
                    footer = std::max(footer, f[1].get<double>() + f[3].get<double>());
                // Only the top edge of the bar is needed, as the footer has to end there or
                // higher.
                if (cls == "KQTabBar") tabBar = f[1].get<double>();
            }
            for (const auto& key : {"windows", "children"})
                if (n.contains(key))
                    for (const auto& c : n[key]) walk(c);
        };
        walk(dump(name));
        ASSERT_GT(tabBar, 0);
        ASSERT_GT(footer, 0);
        // Half a point of slack allows for frames that don't fall on whole points.
        EXPECT_LE(footer, tabBar + 0.5) << "the footer lies under the tab bar";
    }
}

// The board's text shows that the page has loaded, and the further 1.2 s let the delayed return
// control appear before the dump is taken. The search button is looked up as well, because on this
// page it has to stay in the tree but be hidden.
TEST_F(DiscoveryRunTest, TheForumShowsTheBoardAndItsReturnControlAfterASecond) {
    const std::string script = std::string(
                                   "expect \"赛事\" WITHIN 10\n"
                                   "tap \"发现\"\n"
                                   "expect \"论坛\" WITHIN 10\n"
                                   "tap \"论坛\"\n"
                                   "expect \"周末约球\" WITHIN 15\n"
                                   "wait 1.2\n") +
                               shot("find-forum") + dumpStep("find-forum") + "quit\n";
    auto r = run("discovery-forum", script);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(service->requestsTo("/static/bbs/63").empty());
    Json tree = dump("find-forum");
    // The round return control, 38 points wide, 10 from the right edge.
    const Json* control = find(tree, [](const Json& n) {
        // A node without a frame gets an empty array here, and the size test before f[0] keeps
        // such nodes from being indexed. The expected x follows from the width: 375 - 10 - 38 =
        // 327.
        const Json& f = n.value("frame", Json::array());
        return n.value("class", "") == "Button" && f.size() == 4 && f[0] == 327 && f[2] == 38 && f[3] == 38;
    });
    ASSERT_TRUE(control);
    // The fallback is chosen so that a missing flag fails: it counts as hidden here, and as
    // visible for the search button, which has to be hidden.
    EXPECT_FALSE(control->value("hidden", true));
    const Json* search = find(tree, withImage("icon_Search Icon.png"));
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->value("hidden", false)) << "no search on the forum";
}

}  // namespace

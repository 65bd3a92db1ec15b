// The program kelvo, headless, against the local service: every list on a
// tab scrolled to its end. Its load-more footer's words rest above the tab
// bar, not behind it: at rest, while the list says it has no more, and
// while its next page loads (an answer the service keeps back), as the view
// tree's dump has them. A picture of each list's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

// A list on a tab and how a person gets to it from the games tab.
struct TabList {
    const char* name;
    const char* open;      // the steps from the games tab
    const char* shown;     // a text of its first rows
    const char* endWords;  // what its footer says past its last page
    const char* slowPath;  // "": the service's own pages; else this list's answers come late
};

// The games tab's menu item "联赛" (its title lies under its button, and
// game rows hold the word too).
const char* const kLeaguesItem = "tap 118,41\n";

const TabList kTabLists[] = {
    {"games", "", "雷霆", "没有更多比赛了", ""},
    {"games-finished", "tap \"已结束\"\n", "雷霆", "没有更多比赛了", ""},
    {"leagues", kLeaguesItem, "杭州城市篮球联赛", "没有更多联赛了", ""},
    {"discovery-teams", "tap \"发现\"\n", "星光雷霆篮球队", "没有更多球队了", ""},
    {"discovery-venues", "tap \"发现\"\nexpect \"场馆\" WITHIN 10\ntap \"场馆\"\n", "星光篮球馆", "没有更多场馆了", ""},
    // Lists whose every page comes 8 s late: a dump while the next one loads.
    {"leagues-loading", kLeaguesItem, "杭州城市篮球联赛", "", "/api/QueryLeagueData/getLeagueList"},
    {"discovery-venues-loading", "tap \"发现\"\nexpect \"场馆\" WITHIN 10\ntap \"场馆\"\n", "星光篮球馆", "",
     "/api/BaseData/getCityStadiumList"},
};

// Where the words of the list's footer stand, and the tab bar's top, in a
// dump (window points).
struct FooterWords {
    std::string text;
    double top = 0, bottom = 0;
    double tabBar = 0;
};

FooterWords footerWords(const Json& tree) {
    FooterWords words;
    std::function<void(const Json&, bool)> walk = [&](const Json& n, bool inFooter) {
        if (!n.is_object() || n.value("hidden", false) || n.value("alpha", 1.0) <= 0.01) return;
        if (n.contains("frame")) {
            const Json& f = n["frame"];
            const std::string cls = n.value("class", "");
            // The page in view: the other pages of a tab lie beside it.
            const bool inView = f[0].get<double>() >= 0 && f[0].get<double>() < 375;
            if (cls == "QPRefreshFooterView" && inView) inFooter = true;
            if (inFooter && cls == "Label" && !n.value("text", "").empty()) {
                words.text = n.value("text", "");
                words.top = f[1].get<double>();
                words.bottom = f[1].get<double>() + f[3].get<double>();
            }
            if (cls == "KQTabBar") words.tabBar = f[1].get<double>();
        }
        for (const auto& key : {"windows", "children"})
            if (n.contains(key))
                for (const auto& c : n[key]) walk(c, inFooter);
    };
    walk(tree, false);
    return words;
}

class TabListsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = kqtest::startService();
        ASSERT_TRUE(service);
        art = kqtest::artifactsDir("shell");
    }
    // A later launch (no guidance) in basketball, Hangzhou chosen, locating off.
    kqtest::ProgramRun run(const std::string& name, const std::string& script) {
        dir = kqtest::makeTempDir(name);
        EXPECT_TRUE(platform::makeDirectories(dir + "/data"));
        Json defaults = {{"launchedApp", "launchedApp"},
                         {"FAVORITESPORT", "basketball"},
                         {"user_selectedCityId_key", 330100},
                         {"Has_user_selectedCity_key", true}};
        EXPECT_TRUE(platform::writeFileAtomic(dir + "/data/defaults.json", defaults.dump()));
        Json settings = {{"location.servicesEnabled", false}, {"net.forceStatus", 2}};
        EXPECT_TRUE(platform::writeFileAtomic(dir + "/settings.json", settings.dump()));
        return kqtest::runAgainst(KQ_KELVO_PROGRAM, *service, dir, script, {"--settings", dir + "/settings.json"});
    }
    std::string dumpStep(const std::string& name) const { return "dump " + art + "/" + name + ".json\n"; }
    std::string shotStep(const std::string& name) const { return "shot " + art + "/" + name + ".png\n"; }
    Json dumped(const std::string& name) const {
        auto parsed = platform::jsonParse(platform::readFile(art + "/" + name + ".json").value_or(""));
        return parsed ? *parsed : Json();
    }

    std::unique_ptr<kqservice::LocalService> service;
    std::string art, dir;
};

// Flicks up the list, each one past its end asking for the next page.
std::string flicksToTheEnd(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "drag 187,560 187,160 0.15\nwait 0.6\n";
    return out;
}

TEST_F(TabListsRunTest, EveryListsFooterWordsRestAboveTheTabBar) {
    for (const TabList& list : kTabLists) {
        SCOPED_TRACE(list.name);
        service->clearAnswers();
        const bool slow = *list.slowPath != '\0';
        if (slow) {
            // The service's whole list (every page a full one) 8 s late.
            const std::string file = std::string(list.slowPath).substr(std::string("/api/").size());
            auto body = platform::readFile(kqtest::sourceDir() + "/tests/service/data/" + file + ".json");
            ASSERT_TRUE(body);
            kqservice::LocalService::Answer late;
            late.body = *body;
            late.delaySeconds = 8;
            service->setAnswer(list.slowPath, late);
        }
        const std::string name = std::string("tab-list-") + list.name;
        std::string script = "expect \"赛事\" WITHIN 10\n" + std::string(list.open) + "expect \"" + list.shown +
                             "\" WITHIN 15\nwait 0.5\n";
        std::vector<std::string> dumps;
        if (slow) {
            // The first flick past the end asks for the next page, which is
            // still on its way when the flicks end.
            script += flicksToTheEnd(10) + "expect \"正在加载数据...\" WITHIN 5\n" + dumpStep(name + "-loading") +
                      shotStep(name + "-loading");
            dumps = {name + "-loading"};
        } else {
            // Every page in; past the last one the footer says so, then rests.
            script += flicksToTheEnd(20) + "wait 2.5\n" + dumpStep(name + "-end") + shotStep(name + "-end") +
                      "drag 187,500 187,300 0.6\nexpect \"" + list.endWords + "\" WITHIN 5\n" +
                      dumpStep(name + "-no-more");
            dumps = {name + "-end", name + "-no-more"};
        }
        script += "quit\n";
        auto r = run(name, script);
        ASSERT_EQ(r.status, 0) << r.output;
        for (const std::string& d : dumps) {
            SCOPED_TRACE(d);
            const FooterWords words = footerWords(dumped(d));
            ASSERT_GT(words.tabBar, 500) << "the tab bar";
            ASSERT_FALSE(words.text.empty()) << "the footer's words in view";
            EXPECT_LE(words.bottom, words.tabBar + 0.5) << "\"" << words.text << "\" at y " << words.top << "-"
                                                        << words.bottom << ", the tab bar at " << words.tabBar;
            EXPECT_GT(words.top, 60) << "\"" << words.text << "\" below the top bars";
            if (d.find("no-more") != std::string::npos) EXPECT_EQ(words.text, list.endWords);
            if (d.find("loading") != std::string::npos) EXPECT_EQ(words.text, "正在加载数据...");
        }
    }
}

}  // namespace

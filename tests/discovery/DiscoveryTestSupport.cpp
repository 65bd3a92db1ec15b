/*
 * Builds the JSON answers and the screen set-up that the discovery tests share. The entry builders
 * number their items so that lists and pages can be told apart. SetUp puts fake pages behind the
 * shell's screen hooks and collects them in a list, where tests can see which page was made, for
 * which sport and how often it reloaded. After that a test opens either the tab or the search
 * inside a navigation controller, and changeSport works only on an opened tab.
 */
#include "tests/discovery/DiscoveryTestSupport.h"

#include "discovery/KQAllSearchViewController.h"
#include "discovery/KQFindViewController.h"
#include "foundation/KQUtility.h"
#include "platform/ui/NavigationController.h"
#include "shell/KQShellScreens.h"

using namespace platform;

namespace discoverytest {

Json okData(const Json& data) { return {{"code", "0"}, {"message", "成功"}, {"data", data}}; }

// The home team's short name is empty and the guest's is set, so one game covers both cases.
// Without a league name the league key is left out altogether.
Json gameEntry(int n, const std::string& league) {
    Json game = {{"gameId", std::to_string(5000 + n)},
                 {"startTime", "2026-12-10 19:00:00"},
                 {"gameMixStatus", "21"},
                 {"sportType", "basketball"},
                 {"homeTeam", {{"teamId", "1"}, {"teamName", "主队" + std::to_string(n)}, {"teamNameBrief", ""}}},
                 {"guestTeam", {{"teamId", "2"}, {"teamName", "客队" + std::to_string(n)}, {"teamNameBrief", "客"}}},
                 {"homeScore", "50"},
                 {"guestScore", "48"}};
    if (!league.empty()) game["league"] = {{"leagueId", "301"}, {"leagueName", league}};
    return game;
}

Json leagueEntry(int n) {
    return {{"leagueId", std::to_string(300 + n)},
            {"leagueName", "联赛" + std::to_string(n)},
            {"startDate", "2016-04-05 09:30:00"},
            {"endDate", "2016-06-30 18:00:00"}};
}

Json videoEntry(int n) {
    return {{"id", 7000 + n},
            {"videoId", std::to_string(7000 + n)},
            {"title", "视频" + std::to_string(n)},
            {"videoUrl", "http://127.0.0.1:9/static/video.mp4"},
            {"viewCount", "12"}};
}

Json teamEntry(int n) {
    return {{"teamId", std::to_string(2000 + n)},
            {"teamName", "球队" + std::to_string(n) + "号"},
            {"teamNameBrief", "队" + std::to_string(n)},
            {"playerCount", 8},
            {"proName", "浙江"},
            {"cityName", "杭州"}};
}

Json venueEntry(int n) {
    return {{"id", 100 + n},
            {"name", "场馆" + std::to_string(n)},
            {"cityName", "杭州市"},
            {"address", "文三路" + std::to_string(n) + "号"}};
}

// Numbers run from first, so entries(3, 2, 21) gives teams 2021 and 2022 and a second page need
// not repeat the first. A count of 0 gives an empty array, not null.
Json entries(int searchType, int count, int first) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i) {
        switch (searchType) {
            case 0: list.push_back(gameEntry(i)); break;
            case 1: list.push_back(leagueEntry(i)); break;
            case 2: list.push_back(videoEntry(i)); break;
            case 3: list.push_back(teamEntry(i)); break;
            default: list.push_back(venueEntry(i)); break;
        }
    }
    return list;
}

void DiscoveryTest::SetUp() {
    ScreenTest::SetUp();
    // The hooks that make pages capture this fixture, so they may be used only while it lives.
    KQShellScreens::allTeams() = [this](const KQShellScreens::Screen&) -> KQShellScreens::Screen {
        auto page = std::make_shared<FakePage>("teams");
        page->sport = KQUtility::getCurrentSportType();
        made.push_back(page);
        return page;
    };
    KQShellScreens::allTeamsReload() = [](const KQShellScreens::Screen& screen) {
        auto page = std::dynamic_pointer_cast<FakePage>(screen);
        const std::string sport = KQUtility::getCurrentSportType();
        // A reload counts only when the sport has changed since the page was made or last
        // reloaded; a screen that is not a fake page is passed over.
        if (!page || page->sport == sport) return;
        page->sport = sport;
        ++page->reloads;
    };
    KQShellScreens::stadiumList() = [this](const KQShellScreens::Screen&) -> KQShellScreens::Screen {
        auto page = std::make_shared<FakeStadiumPage>();
        page->sport = KQUtility::getCurrentSportType();
        made.push_back(page);
        return page;
    };
    KQShellScreens::videoChart() = [this](int chartType, const KQShellScreens::Screen&) -> KQShellScreens::Screen {
        auto page = std::make_shared<FakePage>("chart" + std::to_string(chartType));
        page->sport = KQUtility::getCurrentSportType();
        made.push_back(page);
        return page;
    };
    // Copies the hook set above, so it has to come after that assignment.
    KQShellScreens::videoChartReload() = KQShellScreens::allTeamsReload();
}

// Screens and pages are let go before the base class takes down what they were shown in.
void DiscoveryTest::TearDown() {
    tab.reset();
    nav.reset();
    made.clear();
    ScreenTest::TearDown();
}

std::shared_ptr<KQFindViewController> DiscoveryTest::openTab() {
    tab = KQFindViewController::init();
    nav = std::make_shared<NavigationController>(tab);
    show(nav);
    settle();
    return tab;
}

std::shared_ptr<KQAllSearchViewController> DiscoveryTest::openSearch(int entryType) {
    auto search = KQAllSearchViewController::initWithSearchType(entryType);
    // An empty root lies below the search, so leaving the search has a screen to go back to.
    nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    show(nav);
    nav->pushViewController(search, false);
    settle();
    return search;
}

std::shared_ptr<ViewController> DiscoveryTest::topScreen() const { return nav ? nav->topViewController() : nullptr; }

// Calls viewWillAppear by hand, as if the user had come back to the tab after choosing another
// sport elsewhere. The tab must have been opened with openTab first; openSearch does not set it.
void DiscoveryTest::changeSport(const std::string& sport) {
    KQUtility::setCurrentSportType(sport);
    tab->viewWillAppear(false);
    settle();
}

}  // namespace discoverytest

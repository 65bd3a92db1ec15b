// The teams screens' speed goals: a full frame in at most 4 ms, and no
// scrolled frame over 8 ms.
// - BM_TeamsTabFrame / BM_TeamsTabScrollFrame: the teams tab showing a home
//   team of a user with 500 teams, drawn whole at scale 2; then its table
//   scrolled 20 points further each frame (the header collapsing).
// - BM_TeamPageFrame / BM_TeamPageScrollFrame: a team page whose answer holds
//   300 games, 8 players and a long description, the same way.
// - BM_AllTeamsScrollFrame / BM_TeamGamesScrollFrame: the all-teams page with
//   500 teams and the team games list with 300 games, scrolled a row a frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "bench/support/BenchScreens.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "teams/KQHomeTeamsViewController.h"
#include "teams/KQMyTeamDetailViewController.h"
#include "teams/KQTeamCompetitionsViewController.h"
#include "teams/KQTeamViewController.h"

using namespace platform;

namespace {

// One team of the list; its description stays empty, and recordIndex() fills it in for the team
// shown.
Json team(int id) {
    return Json{{"teamId", std::to_string(id)},
                {"teamName", "球队" + std::to_string(id)},
                {"logoUrl", ""},
                {"playerCount", 8},
                {"proName", "浙江省"},
                {"cityName", "杭州市"},
                {"countyName", "西湖区"},
                {"isManager", "1"},
                {"teamBrief", ""}};
}

Json games(int count) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k) {
        char when[32];
        // Walks back one day per game through months of 28 days, so each date exists. k = 0 gives
        // 12-28, k = 27 gives 12-01 and k = 28 gives 11-28. The last of 300, k = 299, gives 02-09;
        // after 308 games the dates would start again.
        std::snprintf(when, sizeof when, "2026-%02d-%02d 19:00:00", 12 - (k / 28) % 11, 28 - k % 28);
        list.push_back(Json{{"gameId", std::to_string(1 + k)},
                            {"startTime", when},
                            {"homeTeam", {{"teamId", "1"}, {"teamName", "甲队"}, {"logoUrl", ""}}},
                            {"guestTeam", {{"teamId", "2"}, {"teamName", "乙队"}, {"logoUrl", ""}}},
                            {"teamAScore", "61"},
                            {"teamBScore", "58"},
                            {"league", {{"leagueId", "301"}, {"leagueName", "杭州城市篮球联赛"}}},
                            {"gameMixStatus", "21"}});
    }
    return list;
}

// The record of team 1. gameCount sets the total, the finished count and the length of the list
// together, while wins and losses are fixed at 200 and 100, so the sums agree for the 300 passed
// by the callers.
Json recordIndex(int gameCount) {
    Json players = Json::array();
    for (int k = 0; k < 8; ++k)
        players.push_back(Json{{"playerId", std::to_string(k)}, {"playerName", "张三"}, {"playerNumber", "7"}});
    Json t = team(1);
    std::string brief;
    // Twelve copies of one sentence give the page a long text to lay out.
    for (int k = 0; k < 12; ++k) brief += "球队每周末固定训练，欢迎同好加入。";
    t["teamBrief"] = brief;
    return Json{
        {"team", t},
        {"teamRecordSum", {{"totalRonda", gameCount}, {"winRonda", 200}, {"loseRonda", 100}, {"winRate", 66.7}}},
        {"games", games(gameCount)},
        {"gamesCountUnEnd", 0},
        {"gamesCountEnd", gameCount},
        {"players", players},
        {"videoTotalCount", 0},
        {"isTeamIncludeMe", 1}};
}

// Registers the answers for the different pages at once, so a benchmark just builds its page and
// shows it. The set is complete before show() pushes anything.
struct Screen {
    kqbench::PhoneStack phone{"teams"};

    Screen() {
        const auto& service = phone.service;
        Json teams = Json::array();
        for (int k = 0; k < 500; ++k) teams.push_back(team(k + 1));
        // Two parts in one answer: the 500 teams, and the full record of team 1 with its 300
        // games.
        service.answer("QueryGameData/getPlayerTeamsAndTeamRecordIndex",
                       Json{{"code", "0"},
                            {"data", {{"playerTeams", {{"teams", teams}}}, {"teamRecordIndex", recordIndex(300)}}}});
        service.answer("QueryGameData/getTeamsRecordIndex", Json{{"code", "0"}, {"data", recordIndex(300)}});
        service.answer("QueryGameData/getTeams", Json{{"code", "0"}, {"data", {{"teams", teams}}}});
        service.answer("QueryGameData/getTeamGames", Json{{"code", "0"}, {"data", {{"games", games(300)}}}});
        service.answer("Favourite/checkIsFavorite", Json{{"code", "0"}, {"data", {{"hasFavorite", "0"}}}});
    }
    // Pages are to be read after this call: the loop gives the answers time to arrive, animations
    // are brought to their end, and the layout comes last because both can move views.
    void show(const std::shared_ptr<ViewController>& screen) {
        phone.navigation->pushViewController(screen, false);
        RunLoop::main().runFor(0.1);
        AnimationClock::finishAll();
        phone.window->layoutIfNeeded();
    }
};

// Scrolls a table `step` points further each frame, from its top to its end
// and again; the longest frame is reported.
void scrollFrames(benchmark::State& state, Screen& screen, TableView& table, double step) {
    FrameRenderer frame(2);
    screen.phone.window->layoutIfNeeded();
    // Drawn before the helper takes over, so that the cost of a first drawing does not become the
    // longest frame reported.
    frame.forceRender();
    kqbench::scrollFrames(state, *screen.phone.window, frame, table, step);
}

void BM_TeamsTabFrame(benchmark::State& state) {
    Screen screen;
    auto tab = KQHomeTeamsViewController::init();
    screen.show(tab);
    FrameRenderer frame(2);
    frame.forceRender();
    // The reload handed to drawFrames makes the table build its visible rows again, so that more
    // than repainting is measured.
    kqbench::drawFrames(state, *screen.phone.window, frame, [&] { tab->tableView()->reloadData(); });
    // Lets a reader check that the teams were there: an answer that did not arrive could give a
    // fast but empty frame.
    state.counters["teams"] = static_cast<double>(tab->teamsCount());
}
BENCHMARK(BM_TeamsTabFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_TeamsTabScrollFrame(benchmark::State& state) {
    Screen screen;
    auto tab = KQHomeTeamsViewController::init();
    screen.show(tab);
    scrollFrames(state, screen, *tab->tableView(), 20);
}
BENCHMARK(BM_TeamsTabScrollFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_TeamPageFrame(benchmark::State& state) {
    Screen screen;
    // Id 1 is the team described by recordIndex(), and the home side of its games.
    auto page = KQMyTeamDetailViewController::initWithTeamId("1");
    screen.show(page);
    FrameRenderer frame(2);
    frame.forceRender();
    kqbench::drawFrames(state, *screen.phone.window, frame, [&] { page->teamTableView()->reloadData(); });
    state.counters["games"] = static_cast<double>(page->gameModelArray().size());
}
BENCHMARK(BM_TeamPageFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_TeamPageScrollFrame(benchmark::State& state) {
    Screen screen;
    auto page = KQMyTeamDetailViewController::initWithTeamId("1");
    screen.show(page);
    scrollFrames(state, screen, *page->teamTableView(), 20);
}
BENCHMARK(BM_TeamPageScrollFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_AllTeamsScrollFrame(benchmark::State& state) {
    Screen screen;
    // front() needs a stack that is not empty, so this relies on the phone stack starting with a
    // controller.
    auto page = KQTeamViewController::initWithSuperViewController(screen.phone.navigation->viewControllers().front());
    screen.show(page);
    scrollFrames(state, screen, *page->tableView(), 80);
    // The answer holds 500 teams; a smaller figure means that the page did not take them all.
    state.counters["rows"] = static_cast<double>(page->teamsDataArray().size());
}
BENCHMARK(BM_AllTeamsScrollFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_TeamGamesScrollFrame(benchmark::State& state) {
    Screen screen;
    auto list = KQTeamCompetitionsViewController::initWithHasContactInfo(true);
    // Set before show(), because the page may ask for the team's games as soon as it is pushed.
    list->teamId = "1";
    screen.show(list);
    // The table may be missing, and the call below dereferences it. After SkipWithError the
    // measured loop must not be entered.
    if (!list->listTable()) {
        state.SkipWithError("no games list");
        return;
    }
    scrollFrames(state, screen, *list->listTable(), 100);
    state.counters["rows"] = static_cast<double>(list->gameList().size());
}
// Process CPU time takes in work on other threads as well; the iteration count follows wall-clock
// time.
BENCHMARK(BM_TeamGamesScrollFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

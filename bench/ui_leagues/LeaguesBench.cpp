// The league statistics tab in a 375 x 667 window at scale 2: a sideways
// drag over standings of three groups of ten teams (every step moves every
// header and visible row and draws a frame), and whole frames of standings
// of 64 teams and of a ranking of 500 players while the table scrolls.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "api/KQApiContext.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQPlayerLeagueDataModel.h"
#include "api/models/KQTeamStatisticModel.h"
#include "bench/support/BenchScreens.h"
#include "foundation/KQUtility.h"
#include "leagues/KQLeagueMatchStatisticViewController.h"
#include "leagues/KQSegementControl.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

using Tab = KQLeagueMatchStatisticViewController;

// Wins and losses always add up to 12, with draws coming on top. Team 7 has order 8, 7 wins, 5
// losses, 1 draw and a rate of 7 / 12.
std::shared_ptr<KQTeamStatisticModel> team(int i) {
    return KQTeamStatisticModel::initWithDictionary(Json{{"autoOrderId", i % 10 + 1},
                                                         {"teamName", "球队" + std::to_string(i)},
                                                         {"totalRonda", 12},
                                                         {"winRonda", i % 12},
                                                         {"loseRonda", 12 - i % 12},
                                                         {"fairRonda", i % 3},
                                                         {"winRate", (i % 12) / 12.0},
                                                         {"totalScore", 20 + i % 9}});
}

// Holds the tab in its window and fills it directly through standings() or ranking(), without
// requests. The setup changes process-wide state, so only one should be alive at a time.
struct Setup {
    std::shared_ptr<TableURLLoader> loader = std::make_shared<TableURLLoader>();
    std::shared_ptr<Window> window;
    std::shared_ptr<Tab> tab;
    // Football (six columns: they scroll sideways at this width).
    Setup() {
        // The loader and the sport come before the tab is made, so the tab finds football from its
        // first moment. The sport is set in two places, the API context and KQUtility, and both
        // must name the same one.
        URLLoader::setShared(loader);
        KQApiContext::setCurrentSportTypeProvider([] { return std::string("football"); });
        KQUtility::setCurrentSportType("football");
        window = std::make_shared<Window>(Rect(0, 0, 375, 667));
        window->setBackgroundColor(Color::black());
        window->makeKeyAndVisible();
        tab = Tab::initWithSportType(1, KQLeagueModel::initWithDictionary(Json{{"leagueId", "1"}}));
        kqbench::showBare(*window, *tab);
    }
    ~Setup() {
        // Runs before the members are released, so the tab and window go after the shared loader
        // has been withdrawn.
        URLLoader::setShared(nullptr);
        KQApiContext::resetProviders();
    }
    void standings(int groups, int teams) {
        tab->teamArray.clear();
        // Runs on across the groups, so no team is repeated: four groups of 16 use the numbers 0
        // to 63.
        int n = 0;
        for (int g = 0; g < groups; ++g) {
            Tab::Group group;
            // The group's letter comes from its index, 2 giving "C组"; the remainder keeps it
            // within A to Z, so a 27th group would be "A组" again.
            group.groupName = std::string(1, static_cast<char>('A' + g % 26)) + "组";
            for (int t = 0; t < teams; ++t) group.teamStatistics.push_back(team(n++));
            tab->teamArray.push_back(group);
        }
        // Both arrays get the same groups and the index goes back to the first segment before the
        // reload, so the table reads a consistent state.
        tab->teamDataArray = tab->teamArray;
        tab->currentIndex = 0;
        tab->tableView()->reloadData();
        window->layoutIfNeeded();
    }
    void ranking(int players) {
        Tab::Players list;
        // The values fall from 500 by one a player, so a list of 500 ends at 1 and is already in
        // ranking order. The players share 40 team names.
        for (int i = 0; i < players; ++i)
            list.push_back(
                KQPlayerLeagueDataModel::initWithDictionary(Json{{"playerName", "球员" + std::to_string(i)},
                                                                 {"teamName", "球队" + std::to_string(i % 40)},
                                                                 {"rankingValue", std::to_string(500 - i)},
                                                                 {"rankingValueAvg", "3.5"}}));
        // Set before the tap, so the list is there when the tab changes to the ranking.
        tab->shootDataArray = list;
        // A finger on the ranking's segment (its button lies over its title).
        auto segment = tab->segmentControl()->viewWithTag(KQSegementControl::kButtonTag + 1);
        // A null target converts to the window's coordinates, which the tap needs.
        const Rect r = segment->convertRect(segment->bounds(), nullptr);
        // The tap returns the view it reached. Anything else lying over the segment would leave
        // the standings on show, so that stops the benchmark.
        if (window->simulateTap(Point(r.midX(), r.midY())) != segment)
            throw std::logic_error("the ranking's segment took no tap");
        window->layoutIfNeeded();
    }
};

// Writes nothing unless KQ_BENCH_FRAMES names a directory, which must already exist. The frame is
// drawn again first, so the picture shows the current state.
void writeFrame(FrameRenderer& frame, const char* name) {
    if (const char* dir = std::getenv("KQ_BENCH_FRAMES"); dir && *dir) {
        frame.forceRender();
        cairo_surface_write_to_png(frame.surface(), (std::string(dir) + "/" + name + ".png").c_str());
    }
}

// One step of a sideways drag on the first header's titles: the list moves,
// the tab brings every header and visible row to the offset, a frame is drawn.
void BM_StandingsSidewaysDragStep(benchmark::State& state) {
    Setup s;
    s.standings(3, 10);
    FrameRenderer frame(2);
    frame.forceRender();
    std::shared_ptr<CollectionView> titles;
    // The titles are found by type among the header's subviews; with several collection views the
    // last would be taken. The header exists because standings() has already laid out the table.
    for (const auto& v : s.tab->tableView()->headerViewForSection(0)->subviews())
        if (auto c = std::dynamic_pointer_cast<CollectionView>(v)) titles = c;
    double x = 0, step = 1;
    for (auto _ : state) {
        x += step;
        // x goes 1, 2 and so on to 9, then back down to 0, turning at both ends: 18 steps a cycle,
        // each one point long, so no step is a jump.
        if (x >= 9 || x <= 0) step = -step;
        titles->setContentOffset({x, 0});
        s.window->layoutIfNeeded();
        frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
    }
    // After the loop, so writing the picture is not timed.
    writeFrame(frame, "standings_sideways");
    state.counters["visible_rows"] = static_cast<double>(s.tab->tableView()->visibleCells().size());
}
BENCHMARK(BM_StandingsSidewaysDragStep)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A full frame while a long list scrolls one row further each time.
void scrollFrames(benchmark::State& state, Setup& s, double rowHeight) {
    // The first whole frame is drawn before the timed loop, which then measures only scrolling.
    // The row height is given by the caller, as the standings and the ranking have different rows.
    FrameRenderer frame(2);
    frame.forceRender();
    auto& table = *s.tab->tableView();
    kqbench::scrollFrames(state, *s.window, frame, table, rowHeight);
    state.counters["cells_requested"] = static_cast<double>(table.cellRequests());
}

void BM_Standings64TeamsFrame(benchmark::State& state) {
    Setup s;
    s.standings(4, 16);
    scrollFrames(state, s, 40);
}
BENCHMARK(BM_Standings64TeamsFrame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_Ranking500PlayersFrame(benchmark::State& state) {
    Setup s;
    s.ranking(500);
    // The tap may reach the segment without the tab changing its list. The check keeps the
    // standings from being measured under the ranking's name.
    if (s.tab->currentIndex != 1) {
        state.SkipWithError("the ranking segment did not take the tap");
        return;
    }
    scrollFrames(state, s, 70);
}
BENCHMARK(BM_Ranking500PlayersFrame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

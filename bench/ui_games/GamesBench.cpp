// Drawing the games tab's list of 1000 games: every iteration scrolls the
// list by one row and draws a whole frame of the window at scale 2.

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "api/models/KQCompetitionModel.h"
#include "bench/support/BenchScreens.h"
#include "foundation/KQUtility.h"
#include "games/KQCommonCompetitionViewController.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

Json gameAt(int i) {
    static const char* states[] = {"1", "2", "11", "12", "21", "22"};
    // Fifty games in a row share a day. The days run from 10 to 27, always two digits, and then
    // start again: game 900 is back on the 10th, so the first two days hold 100 games each.
    const std::string day = "2026-12-" + std::to_string(10 + (i / 50) % 18);
    Json g = {{"gameId", std::to_string(i)},
              {"startTime", day + " 19:30:00"},
              {"gameMixStatus", states[i % 6]},
              {"teamAScore", std::to_string(i % 90)},
              {"teamBScore", std::to_string((i * 7) % 90)},
              {"homeTeam", {{"teamName", "主队" + std::to_string(i)}}},
              {"guestTeam", {{"teamName", "客队" + std::to_string(i)}}}};
    // Only every third game has a league, so rows with and without one are both drawn.
    if (i % 3 == 0) g["league"] = {{"leagueName", "城市篮球联赛"}};
    return g;
}

void BM_GamesListFrame(benchmark::State& state) {
    auto loader = std::make_shared<TableURLLoader>();
    URLLoader::setShared(loader);
    auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->setBackgroundColor(Color::black());
    window->makeKeyAndVisible();
    auto list = KQCommonCompetitionViewController::initCompetitionWith(1, nullptr, 0);
    kqbench::showBare(*window, *list);
    // The games are put straight into the list, with no request to wait for. Grouping must come
    // before the reload, since the table's sections are to be those of the new data.
    list->dataArray.clear();
    for (int i = 0; i < 1000; ++i) list->dataArray.push_back(KQCompetitionModel::initWithDictionary(gameAt(i)));
    list->distributeDataArrayIntoNewDictionary(list->dataArray);
    list->tableView()->reloadData();
    window->layoutIfNeeded();

    FrameRenderer frame(2);
    frame.forceRender();
    auto& table = *list->tableView();
    const double y = table.minimumContentOffset().y;
    const double maxY = table.maximumContentOffset().y;
    // KQ_BENCH_FRAMES=DIR writes a few frames as PNG files first (pictures
    // to compare before and after a change of the drawing code).
    if (const char* dir = std::getenv("KQ_BENCH_FRAMES"); dir && *dir) {
        // The top, a part of a row further, three rows of 93 points further, far down, and the
        // very end.
        const double offsets[] = {y, y + 40, y + 3 * 93, y + 5300, maxY};
        int n = 0;
        for (double at : offsets) {
            table.setContentOffset({0, at});
            window->layoutIfNeeded();
            frame.forceRender();
            std::string file = std::string(dir) + "/games_frame" + std::to_string(n++) + ".png";
            cairo_surface_write_to_png(frame.surface(), file.c_str());
        }
        // Back to the top, so that the timed scrolling starts from the same place whether or not
        // pictures were written.
        table.setContentOffset({0, y});
        window->layoutIfNeeded();
    }
    kqbench::scrollFrames(state, *window, frame, table, 93);
    state.counters["rows"] = static_cast<double>(list->dataArray.size());
    // With the days starting again after 18, this tells how the list grouped the 1000 games.
    state.counters["sections"] = static_cast<double>(list->keysArray().size());
    state.counters["cells_requested"] = static_cast<double>(table.cellRequests());
    // The loader was shared with the whole process; it is taken back so that nothing later uses
    // this benchmark's.
    URLLoader::setShared(nullptr);
}
BENCHMARK(BM_GamesListFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

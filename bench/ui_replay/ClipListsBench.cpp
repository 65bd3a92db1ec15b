// Drawing the clip lists: every iteration scrolls a list by one row and
// draws a whole frame of the window at scale 2.
// - BM_ClipListFrame: a game's clip list of 1000 clips (rows of 114 points),
//   thumbnails already in the picture cache.
// - BM_ChartFrame: a chart of 7200 entries (one a second of a 120-minute
//   game), two to a row (3600 rows of 145.5 points), pictures cached.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "api/models/KQGameClipsModel.h"
#include "api/models/Model.h"
#include "bench/support/BenchScreens.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/ImageLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Window.h"
#include "replay/KQCommonVideoChartViewController.h"
#include "replay/KQCommonVideoViewController.h"

using namespace platform;

namespace {

const char* kPictures = "http://127.0.0.1:9/static/img/";

// Cycles through three files: i = 0, 1, 2 give clip1, clip2, clip3 and i = 3 gives clip1 again. A
// long list thus needs just three pictures in the cache.
std::string picture(int i) { return std::string(kPictures) + "clip" + std::to_string(i % 3 + 1) + ".png"; }

// Serves the pictures from the source tree under the same names picture() builds; the prefix and
// numbering must match in both. A file that cannot be read becomes an empty body.
std::shared_ptr<TableURLLoader> installLoader() {
    auto loader = std::make_shared<TableURLLoader>();
    for (int n = 1; n <= 3; ++n) {
        auto bytes = readFile(std::string(KQ_SOURCE_DIR) + "/tests/service/data/static/img/clip" + std::to_string(n) +
                              ".png");
        TableURLLoader::Answer a;
        a.body = bytes.value_or("");
        loader->answer(std::string(kPictures) + "clip" + std::to_string(n) + ".png", a);
    }
    URLLoader::setShared(loader);
    return loader;
}

// Draws frames until every picture is in (the cache holds them from then on).
void loadPictures(Window& window, FrameRenderer& frame, ScrollView& list) {
    for (int i = 0; i < 3; ++i) {
        // Three stops, 0, 120 and 240 points past the top, each drawn and followed by a pause for
        // loads to progress.
        list.setContentOffset({0, list.minimumContentOffset().y + i * 120.0});
        window.layoutIfNeeded();
        frame.forceRender();
        RunLoop::main().runFor(0.2);
    }
    // Waits for loads still running, up to a limit of 5, so that fetching and decoding do not fall
    // into the measured frames.
    RunLoop::main().runUntil([] { return ImageLoader::shared().runningCount() == 0; }, 5);
}

void BM_ClipListFrame(benchmark::State& state) {
    installLoader();
    auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    auto list = KQCommonVideoViewController::initWithVideoType(0, "5011");
    kqbench::showBare(*window, *list);
    // Cleared after the list is shown, so rows the screen put in while appearing are dropped, and
    // the 1000 below are the full contents.
    list->dataArray.clear();
    for (int i = 0; i < 1000; ++i) {
        // Every fourth title is long, 250 of the 1000, so that short and long texts are both drawn
        // while scrolling.
        auto clip = KQGameClipsModel::initWithDictionary(
            {{"id", i},
             {"title", i % 4 ? "精彩集锦 " + std::to_string(i)
                             : "第四节最后两分钟的逆转：连续三次快攻得手，替补后卫命中制胜三分"},
             {"date", "2026-04-07 00:00:00"},
             {"snapshot", picture(i)},
             {"viewCount", std::to_string(i * 37)},
             {"makeType", i % 2 ? "2" : "1"},
             {"cutVideoType", "三分"},
             {"manualVideoType", "精选"}});
        list->dataArray.push_back(clip);
    }
    list->videoTableView()->reloadData();
    FrameRenderer frame(2);
    // Comes after reloadData, since the table has to know its new rows before their pictures can
    // be drawn.
    loadPictures(*window, frame, *list->videoTableView());
    kqbench::scrollFrames(state, *window, frame, *list->videoTableView(), 114);
    state.counters["rows"] = static_cast<double>(list->dataArray.size());
    state.counters["pictures_cached"] = static_cast<double>(ImageLoader::shared().memoryCount());
    // Takes the loader out of the process-wide slot; the next run installs its own.
    URLLoader::setShared(nullptr);
}
BENCHMARK(BM_ClipListFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ChartFrame(benchmark::State& state) {
    installLoader();
    auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    auto chart = KQCommonVideoChartViewController::initWithChartType(1, nullptr);
    kqbench::showBare(*window, *chart);
    chart->videoDataArray.clear();
    for (int i = 0; i < 7200; ++i) {
        // Two neighbours share a row, one of each sport. The view count falls by 4 per entry and
        // stays positive: the last, i = 7199, has 30000 - 28796 = 1204.
        chart->videoDataArray.push_back(Model::initWithDictionary({{"id", i},
                                                                   {"title", "排行视频 " + std::to_string(i + 1)},
                                                                   {"snapshot", picture(i)},
                                                                   {"sportType", i % 2 ? "football" : "basketball"},
                                                                   {"viewCount", std::to_string(30000 - i * 4)}}));
    }
    chart->tableView->reloadData();
    FrameRenderer frame(2);
    loadPictures(*window, frame, *chart->tableView);
    kqbench::scrollFrames(state, *window, frame, *chart->tableView, 145.5);
    // Entries, not table rows: 7200 here stand for 3600 rows.
    state.counters["entries"] = static_cast<double>(chart->videoDataArray.size());
    state.counters["pictures_cached"] = static_cast<double>(ImageLoader::shared().memoryCount());
    URLLoader::setShared(nullptr);
}
// The whole function is run five times, set-up included, and the summary figures are reported in
// place of the single runs.
BENCHMARK(BM_ChartFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

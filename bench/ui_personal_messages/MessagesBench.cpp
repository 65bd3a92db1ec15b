// Drawing the message list: every iteration scrolls the list of 1000
// messages by one row (100 points) and draws a whole frame of the window at
// scale 2. Bodies alternate between one line and two; the kinds' icons and
// the arrow are the bundle's pictures.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "api/models/KQMessageModel.h"
#include "bench/support/BenchScreens.h"
#include "personal/KQMyMessageViewController.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

const char* kKinds[] = {"gameStart", "videoOnShelf", "joinTeam", "applyForAddTeam", "agreeForAddTeam", "system"};

void BM_MessageListFrame(benchmark::State& state) {
    // The list's own requests find no service: the rows are put in directly.
    auto loader = std::make_shared<TableURLLoader>();
    URLLoader::setShared(loader);
    auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    auto list = KQMyMessageViewController::init();
    kqbench::showBare(*window, *list);
    list->dataArray.clear();
    for (int i = 0; i < 1000; ++i) {
        const std::string body = i % 3 ? "雷霆 vs 猛龙 正在直播 " + std::to_string(i)
                                       : "第" + std::to_string(i) +
                                             "轮比赛时间有调整，请留意新的开赛时间，比赛场地改到西湖体育馆二号场";
        list->dataArray.push_back(KQMessageModel::initWithDictionary(
            {{"id", 5000 - i},
             {"body", body},
             {"sendTime", i % 2 ? "2026-04-07 14:05:00" : "2025-12-31 09:00:00.5"},
             {"extras", {{"bizId", kKinds[i % 6]}, {"gameId", "5013"}, {"teamId", "201"}}}}));
    }
    list->messageTableView()->reloadData();
    auto& table = *list->messageTableView();
    FrameRenderer frame(2);
    window->layoutIfNeeded();
    frame.forceRender();
    kqbench::scrollFrames(state, *window, frame, table, 100);
    state.counters["rows"] = static_cast<double>(list->dataArray.size());
    // Rows on screen in the last frame drawn (6 or 7 of 100 points).
    state.counters["rows_drawn"] = static_cast<double>(table.visibleCells().size());
    URLLoader::setShared(nullptr);
}
BENCHMARK(BM_MessageListFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// The game detail's drawing costs, in CPU time:
// - BM_DetailFirstFrame: from the game answer's text to the first whole
//   frame: the answer read, the records built, the screen loaded with its
//   header and tab row laid out, and the window drawn at scale 2.
// - BM_IntroduceFrame: one whole frame of the introduction page, scrolled by
//   a few points each time.
// - BM_HeaderCollapseDragFrame: one step of a drag over the statistics page,
//   the header following it, and the whole frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <algorithm>
#include <ctime>
#include <time.h>

#include "api/models/KQCompetitionModel.h"
#include "bench/support/BenchScreens.h"
#include "foundation/KQUtility.h"
#include "game_events/KQGameEventsScreens.h"
#include "shell/KQShellScreens.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/net/TableURLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// A game answer as the service sends it: a finished basketball game with
// venue, league, replay and a long description.
std::string answerText() {
    Json team = {{"teamId", "201"},
                 {"teamName", "星光雷霆篮球队"},
                 {"teamNameBrief", "雷霆"},
                 {"logoUrl", ""},
                 {"playerCount", 8}};
    Json guest = team;
    guest["teamId"] = "202";
    guest["teamName"] = "西湖飓风篮球队";
    guest["teamNameBrief"] = "飓风";
    Json g = {{"gameId", "5001"},
              {"gameMixStatus", "21"},
              {"sportType", "basketball"},
              {"startTime", "2026-12-10 19:00:00"},
              {"teamAScore", 78},
              {"teamBScore", "72"},
              {"homeTeam", team},
              {"guestTeam", guest},
              {"gameModel", "0"},
              {"hasVideo", "1"},
              {"commentCount", 3},
              {"remark",
               "星光篮球馆12-10的联赛，欢迎到场观战。两队上一次交手战成平局，本场双方都派出了最强阵容。"
               "场馆提供免费停车和淋浴间，比赛全程高清直播，赛后可以回看全场录像和精彩集锦。"},
              {"stadiumInfo",
               {{"stadiumId", "101"},
                {"stadiumName", "星光篮球馆"},
                {"address", "杭州市西湖区文三路 88 号"},
                {"receiverPhone", "0571-8888101"},
                {"images", ""},
                {"businessList", {{{"businessType", "直播"}, {"isReady", 1}}}}}},
              {"league",
               {{"leagueId", "301"},
                {"leagueName", "杭州城市篮球联赛"},
                {"gameType", "常规赛"},
                {"startDate", "2026-11-01 00:00:00"},
                {"endDate", "2027-01-31 00:00:00"},
                {"gamesGoingCount", 1},
                {"logoUrl", ""}}},
              {"playbackVideo", {{"id", 50010}, {"title", "全场回放"}}}};
    return Json{{"code", "0"}, {"message", "成功"}, {"data", {{"game", g}}}}.dump();
}

struct Setup {
    kqbench::TableService service;
    std::shared_ptr<TableURLLoader> loader = service.loader;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    Setup() {
        Reachability::forceStatus(1);  // no visit upload
        window->makeKeyAndVisible();
    }
    ~Setup() {
        window.reset();
        Reachability::forceStatus(std::nullopt);
    }
};

void BM_DetailFirstFrame(benchmark::State& state) {
    Setup setup;
    const std::string body = answerText();
    FrameRenderer frame(2);
    for (auto _ : state) {
        state.PauseTiming();
        setup.loader->answerJson(std::string(kqbench::kApiBase) + "QueryGameData/getGame", body);
        auto record = KQCompetitionModel::initWithDictionary(Json{{"gameId", "5001"}, {"gameMixStatus", "21"}});
        auto screen = KQCompetitionDetailViewController::initWithCompetitionModel(record, false);
        screen->canShowNoNetAlert = false;  // mobile data: the alert is not what this measures
        state.ResumeTiming();
        setup.window->setRootViewController(screen);
        RunLoop::main().runUntil([&] { return screen->isGetGameFinished(); }, 5);
        AnimationClock::finishAll();
        setup.window->layoutIfNeeded();
        frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
        state.PauseTiming();
        setup.window->setRootViewController(nullptr);
        RunLoop::main().runOnce();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DetailFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_IntroduceFrame(benchmark::State& state) {
    Setup setup;
    auto game = KQCompetitionModel::initWithDictionary((*jsonParse(answerText()))["data"]["game"]);
    auto page = KQCompetitionIntroduceViewController::initWithCompetitionModel(game, 44);
    setup.window->addSubview(page->view());
    setup.window->layoutIfNeeded();
    FrameRenderer frame(2);
    frame.forceRender();
    kqbench::scrollFrames(state, *setup.window, frame, *page->myScrollView, 7);
}
BENCHMARK(BM_IntroduceFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The main thread's CPU time in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One step of a finger dragging the statistics page of a finished
// basketball game: the page's list moved by 3 points (up, then back down
// over the header's whole travel), its report collapsing the header, and
// the whole frame drawn. Counters: the slowest step's CPU time ("max_ms"),
// the first step's ("first_ms"), the steps over 8 ms ("over_8ms").
void BM_HeaderCollapseDragFrame(benchmark::State& state) {
    Setup setup;
    game_events::registerScreens();
    setup.loader->answerJson(std::string(kqbench::kApiBase) + "QueryGameData/getGame", answerText());
    auto record = KQCompetitionModel::initWithDictionary(Json{{"gameId", "5001"}, {"gameMixStatus", "21"}});
    auto screen = KQCompetitionDetailViewController::initWithCompetitionModel(record, false);
    screen->canShowNoNetAlert = false;  // mobile data: the alert is not what this measures
    setup.window->setRootViewController(screen);
    RunLoop::main().runUntil([&] { return screen->isGetGameFinished(); }, 5);
    screen->JHeaderMenuSelectedAtIndex(2);  // the statistics page
    AnimationClock::finishAll();
    // The page shown for a second before the finger comes down, as a person
    // looks at it first: the screen loads the score font's collapse sizes
    // while it is idle.
    RunLoop::main().runFor(1.0);
    auto list = screen->tabs().lastScrollView();
    if (!list) {
        state.SkipWithError("no statistics list");
        return;
    }
    FrameRenderer frame(2);
    setup.window->layoutIfNeeded();
    frame.forceRender();
    const double full = -(KQUtility::bgTopWHRatio() + 44), small = -(64 + 44) + 30;
    double y = full, step = 3, worst = 0, first = -1;
    int over = 0;
    for (auto _ : state) {
        const double start = threadCpuMs();
        y += step;
        if (y > small || y < full) {
            step = -step;
            y += 2 * step;
        }
        list->setContentOffset({0, y});
        setup.window->layoutIfNeeded();
        frame.forceRender();
        benchmark::DoNotOptimize(frame.surface());
        const double took = threadCpuMs() - start;
        if (first < 0) first = took;
        worst = std::max(worst, took);
        if (took > 8) ++over;
    }
    state.counters["max_ms"] = worst;
    state.counters["over_8ms"] = over;
    state.counters["first_ms"] = first;
    state.counters["small"] = screen->header().isHeaderSmall() ? 1 : 0;
    setup.window->setRootViewController(nullptr);
    KQShellScreens::reset();
}
BENCHMARK(BM_HeaderCollapseDragFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

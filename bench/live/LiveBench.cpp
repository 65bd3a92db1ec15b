// The overlays of the live picture: filling a head-to-head panel with two
// full squads and drawing the frame, and the frames in which an event card
// or a caption appears and leaves. Times are CPU times of this thread.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQBasketballStatisticsModel.h"
#include "api/models/KQFootballStaticsModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/Model.h"
#include "live/KQPasterView.h"
#include "live/KQPlayersBasketballDataNormalView.h"
#include "live/KQPlayersFootballDataNormalView.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Feeds made-up games, events and players to the live views and measures what laying out and
// drawing them costs. A Stage holds the window and the renderer, and each benchmark builds its own
// before it makes any view. The two panel benchmarks keep one panel on screen, refill it from two
// prepared data sets in turn and leave the timing to the library. The card and caption benchmarks
// share one routine, which also times its own frames and reports the slowest.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds both become milliseconds: 2 s and 500000 ns give 2000.5.
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::shared_ptr<Model> game() {
    auto m = std::make_shared<Model>();
    m->setHomeTeamName("猛龙篮球俱乐部");
    m->setGuestTeamName("飞鹰队");
    m->setLeagueName("城市篮球联赛");
    // The basketball benchmark gives this same id to half of its players, which makes them the
    // home side.
    m->setHomeTeamId("11");
    return m;
}

std::shared_ptr<KQGameEventDescripsModel> event(const std::string& text = "") {
    auto e = std::make_shared<KQGameEventDescripsModel>();
    e->setTeamAScore("58");
    e->setTeamBScore("61");
    e->setCompetitionNode("B4");
    e->setEventDescription(text);
    return e;
}

// The screen size goes into the shared settings, so each new Stage overwrites the size left by the
// one before. The sizes are set before the window is made, and one frame is drawn in the
// constructor so that the first full drawing stays out of the measured frames.
struct Stage {
    std::shared_ptr<Window> window;
    std::unique_ptr<FrameRenderer> frame;
    Stage(double w, double h) {
        Settings::shared().set("screen.width", w);
        Settings::shared().set("screen.height", h);
        window = std::make_shared<Window>(Rect(0, 0, w, h));
        window->setBackgroundColor(Color::black());
        window->makeKeyAndVisible();
        frame = std::make_unique<FrameRenderer>(2);
        frame->forceRender();
    }
    // One frame: layout and drawing; its CPU time in ms.
    double draw() {
        const double t0 = threadCpuMs();
        window->layoutIfNeeded();
        frame->forceRender();
        return threadCpuMs() - t0;
    }
};

void BM_BasketballPanelUpdateAndRedraw(benchmark::State& state) {
    Stage stage(667, 375);
    auto panel = KQPlayersBasketballDataNormalView::loadFromLayout();
    // Half of 667 x 375, the middle of the window.
    panel->setCenter(Point(333.5, 187.5));
    stage.window->addSubview(panel);
    panel->updateHeader(event(), game());
    // Two versions of the same 30 players, differing in number and score: player 4 has number 4
    // and 8 points in the first, 5 and 9 in the second.
    std::vector<std::shared_ptr<KQBasketballStatisticsModel>> lists[2];
    for (int v = 0; v < 2; ++v) {
        for (int i = 0; i < 30; ++i) {
            auto p = std::make_shared<KQBasketballStatisticsModel>();
            // Odd players get the home id and even ones the other, 15 a side.
            p->setTeamId(i % 2 ? "11" : "22");
            p->setPlayerNumber(std::to_string(i + v));
            p->setPlayerName("球员" + std::to_string(i));
            p->setScore(std::to_string(i * 2 + v));
            p->setAssist("3");
            p->setBackboard("7");
            lists[v].push_back(p);
        }
    }
    int v = 0;
    for (auto _ : state) {
        // The index flips before use, so the first pass takes lists[1] and each pass brings other
        // figures than the last. The game is built anew here, inside the timed loop.
        panel->updateInterfaceWithDataArray(lists[v ^= 1], game());
        stage.window->layoutIfNeeded();
        stage.frame->forceRender();
        benchmark::DoNotOptimize(stage.frame->surface());
    }
}
BENCHMARK(BM_BasketballPanelUpdateAndRedraw)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_FootballPanelUpdateAndRedraw(benchmark::State& state) {
    Stage stage(667, 375);
    auto panel = KQPlayersFootballDataNormalView::loadFromLayout();
    panel->setCenter(Point(333.5, 187.5));
    stage.window->addSubview(panel);
    panel->updateHeader(event(), game());
    // Indexed by version, then side; shirt numbers run 1 to 15 in version 0 and 2 to 16 in version
    // 1.
    std::vector<std::shared_ptr<KQPlayerModel>> squads[2][2];
    std::vector<std::shared_ptr<KQFootballStaticsModel>> stats[2];
    for (int v = 0; v < 2; ++v) {
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 15; ++i) {
                auto p = std::make_shared<KQPlayerModel>();
                p->setPlayerNumber(std::to_string(i + v + 1));
                p->setPlayerName("球员" + std::to_string(side) + std::to_string(i));
                squads[v][side].push_back(p);
            }
        }
        for (const char* name : {"射门", "射正", "角球", "犯规", "黄牌", "越位"}) {
            auto s = std::make_shared<KQFootballStaticsModel>();
            s->setEventName(name);
            s->setTeamAEventsCount(std::to_string(v + 2));
            s->setTeamBEventsCount("1");
            stats[v].push_back(s);
        }
    }
    int v = 0;
    for (auto _ : state) {
        v ^= 1;
        // Both squads and the statistics must come from the same version.
        panel->updateInterfaceWithTeamAPlayersArray(squads[v][0], squads[v][1], stats[v], nullptr);
        stage.window->layoutIfNeeded();
        stage.frame->forceRender();
        benchmark::DoNotOptimize(stage.frame->surface());
    }
}
BENCHMARK(BM_FootballPanelUpdateAndRedraw)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Each iteration: the frame in which the overlay appears (made, added, drawn)
// and the frame in which it leaves (its removal request runs, drawn again).
// Counter max_frame_ms: the slowest single frame of the run.
void overlayFrames(benchmark::State& state, bool caption) {
    // The removal requests run on the virtual clock, without waiting.
    VirtualClock::install();
    // Made after the virtual clock is installed, as are the overlays, whose removal has to fall
    // due on that clock.
    Stage stage(375, 667);
    auto video = std::make_shared<View>(Rect(0, 0, 375, 210));
    video->setBackgroundColor(Color::rgb(40, 70, 40));
    stage.window->addSubview(video);
    // Starts afresh in each repetition, so the reported aggregates are taken over three maxima.
    double worst = 0;
    for (auto _ : state) {
        double t0 = threadCpuMs();
        auto overlay = caption ? KQPasterView::initWithBottomEventModel(event("7号 李雷 三分命中"), video->bounds(),
                                                                        nullptr, "halfScreen")
                               : KQPasterView::initWithHalfscreenTeamEvent(event(), game());
        video->addSubview(overlay);
        // Drops the benchmark's own reference, so that nothing here keeps the overlay alive once
        // it has been removed.
        overlay.reset();
        double appear = threadCpuMs() - t0 + stage.draw();
        t0 = threadCpuMs();
        // Moves the clock by the full showing time, so the removal falls due within this iteration
        // and the next one does not pile a second overlay on the first.
        RunLoop::main().advance(KQPasterView::kShowSeconds);
        double leave = threadCpuMs() - t0 + stage.draw();
        worst = std::max({worst, appear, leave});
    }
    state.counters["max_frame_ms"] = worst;
    VirtualClock::uninstall();
}

void BM_CardAppearAndLeave(benchmark::State& state) { overlayFrames(state, false); }
void BM_CaptionAppearAndLeave(benchmark::State& state) { overlayFrames(state, true); }
BENCHMARK(BM_CardAppearAndLeave)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CaptionAppearAndLeave)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

// Supplies main(), which runs the benchmarks registered above; --benchmark_filter picks some of
// them by name.
BENCHMARK_MAIN();

// The live player's synchronisation: over a simulated live stream (its
// picture time runs with the clock, some seconds behind it) with an event
// every 3 s fed ahead of time, how long after the displayed picture reaches
// an event's second (the picture time less NormalDelayTime, 1 s) the event's
// caption appears. Ten runs of 60 events, each with another latency (4.00 s
// to 4.90 s), so that the 1 s refresh meets the picture's seconds at ten
// phases. Virtual clock, stepped one frame (40 ms) at a time; the delays are
// in virtual time, so they do not depend on the machine's load.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLivePolling.h"
#include "live/KQMovieViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kFrame = 0.04;
constexpr int kEvents = 60;
constexpr double kEvery = 3;

class SimulatedStreamPlayer : public KQMovieViewController {
public:
    double latency = 4;  // the picture behind the clock
    std::optional<std::string> currentMediaAbsoluteTime() override {
        const double picture = wallNow() - latency;
        const time_t whole = static_cast<time_t>(std::floor(picture));
        tm local{};
        localtime_r(&whole, &local);
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d%02d%03d", local.tm_hour, local.tm_min, local.tm_sec,
                      static_cast<int>((picture - std::floor(picture)) * 1000));
        return std::string(text);
    }
};

// One run of kEvents events with the picture `latency` behind the clock:
// each caption's delay (ms) is added to `delays`; `early` counts captions
// that came before the picture reached their event.
void runOnce(double latency, std::vector<double>& delays, int& early) {
    VirtualClock::install(1781332200.0);  // 2026-06-13 14:30:00 in Asia/Shanghai
    Reachability::forceStatus(0);         // no engine: the picture time is simulated
    Settings::shared().set("screen.width", 375);
    Settings::shared().set("screen.height", 667);
    auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    auto m = std::make_shared<Model>();
    m->setID("1");
    m->setSportType("football");
    m->setUseCloudPatch("0");
    m->setHomeTeamName("雷霆");
    m->setGuestTeamName("猛龙");
    auto player = std::make_shared<SimulatedStreamPlayer>();
    player->latency = latency;
    player->initCompetitionVideo(m, nullptr, nullptr);
    window->addSubview(player->view());
    player->presentFinished(false);
    player->resizeFrame(Rect(0, 0, 375, 210), false);

    // Events at whole seconds, every 3 s from 20 s on.
    const double start = std::floor(wallNow());
    std::map<KQGameEventDescripsModel*, double> second;
    KQLivePlayer::Events future;
    for (int k = kEvents - 1; k >= 0; --k) {
        auto e = std::make_shared<KQGameEventDescripsModel>();
        e->setEventId("53");
        const double at = start + 20 + kEvery * k;
        e->setEventAbsoluteTime(KQUtility::stringFromDate(at, "yyyy-MM-dd HH:mm:ss").value_or(""));
        e->setEventDescription("goal " + std::to_string(k));
        e->setTeamAScore(std::to_string(k));
        e->setTeamBScore("0");
        second[e.get()] = at;
        future.push_back(e);
    }
    player->appEventDescripsAvaiableIncreaseArray({}, future, {});

    // An event's caption shows on the tick that takes it as the last shown.
    KQLivePlayer::Event lastShown;
    const double end = start + 20 + kEvery * kEvents + 5 + latency;
    while (wallNow() < end) {
        RunLoop::main().advance(kFrame);
        const auto shown = player->polling().lastAvaiableEventDescripsModel;
        if (shown == lastShown) continue;
        lastShown = shown;
        if (!shown || !second.count(shown.get())) continue;
        // The picture reaches the event's second (as shown, NormalDelayTime
        // after the picture) when the clock less the latency is 1 s past it.
        const double reach = second[shown.get()] + 1 + latency;
        const double delay = wallNow() - reach;
        if (delay < -1e-9) ++early;
        delays.push_back(delay * 1000);
    }
    player->releaseResource();
    window.reset();
    RunLoop::main().reset();
    Reachability::forceStatus(std::nullopt);
    VirtualClock::uninstall();
}

void BM_EventOverlayDelay(benchmark::State& state) {
    std::vector<double> delays;
    int early = 0;
    for (auto _ : state) {
        for (int run = 0; run < 10; ++run) runOnce(4 + 0.1 * run, delays, early);
    }
    std::sort(delays.begin(), delays.end());
    state.counters["events_shown"] = static_cast<double>(delays.size());
    state.counters["early"] = early;
    state.counters["median_delay_ms"] = delays.empty() ? -1 : delays[delays.size() / 2];
    state.counters["worst_delay_ms"] = delays.empty() ? -1 : delays.back();
}
BENCHMARK(BM_EventOverlayDelay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

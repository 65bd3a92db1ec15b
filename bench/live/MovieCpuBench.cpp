// What the live screen costs beyond its player: the process's CPU time over
// 15 s of the local service's live stream (real clock, after 3 s of start;
// the window drawn at scale 2 whenever it changed, as the desktop host does),
// in three set-ups: the streaming engine alone in a 375 x 210 view
// ("player"); the live player (its engine, 1 s refresh, score strip, caption
// and team card as events come due) in the half-screen area ("movie"); the
// same with the discussion page polling the service under it ("screen").
// Each set-up runs twice, alternating, and keeps its lower figure. The
// in-process service's own work counts in every set-up alike.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQHotLineViewController.h"
#include "live/KQMovieViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/CurlURLLoader.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "playback/VNRecordStreamingEngine.h"
#include "tests/service/LocalService.h"

using namespace platform;

namespace {

constexpr double kSeconds = 15;
constexpr double kStart = 3;

double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Runs the loop for `seconds`, drawing the window whenever it changed; the
// process's CPU time spent.
double playFor(double seconds, FrameRenderer& frame) {
    RunLoop::main().runFor(kStart);  // the stream starts
    const double t0 = processCpuMs();
    const double end = monotonicNow() + seconds;
    while (monotonicNow() < end) {
        RunLoop::main().runFor(0.04);
        frame.renderIfNeeded();
    }
    return processCpuMs() - t0;
}

std::shared_ptr<KQGameEventDescripsModel> movieEvent(const std::string& id, double second, const std::string& text) {
    auto e = std::make_shared<KQGameEventDescripsModel>();
    e->setEventId(id);
    e->setEventAbsoluteTime(KQUtility::stringFromDate(second, "yyyy-MM-dd HH:mm:ss").value_or(""));
    e->setEventDescription(text);
    e->setTeamAScore("1");
    e->setTeamBScore("0");
    e->setCompetitionNode("FF");
    return e;
}

double playAlone(const std::string& live) {
    auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    FrameRenderer frame(2);
    auto host = std::make_shared<View>(Rect(0, 0, 375, 210));
    window->addSubview(host);
    auto engine = VNRecordStreamingEngine::initWithLiveStreamingUrl(live, host, {}, "超清", "5013");
    const double cpu = playFor(kSeconds, frame);
    engine->releaseResource();
    return cpu;
}

double playScreen(const std::string& live, bool withDiscussion) {
    auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    FrameRenderer frame(2);
    std::shared_ptr<KQHotLineViewController> hotLine;
    if (withDiscussion) {
        auto game = std::make_shared<KQCompetitionModel>();
        game->setGameId("5013");
        game->setGameMixStatus("13");
        game->setSportType("football");
        game->setHomeTeam(std::make_shared<KQTeamProfileModel>());
        game->setGuestTeam(std::make_shared<KQTeamProfileModel>());
        hotLine = KQHotLineViewController::initWithCompetitionModel(game);
        hotLine->view()->setFrame(Rect(0, 0, 375, 667));
        root->view()->addSubview(hotLine->view());
    }
    auto record = std::make_shared<Model>();
    record->setID("5013");
    record->setSportType("football");
    record->setUseCloudPatch("0");
    record->setHomeTeamName("雷霆");
    record->setGuestTeamName("猛龙");
    record->setLivePullUrlHi(live);
    auto movie = KQMovieViewController::initCompetitionVideoWithModel(record, nullptr, nullptr);
    movie->setShouldAutoReleaseResource(false);
    root->view()->addSubview(movie->view());
    movie->viewWillAppear(true);
    movie->viewDidAppear(true);
    movie->presentFinished(false);
    movie->resizeFrame(Rect(0, 0, 375, 210), false);
    // Events every 2 s over the run, due as the picture reaches them: a
    // caption, a strip score, a team card.
    const double now = wallNow();
    KQLivePlayer::Events future;
    for (int k = 12; k >= 1; --k)
        future.push_back(movieEvent(k % 4 == 0 ? "24" : "53", now - 8 + 2 * k, "进球 " + std::to_string(k)));
    const auto kickOff = movieEvent("23", now - 60, "上半场开始");
    movie->appEventDescripsAvaiableIncreaseArray({kickOff}, future, {kickOff});
    movie->showLiveScorePanel(kickOff);
    const double cpu = playFor(kSeconds, frame);
    movie->liveStreamingEventDescripsEnd();
    movie->releaseResource();
    if (hotLine) hotLine->stopHotLineTimer();
    return cpu;
}

void BM_LiveScreenCpu(benchmark::State& state) {
    kqservice::LocalService service;
    if (!service.start()) {
        state.SkipWithError("the local service did not start");
        return;
    }
    Settings::shared().set("api.base", service.baseUrl());
    Settings::shared().set("screen.width", 375);
    Settings::shared().set("screen.height", 667);
    URLLoader::setShared(std::make_shared<CurlURLLoader>());
    Reachability::forceStatus(2);
    const std::string live = service.host() + "/static/live/index.m3u8";
    double player = 1e18, movie = 1e18, screen = 1e18;
    for (auto _ : state) {
        for (int round = 0; round < 2; ++round) {
            player = std::min(player, playAlone(live));
            movie = std::min(movie, playScreen(live, false));
            screen = std::min(screen, playScreen(live, true));
        }
    }
    state.counters["cpu_player_ms"] = player;
    state.counters["cpu_movie_ms"] = movie;
    state.counters["cpu_screen_ms"] = screen;
    state.counters["movie_ratio"] = movie / player;
    state.counters["screen_ratio"] = screen / player;
    Reachability::forceStatus(std::nullopt);
    URLLoader::setShared(nullptr);
    service.stop();
}
BENCHMARK(BM_LiveScreenCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

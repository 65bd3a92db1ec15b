// Plays live cameras or one stream through the playback classes into a
// landscape screen drawn the way the window draws it, and reports what it
// cost.
//   playback_bench MODE URL SECONDS
// MODE: "player" (the player class alone), "single" (the single-stream
// engine, live), "cameras:N" (the multi-camera engine with N cameras of the
// same address, one page each), all in a 667 x 375 landscape screen;
// "player:header" (the player class alone in the game detail's header area,
// 375 x 211, of a 375 x 667 portrait screen) and "detail" (the game detail
// screen of the local service's live football game 5012, opened on Wi-Fi in
// the same portrait screen: the header's live player plays the stream at
// once, the event poller runs; URL is then the service's live stream, whose
// host also answers the screen's requests). Every mode plays with the
// caching the single-stream engine sets (cache type 5000).
// Prints one line of "key value" pairs:
//   open_ms       from the opening call to the first picture delivered, per
//                 stream (cameras: one value each, comma separated)
//   call_ms       time spent in the opening call itself (the player made,
//                 started and put in its view; for the engines, with their
//                 loading views and listener calls)
//   call_cpu_ms   the main thread's CPU time in the opening call (what the
//                 call costs, whatever the machine's load)
//   main_cpu_to_first_ms  the main thread's CPU time from the opening to
//                 the last stream's first picture
//   cpu_s         user + system CPU seconds of the process from the opening
//                 call to the end
//   rss_base_mb   resident memory before opening (the program and its
//                 libraries)
//   rss_peak_mb   peak resident memory of the process
//   frames        pictures delivered, per stream
//   redraws       frames of the screen drawn
//   partial       of them, those that drew only part of the screen (a new
//                 picture's area), not the whole of it
// KQ_BENCH_TIMELINE=1 adds the pictures delivered so far, every second, on
// standard error.

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "api/models/KQCameraModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQGameDetailScreens.h"
#include "game_events/KQGameEventsScreens.h"
#include "live/KQLiveScreens.h"
#include "platform/core/Settings.h"
#include "platform/net/CurlURLLoader.h"
#include "platform/net/Reachability.h"
#include "platform/net/URLLoader.h"
#include "replay/KQReplayScreens.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/KelvoMediaPlayerView.h"
#include "playback/VNLiveStreamingEngine.h"
#include "playback/VNRecordStreamingEngine.h"

using namespace platform;

namespace {

double cpuSeconds(int who = RUSAGE_SELF) {
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// The first media player view in the tree under `v`.
std::shared_ptr<KelvoMediaPlayerView> findPlayerView(const std::shared_ptr<View>& v) {
    if (auto p = std::dynamic_pointer_cast<KelvoMediaPlayerView>(v)) return p;
    for (auto& s : v->subviews())
        if (auto p = findPlayerView(s)) return p;
    return nullptr;
}

double currentMb() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return double(resident) * 4096.0 / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: playback_bench player|player:header|detail|single|cameras:N URL SECONDS\n");
        return 2;
    }
    std::string mode = argv[1], url = argv[2];
    double seconds = std::atof(argv[3]);
    RunLoop::main().bindToCurrentThread();
    // "detail:full": the same, with the whole screen drawn again for every
    // change, as the window drew it before it drew only a new picture's area.
    const bool fullRedraws = mode == "detail:full";
    if (fullRedraws) mode = "detail";
    const bool portrait = mode == "player:header" || mode == "detail";
    if (mode == "detail") {
        // The service of the stream's host, Wi-Fi, and the screens the game
        // detail opens through its slots (run_bench.py gives every run a
        // fresh data folder, where the screen writes its visit record).
        Settings::shared().set("api.base", url.substr(0, url.find("/static/")) + "/api/");
        URLLoader::setShared(std::make_shared<CurlURLLoader>());
        Reachability::forceStatus(Reachability::ReachableViaWiFi);
        game_detail::registerScreens();
        game_events::registerScreens();
        live::registerScreens();
        replay::registerScreens();
    }
    auto window = std::make_shared<Window>();
    window->setRootViewController(std::make_shared<ViewController>());
    window->makeKeyAndVisible();
    if (!portrait) Application::shared().setDeviceOrientation(DeviceOrientationLandscapeLeft);
    Rect screen = Application::shared().screenBounds();
    auto root = window->rootViewController()->view();
    FrameRenderer renderer(Device::screenScale());
    // The program has drawn text (its fonts are set up) and read its stored
    // defaults at start-up, long before a stream opens (run_bench.py gives
    // every run a fresh data folder).
    auto text = std::make_shared<Label>(Rect{0, 0, 200, 30});
    text->setText("比赛 1080P");
    root->addSubview(text);
    renderer.renderIfNeeded();
    text->removeFromSuperview();
    renderer.renderIfNeeded();
    UserDefaults::standard().keys();
    KelvoMediaPlayer::setCacheType(5000);
    // KQ_BENCH_WARM=1: the loading animation's pictures are decoded before
    // the opening (as after an earlier player in the same run).
    if (const char* warm = std::getenv("KQ_BENCH_WARM"); warm && *warm == '1') {
        KQUtility::getBasketballViewAnimationImageArray();
        KQUtility::getAnimationImageArray();
    }
    double rssBase = currentMb();

    std::vector<std::shared_ptr<KelvoMediaPlayerView>> views;
    std::shared_ptr<KelvoMediaPlayer> player;
    std::shared_ptr<VNRecordStreamingEngine> single;
    std::shared_ptr<VNLiveStreamingEngine> cameras;
    std::shared_ptr<KQCompetitionDetailViewController> detail;
    double cpu0 = cpuSeconds();
    double mainCpu0 = cpuSeconds(RUSAGE_THREAD);
    double t0 = monotonicNow();
    if (mode == "player") {
        player = KelvoMediaPlayer::initWithContentURL(url);
        player->view()->setFrame(screen);
        player->prepareToPlay();
        root->addSubview(player->view());
        views.push_back(player->view());
    } else if (mode == "player:header") {
        player = KelvoMediaPlayer::initWithContentURL(url);
        player->view()->setFrame(Rect(0, 0, screen.width(), KQUtility::bgTopWHRatio()));
        player->prepareToPlay();
        root->addSubview(player->view());
        views.push_back(player->view());
    } else if (mode == "detail") {
        detail = KQCompetitionDetailViewController::initWithGameId("5012");
        window->setRootViewController(detail);
        views.push_back(nullptr);  // the header's player, once the game's answer has built it
    } else if (mode == "single") {
        auto host = std::make_shared<View>(screen);
        root->addSubview(host);
        single = VNRecordStreamingEngine::initWithLiveStreamingUrl(url, host, {}, "高清", "bench");
        views.push_back(single->moviePlayer()->view());
    } else if (mode.rfind("cameras:", 0) == 0) {
        int n = std::atoi(mode.c_str() + 8);
        auto pages = std::make_shared<ScrollView>(screen);
        pages->setContentSize({screen.width() * n, screen.height()});
        pages->pagingEnabled = true;
        root->addSubview(pages);
        VNLiveStreamingEngine::Cameras list;
        for (int i = 0; i < n; ++i) list.push_back(KQCameraModel::initWithDictionary(Json{{"livePath", url}}));
        cameras = VNLiveStreamingEngine::initWithLiveStreamingData(list, pages, 0, false, {});
        for (auto& [i, p] : cameras->mediaPlayerDic()) views.push_back(p->view());
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }

    double callMs = (monotonicNow() - t0) * 1000.0;
    double callCpuMs = (cpuSeconds(RUSAGE_THREAD) - mainCpu0) * 1000.0;
    double mainCpuToFirstMs = -1;
    std::vector<double> firstMs(views.size(), -1);
    uint64_t redraws = 0, partial = 0, drawnGeneration = 0;
    const Rect wholeScreen(0, 0, renderer.pixelWidth(), renderer.pixelHeight());
    bool wasAnimating = false;
    double end = t0 + seconds;
    // KQ_BENCH_TIMELINE=1: the pictures delivered so far, every second, on
    // standard error (where the engine's messages go too).
    const char* timelineSetting = std::getenv("KQ_BENCH_TIMELINE");
    bool timeline = timelineSetting && *timelineSetting == '1';
    double nextLine = t0 + 1;
    while (monotonicNow() < end) {
        RunLoop::main().runOnce(0.02);
        if (!fullRedraws) {
            if (renderer.renderIfNeeded()) {
                ++redraws;
                if (renderer.lastDrawnPixels() != wholeScreen) ++partial;
            }
        } else if (const bool anim = AnimationClock::hasRunningAnimations();
                   drawnGeneration != renderGeneration() || anim || wasAnimating) {
            wasAnimating = anim;
            renderer.forceRender();
            drawnGeneration = renderGeneration();
            ++redraws;
        }
        if (detail && !views[0]) views[0] = findPlayerView(detail->view());
        for (size_t i = 0; i < views.size(); ++i)
            if (firstMs[i] < 0 && views[i] && views[i]->frameCount() > 0) firstMs[i] = (monotonicNow() - t0) * 1000.0;
        if (mainCpuToFirstMs < 0 && std::all_of(firstMs.begin(), firstMs.end(), [](double v) { return v >= 0; }))
            mainCpuToFirstMs = (cpuSeconds(RUSAGE_THREAD) - mainCpu0) * 1000.0;
        if (timeline && monotonicNow() >= nextLine) {
            std::fprintf(stderr, "t %.1f frames", monotonicNow() - t0);
            for (size_t i = 0; i < views.size(); ++i)
                std::fprintf(stderr, "%s%llu", i ? "," : " ",
                             static_cast<unsigned long long>(views[i] ? views[i]->frameCount() : 0));
            std::fprintf(stderr, "\n");
            nextLine += 1;
        }
    }
    double cpu = cpuSeconds() - cpu0;
    std::ostringstream open, frames;
    for (size_t i = 0; i < views.size(); ++i) {
        open << (i ? "," : "") << static_cast<long>(firstMs[i]);
        frames << (i ? "," : "") << (views[i] ? views[i]->frameCount() : 0);
    }
    std::printf(
        "mode %s call_ms %.3f call_cpu_ms %.3f main_cpu_to_first_ms %.1f open_ms %s cpu_s %.3f rss_base_mb %.1f "
        "rss_peak_mb %.1f frames %s redraws %llu partial %llu\n",
        fullRedraws ? "detail:full" : mode.c_str(), callMs, callCpuMs, mainCpuToFirstMs, open.str().c_str(), cpu,
        rssBase, peakMb(), frames.str().c_str(), static_cast<unsigned long long>(redraws),
        static_cast<unsigned long long>(partial));
    std::fflush(stdout);
    std::_Exit(0);
}

// Plays live cameras or one stream through the playback classes into a
// landscape screen drawn the way the window draws it, and reports what it
// cost.
//   playback_bench MODE URL SECONDS
// MODE: "player" (the player class alone), "single" (the single-stream
// engine, live), "cameras:N" (the multi-camera engine with N cameras of the
// same address, one page each). Every mode plays with the caching the
// single-stream engine sets (cache type 5000).
// Prints one line of "key value" pairs:
//   open_ms       from the opening call to the first picture delivered, per
//                 stream (cameras: one value each, comma separated)
//   call_ms       time spent in the opening call itself (the player made,
//                 started and put in its view; for the engines, with their
//                 loading views and listener calls)
//   cpu_s         user + system CPU seconds of the process from the opening
//                 call to the end
//   rss_base_mb   resident memory before opening (the program and its
//                 libraries)
//   rss_peak_mb   peak resident memory of the process
//   frames        pictures delivered, per stream
// KQ_BENCH_TIMELINE=1 adds the pictures delivered so far, every second, on
// standard error.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/KelvoMediaPlayerView.h"
#include "playback/VNLiveStreamingEngine.h"
#include "playback/VNRecordStreamingEngine.h"

using namespace platform;

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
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
        std::fprintf(stderr, "usage: playback_bench player|single|cameras:N URL SECONDS\n");
        return 2;
    }
    std::string mode = argv[1], url = argv[2];
    double seconds = std::atof(argv[3]);
    RunLoop::main().bindToCurrentThread();
    auto window = std::make_shared<Window>();
    window->setRootViewController(std::make_shared<ViewController>());
    window->makeKeyAndVisible();
    Application::shared().setDeviceOrientation(DeviceOrientationLandscapeLeft);
    Rect screen = Application::shared().screenBounds();
    auto root = window->rootViewController()->view();
    FrameRenderer renderer(Device::screenScale());
    renderer.renderIfNeeded();
    KelvoMediaPlayer::setCacheType(5000);
    // The program has read its stored defaults at start-up, long before a
    // stream opens (run_bench.py gives every run a fresh data folder).
    UserDefaults::standard().keys();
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
    double cpu0 = cpuSeconds();
    double t0 = monotonicNow();
    if (mode == "player") {
        player = KelvoMediaPlayer::initWithContentURL(url);
        player->view()->setFrame(screen);
        player->prepareToPlay();
        root->addSubview(player->view());
        views.push_back(player->view());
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
        Json list = Json::array();
        for (int i = 0; i < n; ++i) list.push_back(Json{{"livePath", url}});
        cameras = VNLiveStreamingEngine::initWithLiveStreamingData(list, pages, 0, false, {});
        for (auto& [i, p] : cameras->mediaPlayerDic()) views.push_back(p->view());
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }

    double callMs = (monotonicNow() - t0) * 1000.0;
    std::vector<double> firstMs(views.size(), -1);
    double end = t0 + seconds;
    // KQ_BENCH_TIMELINE=1: the pictures delivered so far, every second, on
    // standard error (where the engine's messages go too).
    const char* timelineSetting = std::getenv("KQ_BENCH_TIMELINE");
    bool timeline = timelineSetting && *timelineSetting == '1';
    double nextLine = t0 + 1;
    while (monotonicNow() < end) {
        RunLoop::main().runOnce(0.02);
        renderer.renderIfNeeded();
        for (size_t i = 0; i < views.size(); ++i)
            if (firstMs[i] < 0 && views[i] && views[i]->frameCount() > 0) firstMs[i] = (monotonicNow() - t0) * 1000.0;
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
    std::printf("mode %s call_ms %.3f open_ms %s cpu_s %.3f rss_base_mb %.1f rss_peak_mb %.1f frames %s\n", mode.c_str(),
                callMs, open.str().c_str(), cpu, rssBase, peakMb(), frames.str().c_str());
    std::fflush(stdout);
    std::_Exit(0);
}

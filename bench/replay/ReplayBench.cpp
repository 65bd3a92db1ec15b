// The replay player's costs on a recording (a local file or an address):
//   replay_bench seek URL COUNT     COUNT seeks while playing, through the
//                                   replay screen's engine, each timed from
//                                   the seek call to the first picture
//                                   delivered at the new place
//   replay_bench screen URL SECONDS the replay screen playing the recording
//   replay_bench player URL SECONDS the player class playing it alone
// The window is drawn the way the program draws it. Prints one line of
// "key value" pairs: seek_ms_median, seek_ms_p90 (seek mode); cpu_s (user +
// system CPU seconds from the opening call to the end) and frames (the
// other modes).

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "api/models/Model.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/KelvoMediaPlayerView.h"
#include "replay/KQRecoderViewController.h"

using namespace platform;

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: replay_bench seek|screen|player URL COUNT|SECONDS\n");
        return 2;
    }
    std::string mode = argv[1], url = argv[2];
    double amount = std::atof(argv[3]);
    bool local = url.rfind("http", 0) != 0;
    RunLoop::main().bindToCurrentThread();
    Reachability::forceStatus(2);
    auto window = std::make_shared<Window>();
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    FrameRenderer renderer(Device::screenScale());
    renderer.renderIfNeeded();
    auto pump = [&](double seconds) {
        double end = monotonicNow() + seconds;
        while (monotonicNow() < end) {
            RunLoop::main().runOnce(0.002);
            renderer.renderIfNeeded();
        }
    };

    double cpu0 = cpuSeconds();
    std::shared_ptr<KelvoMediaPlayer> player;
    std::shared_ptr<KQRecoderViewController> screen;
    if (mode == "player") {
        Application::shared().setDeviceOrientation(DeviceOrientationLandscapeLeft);
        player = local ? KelvoMediaPlayer::initWithContentPath(url) : KelvoMediaPlayer::initWithContentURL(url);
        player->view()->setFrame(Application::shared().screenBounds());
        root->view()->addSubview(player->view());
        player->prepareToPlay();
        player->play();
    } else {
        auto record = Model::initWithDictionary(Json{{"id", 1}, {"title", "bench"}, {"path", url}});
        screen = KQRecoderViewController::initWithModel(record, nullptr);
        screen->fromSearch = true;
        screen->isLocalPath = local;
        auto s = screen;
        root->presentViewController(screen, false, [s] { s->presentFinished(); });
    }
    auto pictureView = [&]() -> std::shared_ptr<KelvoMediaPlayerView> {
        if (player) return player->view();
        auto& e = screen->recordStreamingEngine();
        return e && e->moviePlayer() ? e->moviePlayer()->view() : nullptr;
    };

    if (mode == "seek") {
        double end = monotonicNow() + 20;
        while (monotonicNow() < end && !(pictureView() && pictureView()->frameCount() > 0)) pump(0.01);
        auto& engine = screen->recordStreamingEngine();
        double duration = engine ? engine->mediaDuration() : 0;
        if (duration <= 2) {
            std::fprintf(stderr, "the recording did not open\n");
            return 1;
        }
        pump(0.3);
        std::vector<double> ms;
        unsigned seed = 7;
        for (int i = 0; i < static_cast<int>(amount); ++i) {
            seed = seed * 1103515245u + 12345u;
            double target = (seed >> 8) % 1000 / 1000.0 * (duration - 1);
            uint64_t before = pictureView()->frameCount();
            double t0 = monotonicNow();
            engine->seekTo(target);
            // The new picture: one delivered after the seek, at the target
            // (or played on from it since).
            auto atNewPlace = [&] {
                double p = engine->currentMediaPlayTime();
                return p >= target - 0.5 && p <= target + 0.5 + (monotonicNow() - t0);
            };
            while ((pictureView()->frameCount() == before || !atNewPlace()) && monotonicNow() - t0 < 5) pump(0.001);
            ms.push_back((monotonicNow() - t0) * 1000);
            // Each seek on standard error: where to, how long, where it is.
            std::fprintf(stderr, "seek %d target %.2f ms %.1f at %.2f\n", i, target, ms.back(),
                         engine->currentMediaPlayTime());
            pump(0.05);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("mode seek seeks %zu seek_ms_median %.1f seek_ms_p90 %.1f cpu_s %.3f\n", ms.size(),
                    ms[ms.size() / 2], ms[ms.size() * 9 / 10], cpuSeconds() - cpu0);
    } else {
        pump(amount);
        auto v = pictureView();
        std::printf("mode %s cpu_s %.3f frames %ld\n", mode.c_str(), cpuSeconds() - cpu0,
                    v ? static_cast<long>(v->frameCount()) : 0L);
    }
    std::fflush(stdout);
    std::_Exit(0);
}

// Plays a file through the engine into the player's view, drawn on the
// main thread the way the desktop window draws (the whole screen redrawn
// whenever something changed), without putting it on a display.
//   engine_bench FILE SECONDS [FILE_CACHING_MS] [--view WxH] [--portrait]
// The view fills the screen turned to landscape (667 x 375 points at scale
// 2, 1334 x 750 pixels) unless --view gives its size in points (then it
// lies at the top of a portrait screen, as the half-screen player does).
// Prints "play <CLOCK_MONOTONIC seconds>" when it asks the player to play
// and "first_picture <CLOCK_MONOTONIC seconds>" when the first picture has
// been drawn, then plays SECONDS and exits (SECONDS 0: exits at the first
// picture). At the end: "frames N drawn M" (pictures the view got, screen
// redraws).

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "playback/KelvoMediaPlayerView.h"
#include "playback/engine/MediaPlayer.h"

using namespace platform;

namespace {
double monotonic() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}
std::atomic<bool> ended{false};
void onEvent(const engine::event_t*, void*) { ended = true; }
}  // namespace

int main(int argc, char** argv) {
    std::string file;
    double seconds = -1;
    std::string caching = "1250";
    double viewW = 0, viewH = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--view") && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%lfx%lf", &viewW, &viewH) != 2) viewW = viewH = 0;
        } else if (file.empty()) {
            file = argv[i];
        } else if (seconds < 0) {
            seconds = std::atof(argv[i]);
        } else {
            caching = argv[i];
        }
    }
    if (file.empty() || seconds < 0) {
        std::fprintf(stderr, "usage: engine_bench FILE SECONDS [FILE_CACHING_MS] [--view WxH]\n");
        return 2;
    }
    RunLoop::main().bindToCurrentThread();
    auto window = std::make_shared<Window>();
    window->setRootViewController(std::make_shared<ViewController>());
    window->makeKeyAndVisible();
    if (viewW <= 0 || viewH <= 0) Application::shared().setDeviceOrientation(DeviceOrientationLandscapeLeft);
    auto view = KelvoMediaPlayerView::create();
    Rect screen = Application::shared().screenBounds();
    view->setFrame(viewW > 0 ? Rect{0, 0, viewW, viewH} : screen);
    window->rootViewController()->view()->addSubview(view);
    FrameRenderer renderer(Device::screenScale());
    renderer.renderIfNeeded();

    engine::media_player_t* mp =
        engine::media_player_new({"--network-caching=5000", "--file-caching=" + caching});
    engine::media_player_set_drawable(mp, view->sink());
    engine::media_player_event_manager(mp)->attach(engine::MediaPlayerEndReached, onEvent, nullptr);
    engine::media_player_event_manager(mp)->attach(engine::MediaPlayerEncounteredError, onEvent, nullptr);
    engine::media_player_set_media(mp, file);
    std::printf("play %.6f\n", monotonic());
    std::fflush(stdout);
    engine::media_player_play(mp);
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds > 0 ? seconds : 30);
    bool first = false;
    while (std::chrono::steady_clock::now() < end && !ended) {
        RunLoop::main().runOnce(0.1);
        if (renderer.renderIfNeeded() && !first && view->frameCount() > 0) {
            first = true;
            std::printf("first_picture %.6f\n", monotonic());
            std::fflush(stdout);
            if (seconds <= 0) break;
        }
    }
    std::printf("frames %llu drawn %llu screen %dx%d\n", (unsigned long long)view->frameCount(),
                (unsigned long long)renderer.framesDrawn(), renderer.pixelWidth(), renderer.pixelHeight());
    engine::media_player_stop(mp);
    engine::media_player_event_manager(mp)->detach(engine::MediaPlayerEndReached, onEvent, nullptr);
    engine::media_player_event_manager(mp)->detach(engine::MediaPlayerEncounteredError, onEvent, nullptr);
    engine::media_player_release(mp);
    return 0;
}

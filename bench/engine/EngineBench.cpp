// Plays a file through the engine into a sink that keeps the most recent
// BGRA picture (what the view draws), like the player class does.
//   engine_bench FILE SECONDS
// Prints "first_picture <CLOCK_MONOTONIC seconds>" when the first picture
// reaches the sink, then plays SECONDS and exits.

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "playback/engine/MediaPlayer.h"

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
    if (argc < 3) {
        std::fprintf(stderr, "usage: engine_bench FILE SECONDS [FILE_CACHING_MS]\n");
        return 2;
    }
    const std::string file = argv[1];
    const double seconds = std::atof(argv[2]);
    const std::string caching = argc > 3 ? argv[3] : "1250";
    engine::media_player_t* mp =
        engine::media_player_new({"--network-caching=5000", "--file-caching=" + caching});
    auto sink = std::make_shared<engine::VideoSinkBuffer>();
    std::atomic<bool> first{false};
    sink->setCallback([&](const std::shared_ptr<const engine::VideoFrame>&) {
        if (!first.exchange(true)) {
            std::printf("first_picture %.6f\n", monotonic());
            std::fflush(stdout);
        }
    });
    engine::media_player_set_drawable(mp, sink);
    engine::media_player_event_manager(mp)->attach(engine::MediaPlayerEndReached, onEvent, nullptr);
    engine::media_player_event_manager(mp)->attach(engine::MediaPlayerEncounteredError, onEvent, nullptr);
    engine::media_player_set_media(mp, file);
    engine::media_player_play(mp);
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::printf("frames %llu\n", (unsigned long long)sink->frameCount());
    engine::media_player_stop(mp);
    engine::media_player_event_manager(mp)->detach(engine::MediaPlayerEndReached, onEvent, nullptr);
    engine::media_player_event_manager(mp)->detach(engine::MediaPlayerEncounteredError, onEvent, nullptr);
    engine::media_player_release(mp);
    return 0;
}

// The media engine against an HLS playlist that never ends (entries after
// entries for as long as it is read), served from a loopback port in this
// process. Measured per run: the growth of this process's peak resident
// memory while the engine reads it, the bytes the server sent, and whether
// and when the stream failed (at the playlists' bounds).
//
//   bench_player_input [--runs N] [--seconds S]
//
// S (default 60) is how long a run waits for the stream to fail before it
// stops the player itself.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "engine/MediaPlayer.h"
#include "engine/VideoSink.h"
#include "tests/support/HostileMediaServer.h"

namespace {

long peakKb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    double seconds = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    }
    std::printf("run  peak growth (MB)  served (MB)  failed  after (s)\n");
    for (int run = 1; run <= runs; ++run) {
        kqtest::HostileMediaServer server("", kqtest::HostileMediaServer::Mode::EndlessPlaylist);
        const long before = peakKb();
        engine::media_player_t* mp = engine::media_player_new({"--network-caching=1000"});
        engine::media_player_set_drawable(mp, std::make_shared<engine::VideoSinkBuffer>());
        const auto start = std::chrono::steady_clock::now();
        engine::media_player_set_media(mp, server.url("live.m3u8"));
        engine::media_player_play(mp);
        double took = 0;
        bool failed = false;
        while (!(failed = engine::media_player_get_state(mp) == engine::Error) && took < seconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        engine::media_player_stop(mp);
        engine::media_player_release(mp);
        std::printf("%3d  %16.1f  %11.1f  %6s  %9.2f\n", run, (peakKb() - before) / 1024.0,
                    server.bytesSent() / 1048576.0, failed ? "yes" : "no", took);
    }
    return 0;
}

// Plays a file through libvlc for run_bench.py, the way `cvlc --vout=dummy
// --aout=dummy FILE` plays it (VLC's own modules and defaults: its decoder
// threads, its clock), late pictures shown rather than dropped, and reads
// VLC's own counts.
// run_bench.py runs it as an unprivileged user, as VLC is run.
//
//   vlc_bench FILE --frames N          pictures to memory without conversion
//                                      (the "vmem" output in the decoder's
//                                      4:2:0 format), each shown picture
//                                      counted; plays to the end
//   vlc_bench FILE --dummy --frames N  the dummy video output (nothing
//                                      copied; VLC's statistics only)
//   vlc_bench FILE --first             as the first, stopping at the first
//                                      picture shown
// Audio goes to the dummy output.
//
// Prints "play <CLOCK_MONOTONIC seconds>" when it asks the player to play,
// "first_picture <seconds>" at the first picture shown (not with --dummy),
// and at the end of a whole play:
//   result mode=vlc|vlc-dummy frames=N shown=S late=L checked=0|1 ok=1|0 why=...

#include <time.h>
#include <vlc/vlc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {
double monotonic() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void say(const char* what) {
    std::printf("%s %.6f\n", what, monotonic());
    std::fflush(stdout);
}

// Pictures handed to memory in the decoder's own format (planar 4:2:0):
// VLC copies each shown picture into these planes and calls back, so every
// picture shown is counted; nothing is converted or scaled.
struct Surface {
    std::vector<uint8_t> planes[3];
    std::atomic<bool> first{false};
    std::atomic<long> shown{0};
};

unsigned formatCb(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches, unsigned* lines) {
    auto* s = static_cast<Surface*>(*opaque);
    std::memcpy(chroma, "I420", 4);
    const unsigned w = (*width + 31) & ~31u, h = (*height + 15) & ~15u;
    pitches[0] = w;
    lines[0] = h;
    pitches[1] = pitches[2] = w / 2;
    lines[1] = lines[2] = h / 2;
    for (int i = 0; i < 3; ++i) s->planes[i].assign(size_t(pitches[i]) * lines[i], 0);
    return 1;
}

void* lockCb(void* opaque, void** planes) {
    auto* s = static_cast<Surface*>(opaque);
    for (int i = 0; i < 3; ++i) planes[i] = s->planes[i].data();
    return nullptr;
}

void displayCb(void* opaque, void*) {
    auto* s = static_cast<Surface*>(opaque);
    s->shown++;
    if (!s->first.exchange(true)) say("first_picture");
}
}  // namespace

int main(int argc, char** argv) {
    const char* file = nullptr;
    long frames = -1;
    bool first = false, dummy = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--first")) first = true;
        else if (!std::strcmp(argv[i], "--dummy")) dummy = true;
        else if (!file && argv[i][0] != '-') file = argv[i];
        else file = nullptr, i = argc;
    }
    if (!file || (!first && frames <= 0)) {
        std::fprintf(stderr, "usage: vlc_bench FILE [--dummy] --frames N | vlc_bench FILE --first\n");
        return 2;
    }
    // Late pictures shown, not dropped nor left undecoded (VLC drops a few
    // at start while its clock settles), so that every picture is shown as
    // the engine shows them.
    std::vector<const char*> args = {
        "--quiet",          "--no-video-title-show", "--aout=dummy", "--no-xlib", "--no-drop-late-frames",
        "--no-skip-frames", "--no-avcodec-hurry-up"};
    if (dummy) args.push_back("--vout=dummy");
    libvlc_instance_t* vlc = libvlc_new(int(args.size()), args.data());
    if (!vlc) {
        std::fprintf(stderr, "libvlc_new failed\n");
        return 1;
    }
    libvlc_media_t* media = libvlc_media_new_path(vlc, file);
    libvlc_media_player_t* mp = libvlc_media_player_new_from_media(media);
    Surface surface;
    if (!dummy) {
        libvlc_video_set_callbacks(mp, lockCb, nullptr, displayCb, &surface);
        libvlc_video_set_format_callbacks(mp, formatCb, nullptr);
    }
    say("play");
    libvlc_media_player_play(mp);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(first ? 30 : 600);
    bool ended = false;
    while (std::chrono::steady_clock::now() < deadline && !(first && surface.first)) {
        libvlc_state_t st = libvlc_media_player_get_state(mp);
        if (st == libvlc_Ended || st == libvlc_Error) {
            ended = st == libvlc_Ended;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(first ? 1 : 50));
    }
    libvlc_media_player_stop(mp);
    if (!first) {
        // VLC's own statistics: its late-picture count; its count of
        // pictures shown stops at the last picture decoded (VLC takes the
        // output's count at each new picture), so with the dummy output the
        // pictures still queued then are not in it.
        libvlc_media_stats_t stats{};
        libvlc_media_get_stats(media, &stats);
        const long shown = dummy ? long(stats.i_displayed_pictures) : surface.shown.load();
        std::string why;
        if (!ended) why = "did not reach the end";
        else if (stats.i_lost_pictures) why = std::to_string(stats.i_lost_pictures) + " late pictures dropped";
        // A picture is shown again when the next one is late (VLC's
        // output refreshes the screen), so the memory output may count more
        // than the file holds; none is dropped as late.
        else if (!dummy && shown < frames) why = "shown " + std::to_string(shown) + " of " + std::to_string(frames);
        std::printf("result mode=%s frames=%ld shown=%ld late=%d checked=%d ok=%d why=%s\n",
                    dummy ? "vlc-dummy" : "vlc", frames, shown, stats.i_lost_pictures, dummy ? 0 : 1,
                    why.empty() ? 1 : 0, why.empty() ? "-" : why.c_str());
    }
    libvlc_media_player_release(mp);
    libvlc_media_release(media);
    libvlc_release(vlc);
    return 0;
}

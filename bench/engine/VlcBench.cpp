// Plays a file through libvlc into memory (the "vmem" output, pictures
// converted to 32-bit RGB like the engine's sink), audio to the dummy output.
//   vlc_bench FILE SECONDS
// Prints "first_picture <CLOCK_MONOTONIC seconds>" at the first displayed
// picture, then plays SECONDS and exits. libvlc runs as any user (the vlc
// program itself refuses root).

#include <time.h>
#include <vlc/vlc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {
double monotonic() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

struct Surface {
    std::vector<uint8_t> pixels;
    unsigned width = 0, height = 0;
    std::atomic<bool> first{false};
    std::atomic<unsigned long long> frames{0};
};

unsigned formatCb(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches, unsigned* lines) {
    auto* s = static_cast<Surface*>(*opaque);
    std::memcpy(chroma, "RV32", 4);
    s->width = *width;
    s->height = *height;
    pitches[0] = *width * 4;
    lines[0] = *height;
    s->pixels.assign(size_t(pitches[0]) * lines[0], 0);
    return 1;
}

void* lockCb(void* opaque, void** planes) {
    auto* s = static_cast<Surface*>(opaque);
    planes[0] = s->pixels.data();
    return nullptr;
}

void displayCb(void* opaque, void*) {
    auto* s = static_cast<Surface*>(opaque);
    s->frames++;
    if (!s->first.exchange(true)) {
        std::printf("first_picture %.6f\n", monotonic());
        std::fflush(stdout);
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vlc_bench FILE SECONDS\n");
        return 2;
    }
    const char* args[] = {"--no-video-title-show", "--aout=adummy", "--quiet", "--no-xlib"};
    libvlc_instance_t* vlc = libvlc_new(4, args);
    if (!vlc) {
        std::fprintf(stderr, "libvlc_new failed\n");
        return 1;
    }
    libvlc_media_t* media = libvlc_media_new_path(vlc, argv[1]);
    libvlc_media_player_t* mp = libvlc_media_player_new_from_media(media);
    libvlc_media_release(media);
    Surface surface;
    libvlc_video_set_callbacks(mp, lockCb, nullptr, displayCb, &surface);
    libvlc_video_set_format_callbacks(mp, formatCb, nullptr);
    libvlc_media_player_play(mp);
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::atof(argv[2]));
    while (std::chrono::steady_clock::now() < end) {
        libvlc_state_t st = libvlc_media_player_get_state(mp);
        if (st == libvlc_Ended || st == libvlc_Error) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::printf("frames %llu\n", (unsigned long long)surface.frames.load());
    libvlc_media_player_stop(mp);
    libvlc_media_player_release(mp);
    libvlc_release(vlc);
    return 0;
}

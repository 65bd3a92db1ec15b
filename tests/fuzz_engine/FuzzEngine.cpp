// Plays one input through the whole engine (demuxer, ES output, decoders,
// outputs) as fast as it decodes. It must end, with the end of the stream
// or an error, and stop must return.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/Internal.h"
#include "engine/MediaPlayer.h"

namespace {

std::atomic<int> ended{0};

// Asks for pictures fitted into a small box, as the player's view does, so
// that broken sizes and pixel shapes reach the fitting and the scaler.
class FittingSink : public engine::VideoSink {
public:
    void requestedSize(const engine::VideoFormat& source, int* width, int* height) override {
        int x, y;
        engine::aspectFitPixels(source.aspect, 64, 48, &x, &y, width, height);
    }
    void displayFrame(std::shared_ptr<const engine::VideoFrame> frame) override {
        if (frame && frame->pixels.size() < size_t(frame->stride) * size_t(frame->height)) std::abort();
    }
};

void onEvent(const engine::event_t* e, void*) {
    if (e->type == engine::MediaPlayerEndReached || e->type == engine::MediaPlayerEncounteredError) ended = 1;
}

std::string inputPath() {
    static const std::string path = [] {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(dir) + "/kq-fuzz-engine-" + std::to_string(getpid()) + ".bin";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::input_clock_t::SetFreeRun(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = inputPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    engine::media_player_t* mp = engine::media_player_new({"--file-caching=0"});
    auto sink = std::make_shared<FittingSink>();
    engine::media_player_set_drawable(mp, sink);
    engine::event_manager_t* em = engine::media_player_event_manager(mp);
    em->attach(engine::MediaPlayerEndReached, onEvent, nullptr);
    em->attach(engine::MediaPlayerEncounteredError, onEvent, nullptr);
    ended = 0;
    engine::media_player_set_media(mp, path);
    engine::media_player_play(mp);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended.load()) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "the input neither ended nor failed within 20 s\n");
            std::abort();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::media_player_stop(mp);
    em->detach(engine::MediaPlayerEndReached, onEvent, nullptr);
    em->detach(engine::MediaPlayerEncounteredError, onEvent, nullptr);
    engine::media_player_release(mp);
    return 0;
}

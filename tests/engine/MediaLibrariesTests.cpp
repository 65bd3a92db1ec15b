// Opening the media libraries ahead of the first play: on a worker, once,
// safe against plays that start while it runs, and a failed opening still
// ends every play in the error state.
//
// The libraries stay open for the life of a process, so each case runs in a
// process of its own (a death test re-running this program for the one
// case) and tells its failures on standard error. This program's own dlopen
// stands before the C library's: it counts the media libraries' openings,
// notes the thread of each, and refuses them when a case asks.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Dispatch.h"
#include "engine/MediaLibraries.h"
#include "engine/MediaPlayer.h"
#include "tests/engine/EventRecorder.h"
#include "tests/support/MediaFiles.h"

using namespace engine;

namespace {

std::atomic<bool> refuseMediaLibraries{false};
std::mutex openingsLock;
std::vector<std::thread::id> openings;  // the thread of each media library's opening

bool isMediaLibrary(const char* file) {
    for (const char* name : {"libavutil.so", "libavcodec.so", "libavformat.so", "libswscale.so", "libswresample.so"})
        if (std::strncmp(file, name, std::strlen(name)) == 0) return true;
    return false;
}

size_t openingCount() {
    std::lock_guard<std::mutex> l(openingsLock);
    return openings.size();
}

}  // namespace

extern "C" void* dlopen(const char* file, int mode) {
    using Open = void* (*)(const char*, int);
    static const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    if (file && isMediaLibrary(file)) {
        {
            std::lock_guard<std::mutex> l(openingsLock);
            openings.push_back(std::this_thread::get_id());
        }
        if (refuseMediaLibraries) return nullptr;
    }
    return real(file, mode);
}

namespace {

std::string shortFile() {
    return kqtest::makeMedia("short.mp4",
                             "-f lavfi -i testsrc=size=64x48:rate=25 -f lavfi -i sine=frequency=440:sample_rate=48000 "
                             "-t 0.6 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest OUT");
}

// Plays `file` to its end or its error; what became of it.
struct Play {
    bool ended = false, failed = false;
    uint64_t pictures = 0;
};

Play play(const std::string& file) {
    media_player_t* mp = media_player_new({"--file-caching=50"});
    enginetest::EventRecorder events(mp);
    auto sink = std::make_shared<VideoSinkBuffer>();
    media_player_set_drawable(mp, sink);
    media_player_set_media(mp, file);
    media_player_play(mp);
    Play p;
    for (int i = 0; i < 300 && !p.ended && !p.failed; ++i) {
        events.waitFor(MediaPlayerEndReached, 0.1);
        p.ended = events.count(MediaPlayerEndReached) > 0;
        p.failed = events.count(MediaPlayerEncounteredError) > 0;
    }
    p.pictures = sink->frameCount();
    media_player_stop(mp);
    events.detach();
    media_player_release(mp);
    return p;
}

// Ends the process: 0 when nothing was told on standard error.
[[noreturn]] void finish(int faults) {
    std::fflush(stderr);
    std::_Exit(faults ? 1 : 0);
}

class MediaLibraries : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

}  // namespace

// Plays on three threads start while the preload runs: every one plays to
// its end, each library is opened once, and never on the calling thread.
TEST_F(MediaLibraries, PreloadThenPlaysOnOtherThreadsOpenEachLibraryOnce) {
    const std::string file = shortFile();
    ASSERT_FALSE(file.empty());
    EXPECT_EXIT(
        {
            int faults = 0;
            const auto caller = std::this_thread::get_id();
            preloadMediaLibraries();
            std::vector<Play> plays(3);
            std::vector<std::thread> threads;
            for (auto& p : plays)
                threads.emplace_back([&p, &file] {
                    preloadMediaLibraries();
                    p = play(file);
                });
            for (auto& t : threads) t.join();
            preloadMediaLibraries();
            platform::waitGlobalIdle();
            for (size_t i = 0; i < plays.size(); ++i) {
                if (!plays[i].ended || plays[i].failed || plays[i].pictures == 0) {
                    std::fprintf(stderr, "play %zu: ended %d failed %d pictures %llu\n", i, plays[i].ended,
                                 plays[i].failed, static_cast<unsigned long long>(plays[i].pictures));
                    ++faults;
                }
            }
            std::lock_guard<std::mutex> l(openingsLock);
            if (openings.size() != 5) {
                std::fprintf(stderr, "%zu openings of the media libraries, not 5\n", openings.size());
                ++faults;
            }
            for (const auto& id : openings)
                if (id == caller) {
                    std::fprintf(stderr, "a media library was opened on the calling thread\n");
                    ++faults;
                }
            finish(faults);
        },
        testing::ExitedWithCode(0), "");
}

// The preload opens the libraries by itself, before any play.
TEST_F(MediaLibraries, PreloadOpensThemBeforeAnyPlay) {
    EXPECT_EXIT(
        {
            int faults = 0;
            if (openingCount() != 0) {
                std::fprintf(stderr, "opened before the preload\n");
                ++faults;
            }
            preloadMediaLibraries();
            platform::waitGlobalIdle();
            if (openingCount() != 5) {
                std::fprintf(stderr, "%zu openings after the preload, not 5\n", openingCount());
                ++faults;
            }
            finish(faults);
        },
        testing::ExitedWithCode(0), "");
}

// Libraries that cannot be opened: the preload goes by quietly, and every
// play ends in the error state without a picture, as it did without it.
TEST_F(MediaLibraries, AFailedOpeningStillEndsEveryPlayInTheErrorState) {
    const std::string file = shortFile();
    ASSERT_FALSE(file.empty());
    EXPECT_EXIT(
        {
            int faults = 0;
            refuseMediaLibraries = true;
            preloadMediaLibraries();
            platform::waitGlobalIdle();
            for (int i = 0; i < 2; ++i) {
                Play p = play(file);
                if (!p.failed || p.ended || p.pictures != 0) {
                    std::fprintf(stderr, "play %d: failed %d ended %d pictures %llu\n", i, p.failed, p.ended,
                                 static_cast<unsigned long long>(p.pictures));
                    ++faults;
                }
            }
            finish(faults);
        },
        testing::ExitedWithCode(0), "");
}

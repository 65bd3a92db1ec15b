// Real files and streams made with the ffmpeg program, played through the
// engine's media player, from files, a local server and servers that lie or
// trickle.

#include <gtest/gtest.h>
#include <httplib.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/AbsoluteTime.h"
#include "engine/Common.h"
#include "engine/Internal.h"
#include "engine/MediaPlayer.h"
#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "tests/engine/EventRecorder.h"
#include "tests/service/LocalService.h"
#include "tests/support/HostileMediaServer.h"
#include "tests/support/MediaFiles.h"

using namespace engine;
using namespace enginetest;
using namespace kqtest;
using namespace std::chrono_literals;

namespace {

std::string avFile() {
    return makeMedia("av.mp4",
                     "-f lavfi -i testsrc=size=160x120:rate=30 -f lavfi -i sine=frequency=440:sample_rate=48000 "
                     "-t 2 -c:v libx264 -preset ultrafast -g 30 -pix_fmt yuv420p -c:a aac -shortest OUT");
}

// Frame N has the luma 16 + 8 x (N mod 25); the stream starts at 05:30 UTC.
constexpr const char* kCreation = "2026-12-13T05:30:00.000000Z";
std::string absFile() {
    return makeMedia("abs.mp4",
                     "-f lavfi -i color=c=black:size=64x64:rate=25 -vf "
                     "\"geq=lum='16+8*mod(N\\,25)':cb=128:cr=128\" -t 4 -c:v libx264 -preset veryfast -bf 2 "
                     "-crf 10 -pix_fmt yuv420p -metadata creation_time=" +
                         std::string(kCreation) + " OUT");
}

struct Player {
    explicit Player(int networkCaching = 300, int fileCaching = 50)
        : mp(media_player_new({"--network-caching=" + std::to_string(networkCaching),
                               "--file-caching=" + std::to_string(fileCaching)})),
          events(mp),
          sink(std::make_shared<VideoSinkBuffer>()) {
        media_player_set_drawable(mp, sink);
    }
    ~Player() {
        media_player_stop(mp);
        events.detach();
        media_player_release(mp);
    }
    media_player_t* mp;
    EventRecorder events;
    std::shared_ptr<VideoSinkBuffer> sink;
};

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 15000ms) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return done();
}

size_t indexOf(const std::vector<int>& v, int type) { return size_t(std::find(v.begin(), v.end(), type) - v.begin()); }

}  // namespace

// A clip's pictures (a few MB each) are mapped apart from the heap: from
// the heap they came from the output and decoder threads' arenas, which
// kept each freed clip's pool, so a player going from clip to clip grew by
// a pool at each arena it reached.
TEST(Playback, APicturesPixelsStayOutOfTheHeap) {
    auto heapBytes = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    const size_t before = heapBytes();
    {
        engine::VideoFrame frame;
        frame.width = 1334;
        frame.height = 750;
        frame.stride = frame.width * 4;
        frame.pixels.resize(size_t(frame.stride) * size_t(frame.height), 0x80);
        EXPECT_EQ(frame.pixels[frame.pixels.size() - 1], 0x80);
        EXPECT_LT(heapBytes(), before + (1u << 20));
    }
    EXPECT_LT(heapBytes(), before + (1u << 20));
}

TEST(Playback, StatesInOrderThenPauseAndStop) {
    std::string file = avFile();
    ASSERT_FALSE(file.empty());
    Player p;
    media_player_set_media(p.mp, file);
    ASSERT_EQ(media_player_play(p.mp), 0);
    ASSERT_TRUE(p.events.waitFor(MediaPlayerPlaying));
    auto t = p.events.types();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), MediaPlayerOpening);
    size_t buffering = indexOf(t, MediaPlayerBuffering);
    EXPECT_LT(indexOf(t, MediaPlayerOpening), buffering);
    EXPECT_LT(buffering, indexOf(t, MediaPlayerPlaying));
    auto caches = p.events.cacheValues();
    ASSERT_FALSE(caches.empty());
    EXPECT_EQ(caches.back(), 100.0f);
    EXPECT_TRUE(media_player_is_playing(p.mp));

    ASSERT_TRUE(waitUntil([&] { return p.sink->frameCount() > 3; }));
    media_player_set_pause(p.mp, 1);
    ASSERT_TRUE(p.events.waitFor(MediaPlayerPaused));
    std::this_thread::sleep_for(100ms);
    uint64_t frozen = p.sink->frameCount();
    int64_t pausedAt = media_player_get_time(p.mp);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(p.sink->frameCount(), frozen);
    EXPECT_EQ(media_player_get_time(p.mp), pausedAt);

    media_player_play(p.mp);
    ASSERT_TRUE(waitUntil([&] { return p.events.count(MediaPlayerPlaying) == 2; }));
    ASSERT_TRUE(waitUntil([&] { return p.sink->frameCount() > frozen; }));

    auto start = std::chrono::steady_clock::now();
    media_player_stop(p.mp);
    // Stopping waits for the engine's threads; a generous bound tells a
    // hang from a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << "stop did not return";
    EXPECT_EQ(p.events.types().back(), MediaPlayerStopped);
    EXPECT_EQ(media_player_get_state(p.mp), Stopped);
    EXPECT_EQ(media_player_get_time(p.mp), -1);
}

TEST(Playback, EndOfFileIsReportedAndPicturesAreBgra) {
    std::string file = avFile();
    Player p;
    media_player_set_media(p.mp, "file://" + file);
    media_player_play(p.mp);
    ASSERT_TRUE(p.events.waitFor(MediaPlayerEndReached, 15));
    EXPECT_EQ(p.events.count(MediaPlayerEncounteredError), 0);
    EXPECT_EQ(media_player_get_state(p.mp), Ended);
    EXPECT_NEAR(double(media_player_get_time(p.mp)), 2000.0, 150.0);
    // Most of the 60 pictures were shown (the first is skipped at start).
    EXPECT_GE(p.sink->frameCount(), 50u);
    auto f = p.sink->latestFrame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->width, 160);
    EXPECT_EQ(f->height, 120);
    EXPECT_EQ(f->stride, 640);
    ASSERT_EQ(f->pixels.size(), size_t(640 * 120));
    for (size_t i = 3; i < f->pixels.size(); i += 4) ASSERT_EQ(f->pixels[i], 255);
    // Playing an ended player starts again.
    media_player_play(p.mp);
    ASSERT_TRUE(waitUntil([&] { return p.events.count(MediaPlayerPlaying) == 2; }));
}

// Every picture of the file reaches the sink, in order, once: the only ones
// missing are the start-up skip's (the stream's first dated picture; the
// file has no B-frames, so no other block decodes at time 0 or before).
// The output drops a picture that is late by design, which a loaded machine
// can cause at any time; so the clock runs free here (every picture is due
// when it is taken, none can be late), and what is checked is that nothing
// else on the way (decoder, queue, hand-over, end of stream) loses one.
TEST(Playback, EveryPictureOfAFileReachesTheSink) {
    class CountingSink : public VideoSink {
    public:
        void displayFrame(std::shared_ptr<const VideoFrame> frame) override {
            std::lock_guard<std::mutex> l(lock);
            dates.push_back(frame ? frame->date : -1);
        }
        std::mutex lock;
        std::vector<int64_t> dates;
    };
    struct FreeRun {
        FreeRun() { input_clock_t::SetFreeRun(true); }
        ~FreeRun() { input_clock_t::SetFreeRun(false); }
    } freeRun;

    std::string file = avFile();  // 2 s at 30 pictures a second: 60 pictures
    ASSERT_FALSE(file.empty());
    Player p;
    auto sink = std::make_shared<CountingSink>();
    media_player_set_drawable(p.mp, sink);
    media_player_set_media(p.mp, file);
    media_player_play(p.mp);
    ASSERT_TRUE(p.events.waitFor(MediaPlayerEndReached, 30));
    EXPECT_EQ(p.events.count(MediaPlayerEncounteredError), 0);

    std::lock_guard<std::mutex> l(sink->lock);
    constexpr int kPictures = 60, kStartupSkip = 1;
    ASSERT_EQ(sink->dates.size(), size_t(kPictures - kStartupSkip));
    for (int i = kStartupSkip; i < kPictures; ++i) {
        // Stream time in microseconds, from 1 (the engine's time 0).
        const int64_t expected = 1 + (int64_t(i) * 1000000 + 15) / 30;
        EXPECT_NEAR(double(sink->dates[size_t(i - kStartupSkip)]), double(expected), 1.0) << "picture " << i;
    }
}

TEST(Playback, ScalesOnlyWhenTheSinkAsksForASize) {
    std::string file = avFile();
    Player p;
    p.sink->setRequestedSize(80, 60);
    media_player_set_media(p.mp, file);
    media_player_play(p.mp);
    ASSERT_TRUE(waitUntil([&] { return p.sink->frameCount() > 0; }));
    auto f = p.sink->latestFrame();
    EXPECT_EQ(f->width, 80);
    EXPECT_EQ(f->height, 60);
    EXPECT_EQ(f->stride, 320);
}

TEST(Playback, LengthOfANinetySecondFile) {
    std::string file = makeMedia("long90.mp4",
                                 "-f lavfi -i color=c=gray:size=32x32:rate=5 -t 90 -c:v libx264 -preset ultrafast "
                                 "-g 50 OUT");
    ASSERT_FALSE(file.empty());
    Player p;
    media_player_set_media(p.mp, file);
    EXPECT_EQ(media_player_get_length(p.mp), -1);
    media_player_play(p.mp);
    ASSERT_TRUE(p.events.waitFor(MediaPlayerPlaying));
    EXPECT_EQ(media_player_get_length(p.mp), 90000);
    // A seek moves the time and the pictures.
    media_player_set_time(p.mp, 60000);
    ASSERT_TRUE(waitUntil([&] { return media_player_get_time(p.mp) >= 60000; }));
    ASSERT_TRUE(waitUntil([&] {
        auto f = p.sink->latestFrame();
        return f && f->date >= 60000000;
    }));
}

// Paused, the player shows the picture of its place: the one at the place
// sought, and at a paused start the first one after the start-up skip's.
// The file has a key picture every tenth of a second, so a seek lands on
// the picture asked for. A slow conversion (the sink is asked for the size
// of every picture) stands for a busy machine: the first picture comes more
// than half a second after buffering ended.
TEST(Playback, PausedPlayerShowsThePictureOfItsPlace) {
    class SlowSink : public VideoSinkBuffer {
    public:
        void requestedSize(const VideoFormat& source, int* width, int* height) override {
            if (slow) std::this_thread::sleep_for(800ms);
            VideoSinkBuffer::requestedSize(source, width, height);
        }
        bool slow = false;  // set before the player starts
    };
    std::string file = makeMedia(
        "keys10.mp4", "-f lavfi -i testsrc=size=64x48:rate=10 -t 10 -c:v libx264 -preset ultrafast -g 1 OUT");
    ASSERT_FALSE(file.empty());
    struct Case {
        int64_t seekMs;  // -1: a paused start
        bool slow;
        int64_t shownMs;  // the picture's time
    } cases[] = {
        // Sought before anything was decoded: the skip owed at the start
        // took the picture sought.
        {7300, false, 7300},
        // A clock started at the place by its fallback while the first
        // picture was on its way: a later picture is never due while paused.
        {7300, true, 7300},
        {-1, true, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seekMs);
        SCOPED_TRACE(c.slow);
        Player p;
        auto sink = std::make_shared<SlowSink>();
        sink->slow = c.slow;
        media_player_set_drawable(p.mp, sink);
        media_player_set_media(p.mp, file);
        ASSERT_EQ(media_player_play(p.mp), 0);
        media_player_set_pause(p.mp, 1);
        if (c.seekMs >= 0) media_player_set_time(p.mp, c.seekMs);
        // A bound that tells a picture that never comes from a slow machine.
        ASSERT_TRUE(waitUntil([&] { return sink->frameCount() > 0; }, 60000ms)) << media_player_get_time(p.mp);
        auto f = sink->latestFrame();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->date, 1 + c.shownMs * 1000);
        EXPECT_EQ(media_player_get_time(p.mp), c.shownMs);
        EXPECT_EQ(media_player_get_state(p.mp), Paused);
    }
}

TEST(Playback, AbsoluteTimeOfTheDisplayedPicture) {
    std::string file = absFile();
    ASSERT_FALSE(file.empty());
    int64_t epoch = 0;
    ASSERT_TRUE(parseCreationTime(kCreation, &epoch));
    const int64_t base = localTimeOfDayMs(epoch);
    Player p;
    media_player_set_media(p.mp, file);
    media_player_play(p.mp);
    ASSERT_TRUE(waitUntil([&] { return p.sink->frameCount() >= 30; }));
    media_player_set_pause(p.mp, 1);
    ASSERT_TRUE(p.events.waitFor(MediaPlayerPaused));
    std::this_thread::sleep_for(100ms);

    auto f = p.sink->latestFrame();
    ASSERT_TRUE(f);
    // The picture's own content says which frame it is.
    const uint8_t* px = f->pixels.data() + size_t(f->height / 2) * f->stride + size_t(f->width / 2) * 4;
    double luma = px[2] / 1.164 + 16.0;  // red of grey = 1.164 (Y - 16)
    int shown = int(std::lround((luma - 16.0) / 8.0)) % 25;
    ASSERT_GE(f->absoluteTime, base);
    int64_t frameOfTime = (f->absoluteTime - base) / 40;
    EXPECT_EQ((f->absoluteTime - base) % 40, 0);
    EXPECT_EQ(frameOfTime % 25, shown);

    int64_t published = media_player_get_absolute_time(p.mp);
    EXPECT_LE(std::llabs(published - f->absoluteTime), 40) << published << " " << f->absoluteTime;
    EXPECT_EQ(absoluteTimeText(published).size(), 9u);  // 13:30:0x.xxx local
    EXPECT_EQ(absoluteTimeText(published).substr(0, 5), "13300");
}

TEST(Playback, StreamWithoutAbsoluteTimeCountsFortyMillisecondSteps) {
    std::string file = avFile();
    Player p;
    media_player_set_media(p.mp, file);
    media_player_play(p.mp);
    ASSERT_TRUE(waitUntil([&] { return p.sink->frameCount() >= 5; }));
    auto f = p.sink->latestFrame();
    EXPECT_GT(f->absoluteTime, 0);
    EXPECT_EQ(f->absoluteTime % 40, 0);
    EXPECT_EQ(absoluteTimeText(0), "0");
}

TEST(Playback, AudioStopTwiceKeepsTheVideoGoing) {
    std::string file = avFile();
    Player p;
    media_player_set_media(p.mp, file);
    media_player_play(p.mp);
    ASSERT_TRUE(p.events.waitFor(MediaPlayerPlaying));
    ASSERT_TRUE(waitUntil([&] { return p.sink->frameCount() > 2; }));
    engineLogClear();
    EXPECT_EQ(media_player_stop_audio(p.mp), 0);
    EXPECT_TRUE(engineLogContains("force stop audio output"));
    engineLogClear();
    EXPECT_EQ(media_player_stop_audio(p.mp), 0);
    EXPECT_FALSE(engineLogContains("audio output"));
    uint64_t n = p.sink->frameCount();
    ASSERT_TRUE(waitUntil([&] { return p.sink->frameCount() > n + 5; }));
    ASSERT_TRUE(p.events.waitFor(MediaPlayerEndReached, 15));
}

TEST(Playback, VolumeIsKeptAcrossPlays) {
    Player p;
    EXPECT_EQ(audio_get_volume(p.mp), 100);
    EXPECT_EQ(audio_set_volume(p.mp, 50), 0);
    EXPECT_EQ(audio_set_volume(p.mp, -1), -1);
    EXPECT_EQ(audio_get_volume(p.mp), 50);
    EXPECT_EQ(audio_set_volume(p.mp, 0), 0);
    EXPECT_EQ(audio_get_volume(p.mp), 0);
}

TEST(Playback, CachingOptionsAreParsed) {
    media_player_t* mp = media_player_new({"--network-caching=4000", "--file-caching=1000"});
    EXPECT_EQ(media_player_network_caching(mp), 4000);
    EXPECT_EQ(media_player_file_caching(mp), 1000);
    media_player_release(mp);
    mp = media_player_new({"--network-caching=-6", "--file-caching=-1"});
    EXPECT_EQ(media_player_network_caching(mp), -6);
    EXPECT_EQ(media_player_file_caching(mp), -1);
    media_player_release(mp);
}

TEST(Playback, RefusedAddressesEndInTheErrorState) {
    std::string file = avFile();
    std::string dir = mediaDir();
    std::filesystem::create_directories(dir + "/allowed");
    struct Case {
        std::string mrl;
        std::vector<std::string> allowed;
    } cases[] = {
        {"ftp://127.0.0.1/a.mp4", {}},
        {"rtsp://127.0.0.1/live", {}},
        {"relative/a.mp4", {}},
        {dir, {}},  // a folder
        {"file://" + dir + "/missing.mp4", {}},
        {"/dev/zero", {}},
        {file, {dir + "/allowed"}},  // outside the allowed folders
        {dir + "/allowed/../av.mp4", {dir + "/allowed"}},
        {"http://127.0.0.1:1/ a", {}},
    };
    for (const auto& c : cases) {
        input_SetAllowedFolders(c.allowed);
        Player p;
        media_player_set_media(p.mp, c.mrl);
        media_player_play(p.mp);
        EXPECT_TRUE(p.events.waitFor(MediaPlayerEncounteredError, 15)) << c.mrl;
        EXPECT_EQ(p.sink->frameCount(), 0u) << c.mrl;
    }
    input_SetAllowedFolders({});
    std::string target;
    bool network = true;
    input_SetAllowedFolders({dir});
    EXPECT_TRUE(input_CheckMrl("file://" + dir + "/av%2Emp4", &target, &network));
    EXPECT_FALSE(network);
    EXPECT_TRUE(input_CheckMrl("HTTPS://example.com/live.m3u8", &target, &network));
    EXPECT_TRUE(network);
    input_SetAllowedFolders({});
}

// The engine's network reading is held to the plain-http rule as every
// request is: a redirect to a host the rule refuses (here this machine under
// an address that is not loopback by the rule's reading) is not followed and
// nothing reaches it; one to an allowed host plays. A Location that leaves
// http (a local file) is refused as well.
TEST(Playback, RedirectsAreHeldToThePlainHttpRule) {
    std::string file = avFile();
    ASSERT_FALSE(file.empty());
    httplib::Server server;
    std::mutex lock;
    std::vector<std::string> seen;  // "HOST PATH" of every request
    server.set_logger([&](const httplib::Request& req, const httplib::Response&) {
        std::lock_guard<std::mutex> l(lock);
        seen.push_back(req.get_header_value("Host") + " " + req.path);
    });
    server.set_mount_point("/media", std::filesystem::path(file).parent_path().string());
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    const std::string name = std::filesystem::path(file).filename().string();
    const std::string refusedHost = "[::ffff:127.0.0.1]:" + std::to_string(port);
    auto redirect = [&](const std::string& path, const std::string& to) {
        server.Get(path, [to](const httplib::Request&, httplib::Response& res) { res.set_redirect(to, 302); });
    };
    redirect("/to-refused.mp4", "http://" + refusedHost + "/media/" + name);
    redirect("/to-loopback.mp4", "http://127.0.0.1:" + std::to_string(port) + "/media/" + name);
    redirect("/to-file.mp4", "file://" + file);
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(2ms);

    struct Case {
        const char* path;
        bool plays;
    };
    const Case cases[] = {{"/to-refused.mp4", false}, {"/to-file.mp4", false}, {"/to-loopback.mp4", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Player p;
        media_player_set_media(p.mp, "http://127.0.0.1:" + std::to_string(port) + c.path);
        media_player_play(p.mp);
        if (c.plays) {
            EXPECT_TRUE(waitUntil([&] { return p.sink->frameCount() > 3; }));
        } else {
            EXPECT_TRUE(p.events.waitFor(MediaPlayerEncounteredError, 15));
            EXPECT_EQ(p.sink->frameCount(), 0u);
        }
    }
    server.stop();
    serving.join();
    for (const auto& request : seen) EXPECT_EQ(request.find(refusedHost), std::string::npos) << request;
}

TEST(Playback, ByteRateAndAbsoluteTimeOverHls) {
    std::string dir = mediaDir() + "/hls";
    std::filesystem::create_directories(dir);
    ASSERT_FALSE(makeMedia("hls/a.m3u8",
                           "-f lavfi -i testsrc=size=160x120:rate=25 -t 6 -c:v libx264 -preset ultrafast -g 25 "
                           "-b:v 400k -metadata creation_time=" +
                               std::string(kCreation) +
                               " -f hls -hls_time 1 -hls_segment_type fmp4 -hls_list_size 0 "
                               "-hls_fmp4_init_filename init.mp4 OUT")
                     .empty());
    httplib::Server server;
    server.set_mount_point("/hls", dir);
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(2ms);

    {
        Player p;
        media_player_set_media(p.mp, "http://127.0.0.1:" + std::to_string(port) + "/hls/a.m3u8");
        media_player_play(p.mp);
        ASSERT_TRUE(p.events.waitFor(MediaPlayerPlaying, 15));
        ASSERT_TRUE(waitUntil([&] { return media_player_get_bps(p.mp) > 0; }, 10000ms));
        int32_t bps = media_player_get_bps(p.mp);
        EXPECT_LT(bps, 50 * 1000 * 1000);
        ASSERT_TRUE(waitUntil([&] { return p.sink->frameCount() > 3; }));
        int64_t epoch = 0;
        parseCreationTime(kCreation, &epoch);
        int64_t t = media_player_get_absolute_time(p.mp);
        int64_t base = localTimeOfDayMs(epoch);
        EXPECT_GE(t, base);
        EXPECT_LT(t, base + 7000);
        EXPECT_EQ(p.events.infoUpdates().size(), 0u);  // a seekable stream raises no latency
    }
    server.stop();
    serving.join();
}

TEST(Playback, LiveStreamOfTheLocalServiceHasByteRateAndWallClockTime) {
    kqservice::LocalService service;
    ASSERT_TRUE(service.start());
    Player p(500, 50);
    media_player_set_media(p.mp, service.host() + "/static/live/index.m3u8");
    media_player_play(p.mp);
    ASSERT_TRUE(p.events.waitFor(MediaPlayerPlaying, 20));
    ASSERT_TRUE(waitUntil([&] { return media_player_get_bps(p.mp) > 0; }, 10000ms));
    ASSERT_TRUE(waitUntil([&] { return p.sink->frameCount() > 5; }));
    // The playlist dates its segments with the wall clock: the picture on
    // screen carries today's time of day, not a time counted from the start
    // of the stream. The bounds are wide (a loaded machine plays late); what
    // they rule out is a picture dated hours away.
    int64_t shown = media_player_get_absolute_time(p.mp);
    int64_t now = localTimeOfDayMs(int64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count()));
    // Both are times of day: the lag is taken the short way round midnight,
    // and a picture dated a moment ahead of this clock is no lag at all.
    int64_t lag = (now - shown + 86400000 + 43200000) % 86400000 - 43200000;
    EXPECT_GT(lag, -60000) << "shown " << absoluteTimeText(shown) << " now " << absoluteTimeText(now);
    EXPECT_LT(lag, 300000) << "shown " << absoluteTimeText(shown) << " now " << absoluteTimeText(now);
    EXPECT_EQ(p.events.infoUpdates().size(), 0u);  // no latency to speak of
    media_player_stop(p.mp);
    service.stop();
}

namespace {

// Settings for one test, set back as it ends.
struct ScopedSettings {
    explicit ScopedSettings(std::vector<std::pair<std::string, platform::Json>> values) {
        for (auto& [key, value] : values) {
            keys.push_back(key);
            platform::Settings::shared().set(key, std::move(value));
        }
    }
    ~ScopedSettings() {
        for (const auto& key : keys) platform::Settings::shared().set(key, nullptr);
    }
    std::vector<std::string> keys;
};

// A finished HLS playlist of six 1 s segments and their fMP4 map, in a
// folder of its own: the folder.
std::string finishedHls() {
    std::string dir = mediaDir() + "/hls-bounded";
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(makeMedia("hls-bounded/a.m3u8",
                           "-f lavfi -i testsrc=size=160x120:rate=25 -t 6 -c:v libx264 -preset ultrafast -g 25 "
                           "-f hls -hls_time 1 -hls_segment_type fmp4 -hls_list_size 0 "
                           "-hls_fmp4_init_filename init.mp4 OUT")
                     .empty());
    return dir;
}

// An MP4 whose index comes after its pictures (the muxer's default), so that
// opening it reads the start and then seeks.
std::string indexLastFile() {
    return makeMedia("index-last.mp4",
                     "-f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i sine=frequency=440:sample_rate=48000 "
                     "-t 4 -c:v libx264 -preset ultrafast -g 25 -pix_fmt yuv420p -c:a aac -shortest OUT");
}

}  // namespace

// A server that answers a range with other bytes than those asked for
// (shifted by 1,000 bytes and named so or under the range asked, or the file
// from its start under another range's name), on its first answer or only on
// the later ones: the stream
// ends in the error state, never as a stream that came to its end.
TEST(Playback, BytesOtherThanThoseAskedForEndInTheErrorState) {
    auto bytes = platform::readFile(indexLastFile());
    ASSERT_TRUE(bytes);
    using Mode = HostileMediaServer::Mode;
    for (Mode mode :
         {Mode::Shifted, Mode::ShiftedOnSeeks, Mode::ShiftedQuietly, Mode::FromZero, Mode::FromZeroOnSeeks}) {
        SCOPED_TRACE(static_cast<int>(mode));
        HostileMediaServer server(*bytes, mode);
        Player p;
        media_player_set_media(p.mp, server.url());
        media_player_play(p.mp);
        EXPECT_TRUE(waitUntil([&] {
            return p.events.count(MediaPlayerEncounteredError) > 0 || p.events.count(MediaPlayerEndReached) > 0;
        }));
        EXPECT_EQ(p.events.count(MediaPlayerEncounteredError), 1);
        EXPECT_EQ(p.events.count(MediaPlayerEndReached), 0);
    }
    // The same file from an honest server plays to its end.
    HostileMediaServer honest(*bytes, Mode::Honest);
    Player p;
    media_player_set_media(p.mp, honest.url());
    media_player_play(p.mp);
    EXPECT_TRUE(p.events.waitFor(MediaPlayerEndReached, 20));
    EXPECT_GT(p.sink->frameCount(), 50u);
}

// A stream that trickles in at 2 bytes a second, far below any video's
// rate, fails as a silent one does once the stall window (shortened here)
// has passed, instead of opening for ever.
TEST(Playback, ATrickleEndsInTheErrorStateAsAStallDoes) {
    auto bytes = platform::readFile(avFile());
    ASSERT_TRUE(bytes);
    ScopedSettings settings({{"player.stallSeconds", 2}});
    for (auto mode : {HostileMediaServer::Mode::Trickle, HostileMediaServer::Mode::Silent}) {
        SCOPED_TRACE(static_cast<int>(mode));
        HostileMediaServer server(*bytes, mode);
        Player p;
        media_player_set_media(p.mp, server.url());
        media_player_play(p.mp);
        EXPECT_TRUE(p.events.waitFor(MediaPlayerEncounteredError, 12));
        EXPECT_LT(server.bytesSent(), 100) << "a trickle";
    }
}

// A playlist that never ends (entries after entries, for as long as it is
// read) fails the stream at its bound on the playlists' text: what the
// server could send is read only up to that bound and the reader's buffer.
TEST(Playback, AnEndlessPlaylistIsReadOnlyToItsBound) {
    constexpr long long kBound = 1 << 20;
    ScopedSettings settings({{"player.maxPlaylistBytes", kBound}});
    HostileMediaServer server("", HostileMediaServer::Mode::EndlessPlaylist);
    Player p;
    media_player_set_media(p.mp, server.url("live.m3u8"));
    media_player_play(p.mp);
    EXPECT_TRUE(p.events.waitFor(MediaPlayerEncounteredError, 30));
    media_player_stop(p.mp);
    // The bound, the reader's 4 MB and what the sockets hold on the way.
    EXPECT_LT(server.bytesSent(), kBound + (4 << 20) + (8 << 20));
}

// The entries of a stream's playlists are bounded: a finished playlist of
// six segments and its fMP4 map plays under a bound of 50 and fails under 5.
TEST(Playback, PlaylistEntriesAreBounded) {
    httplib::Server server;
    server.set_mount_point("/hls", finishedHls());
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(2ms);
    for (int bound : {50, 5}) {
        SCOPED_TRACE(bound);
        ScopedSettings settings({{"player.maxPlaylistEntries", bound}});
        Player p;
        media_player_set_media(p.mp, "http://127.0.0.1:" + std::to_string(port) + "/hls/a.m3u8");
        media_player_play(p.mp);
        if (bound == 50) {
            EXPECT_TRUE(waitUntil([&] { return p.sink->frameCount() > 3; }));
            EXPECT_EQ(p.events.count(MediaPlayerEncounteredError), 0);
        } else {
            EXPECT_TRUE(p.events.waitFor(MediaPlayerEncounteredError, 15));
            EXPECT_EQ(p.sink->frameCount(), 0u);
        }
    }
    server.stop();
    serving.join();
}

namespace {

// A process figure of /proc/self/status, in kB (0 when it cannot be read).
long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

// Playlists that name playlists, on a loopback server that counts its
// requests: "self.m3u8" names itself (as a variant), "self-r.m3u8" names
// itself as a rendition, "self-dots.m3u8" names itself spelled another way,
// "a.m3u8" and "b.m3u8" name each other, "q.m3u8?n=K" names "q.m3u8?n=K+1"
// (the same playlist under a new query each time), and "master.m3u8" names
// the finished playlist of the folder `dir` (mounted at /hls), which plays.
class NamingPlaylists {
public:
    explicit NamingPlaylists(const std::string& dir) {
        server_.set_mount_point("/hls", dir);
        auto master = [](const std::string& variant) {
            return "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=400000,RESOLUTION=160x120\n" + variant + "\n";
        };
        auto answer = [](const std::string& text) {
            return [text](const httplib::Request&, httplib::Response& res) {
                res.set_content(text, "application/vnd.apple.mpegurl");
            };
        };
        server_.Get("/self.m3u8", answer(master("self.m3u8")));
        server_.Get("/self-r.m3u8",
                    answer("#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"x\",URI=\"self-r.m3u8\"\n"
                           "#EXT-X-STREAM-INF:BANDWIDTH=400000,AUDIO=\"a\"\nhls/a.m3u8\n"));
        server_.Get("/self-dots.m3u8", answer(master("./hls/../self-dots.m3u8#again")));
        server_.Get("/a.m3u8", answer(master("b.m3u8")));
        server_.Get("/b.m3u8", answer(master("/a.m3u8")));
        server_.Get("/q.m3u8", [master](const httplib::Request& req, httplib::Response& res) {
            long n = req.has_param("n") ? std::atol(req.get_param_value("n").c_str()) : 0;
            res.set_content(master("q.m3u8?n=" + std::to_string(n + 1)), "application/vnd.apple.mpegurl");
        });
        server_.Get("/master.m3u8", answer(master("hls/a.m3u8")));
        server_.set_logger([this](const httplib::Request&, const httplib::Response&) { ++requests_; });
        port_ = server_.bind_to_any_port("127.0.0.1");
        serving_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(2ms);
    }
    ~NamingPlaylists() {
        server_.stop();
        serving_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_.load(); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::thread serving_;
};

}  // namespace

// A playlist that names itself, two that name each other, or the same one
// named under a new query each time asked for it without end (tens of
// thousands of requests and hundreds of megabytes a minute, no error). Now a
// playlist naming one above it fails the stream at once, and the playlists
// a stream's playlists name are bounded over its life: each ends in the
// error state (the screens' "抱歉，视频不能播放~") after a bounded number of
// requests, in little memory. A master playlist naming a real one still
// plays.
TEST(Playback, PlaylistsThatNameThemselvesEndInTheErrorState) {
    const int named = int(input_limits_t::FromSettings().i_max_playlists_named);  // the default bound
    NamingPlaylists server(finishedHls());
    struct Case {
        const char* path;
        int mostRequests;
    };
    for (const Case& c : {Case{"/self.m3u8", 1}, Case{"/self-r.m3u8", 1}, Case{"/self-dots.m3u8", 1},
                          Case{"/a.m3u8", 2}, Case{"/q.m3u8?n=0", named + 1}}) {
        SCOPED_TRACE(c.path);
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        const long before = statusKb("VmRSS");
        const int requests = server.requests();
        Player p;
        media_player_set_media(p.mp, server.url(c.path));
        media_player_play(p.mp);
        EXPECT_TRUE(p.events.waitFor(MediaPlayerEncounteredError, 60));
        media_player_stop(p.mp);
        EXPECT_LE(server.requests() - requests, c.mostRequests);
        EXPECT_LT(statusKb("VmHWM") - before, 64 * 1024) << "kB more at the peak";
        EXPECT_EQ(p.sink->frameCount(), 0u);
    }
    Player p;
    media_player_set_media(p.mp, server.url("/master.m3u8"));
    media_player_play(p.mp);
    EXPECT_TRUE(waitUntil([&] { return p.sink->frameCount() > 3; }));
    EXPECT_EQ(p.events.count(MediaPlayerEncounteredError), 0);
}

// Every reading of a playlist counts over the stream's life, a live
// playlist read again as well: under a bound of 4 readings the local
// service's live stream fails at its fifth.
TEST(Playback, ALivePlaylistsReadingsCountOverTheStreamsLife) {
    ScopedSettings settings({{"player.maxPlaylistReadings", 4}});
    kqservice::LocalService service;
    ASSERT_TRUE(service.start());
    Player p(500, 50);
    media_player_set_media(p.mp, service.host() + "/static/live/index.m3u8");
    media_player_play(p.mp);
    EXPECT_TRUE(p.events.waitFor(MediaPlayerEncounteredError, 30));
    media_player_stop(p.mp);
    service.stop();
}

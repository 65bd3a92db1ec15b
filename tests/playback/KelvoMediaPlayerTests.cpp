// The player class and the engine player object over real files made with
// the ffmpeg program; events reach the main run loop.

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/MediaEnginePlayer.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using kqtest::makeMedia;

// Plays generated clips through the player and checks the state numbers it posts, along with its
// clock, volume and log output. Notifications arrive on the main run loop, so a test attaches a
// StateLog before starting playback and then pumps the loop until the wanted state turns up. The
// usual path is 1 opening, 2 buffering, 3 buffered, 6 playing, then 0 at a stop or at the end; 7
// is paused, 5 an error and 8 too much latency. The cache type is shared by all players, so the
// fixture resets it.
std::string shortFile() {
    // 1.2 seconds at 25 frames a second is about 30 pictures, short enough to wait for the real
    // end. The creation time is what the absolute time test reads back.
    return makeMedia(
        "short.mp4",
        "-f lavfi -i testsrc=size=96x64:rate=25 -f lavfi -i sine=sample_rate=48000 -t 1.2 -c:v libx264 "
        "-preset ultrafast -g 25 -c:a aac -shortest -metadata creation_time=2026-12-13T01:02:03.000000Z OUT");
}

// Records the player's state on every "KLMediaStateChangedNotification".
struct StateLog {
    // The observer captures this, so a log must stay where it was built. Passing the player as
    // sender keeps other players' notifications out.
    explicit StateLog(const KelvoMediaPlayer* player) {
        token = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
            "KLMediaStateChangedNotification", player, [this](const platform::Notification& n) {
                // The pointer form of any_cast gives null for a wrong type instead of throwing, so
                // a bad sender fails the test cleanly.
                auto p = std::any_cast<std::shared_ptr<KelvoMediaPlayer>>(&n.object);
                ASSERT_TRUE(p && *p);
                EXPECT_TRUE(platform::RunLoop::main().isMainThread());
                states.push_back((*p)->mediaPlayerState());
            }));
    }
    // Searches only states not yet consumed, so successive calls check order. With 1, 2, 3, 6
    // logged, waitFor(6) moves seen to 4, and a following waitFor(0) needs a later 0. A timeout
    // returns false and leaves seen alone.
    bool waitFor(int64_t state, double seconds = 15) {
        size_t from = seen;
        bool ok = platform::RunLoop::main().runUntil(
            [&] {
                for (size_t i = from; i < states.size(); ++i)
                    if (states[i] == state) {
                        seen = i + 1;
                        return true;
                    }
                return false;
            },
            seconds);
        return ok;
    }
    std::vector<int64_t> states;
    size_t seen = 0;
    // Declared last, so it is destroyed before the vector its observer writes to.
    platform::ObserverToken token;
};

struct PlayerTest : ::testing::Test {
    void SetUp() override {
        kqtest::resetState();
        KelvoMediaPlayer::setCacheType(1);
    }
};

}  // namespace

TEST_F(PlayerTest, CachingOptionsFollowTheCacheType) {
    // Types 1 and 2 select presets; other values are used as the network figure itself. The file
    // figure is a quarter of it, truncated toward zero: 7 / 4 gives 1 and -6 / 4 gives -1.
    struct Case {
        int32_t type;
        int64_t network, file;
    } cases[] = {{1, 200, 50}, {2, 4000, 1000}, {5000, 5000, 1250}, {7, 7, 1}, {-6, -6, -1}};
    for (const auto& c : cases) {
        KelvoMediaPlayer::setCacheType(c.type);
        auto engine = MediaEnginePlayer::init();
        EXPECT_EQ(engine->networkCaching(), c.network) << c.type;
        EXPECT_EQ(engine->fileCaching(), c.file) << c.type;
    }
    EXPECT_EQ(MediaEnginePlayer::cachingOptions(5000),
              (std::vector<std::string>{"--network-caching=5000", "--file-caching=1250"}));
}

TEST_F(PlayerTest, EngineEventsMapToStates) {
    using namespace engine;
    // The payloads share a union, so only the member belonging to the type is written.
    auto ev = [](int type, float cache = 0, int64_t infoType = 0, int64_t infoValue = 0) {
        event_t e;
        e.type = type;
        if (type == MediaPlayerBuffering) e.u.media_player_buffering.new_cache = cache;
        if (type == MediaPlayerInfoUpdate) e.u.media_player_info_update = {infoType, infoValue};
        return e;
    };
    // An empty state means the event changes nothing. Buffering counts as done only at 100, so
    // 99.99 still gives 2. Info type 1 gives 8 only above 30000, and type 2 gives nothing even at
    // 90000.
    struct Case {
        event_t e;
        std::optional<int64_t> state;
    } cases[] = {
        {ev(MediaPlayerOpening), 1},
        {ev(MediaPlayerBuffering, 99), 2},
        {ev(MediaPlayerBuffering, 100), 3},
        {ev(MediaPlayerBuffering, 99.99f), 2},
        {ev(MediaPlayerPlaying), 6},
        {ev(MediaPlayerPaused), 7},
        {ev(MediaPlayerStopped), 0},
        {ev(MediaPlayerEndReached), 0},
        {ev(MediaPlayerEncounteredError), 5},
        {ev(MediaPlayerInfoUpdate, 0, 1, 30000), std::nullopt},
        {ev(MediaPlayerInfoUpdate, 0, 1, 30001), 8},
        {ev(MediaPlayerInfoUpdate, 0, 2, 90000), std::nullopt},
        {ev(MediaPlayerTimeChanged), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MediaEnginePlayer::stateForEvent(c.e), c.state) << c.e.type;
}

TEST_F(PlayerTest, StartsPlaysAndReportsTheEndAsZero) {
    std::string file = shortFile();
    ASSERT_FALSE(file.empty());
    auto player = KelvoMediaPlayer::initWithContentPath(file);
    EXPECT_EQ(player->mediaPlayerState(), 0);
    EXPECT_FALSE(player->isPreparedToPlay());
    StateLog log(player.get());
    // No play() follows: preparing alone must carry the player to state 6.
    player->prepareToPlay();
    ASSERT_TRUE(log.waitFor(6, 15));
    EXPECT_EQ(log.states.front(), 1);
    EXPECT_EQ(player->playbackState(), 1);
    ASSERT_GE(log.states.size(), 3u);
    EXPECT_EQ(log.states[1], 2);
    // If 3 was never logged, find returns end(), which is not before six, so the check below fails
    // as it should.
    auto three = std::find(log.states.begin(), log.states.end(), 3);
    auto six = std::find(log.states.begin(), log.states.end(), 6);
    EXPECT_LT(three, six);  // buffering done, then playing
    EXPECT_TRUE(player->isPlaying());
    ASSERT_TRUE(log.waitFor(0, 6));  // the end of the file
    EXPECT_EQ(player->mediaPlayerState(), 0);
    EXPECT_EQ(player->playbackState(), 0);
    // Well under the roughly 30 pictures in the clip, which leaves room for dropped ones.
    EXPECT_GT(player->view()->frameCount(), 10u);
    player->shutdown();
}

TEST_F(PlayerTest, PauseStopAndShutdown) {
    std::string file = shortFile();
    auto player = KelvoMediaPlayer::initWithContentURL("file://" + file);
    StateLog log(player.get());
    player->play();
    ASSERT_TRUE(log.waitFor(6, 15));
    player->pause();
    ASSERT_TRUE(log.waitFor(7));
    EXPECT_EQ(player->playbackState(), 2);
    player->play();
    // The 6 from the first start is already consumed, so this needs a fresh one after the pause.
    ASSERT_TRUE(log.waitFor(6, 15));
    player->stop();
    ASSERT_TRUE(log.waitFor(0));
    EXPECT_FALSE(player->isPlaying());

    player->shutdown();
    player->shutdown();  // a second call does nothing
    // Playing after shutdown must not bring anything back; the getters below then return fixed
    // fallbacks.
    player->play();
    EXPECT_EQ(player->view(), nullptr);
    EXPECT_EQ(player->mediaplayer(), nullptr);
    EXPECT_EQ(player->duration(), -1);
    EXPECT_EQ(player->currentPlaybackTime(), -1);
    EXPECT_EQ(player->getBps(), 0);
    EXPECT_EQ(player->stopAudio(), 0);
    EXPECT_FALSE(player->absoluteTimeStamp().has_value());
    EXPECT_EQ(player->loadState(), 0u);
    EXPECT_EQ(player->playbackState(), 0);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(PlayerTest, DurationOfANinetySecondFile) {
    std::string file = makeMedia("long90.mp4",
                                 "-f lavfi -i color=c=gray:size=32x32:rate=5 -t 90 -c:v libx264 -preset ultrafast "
                                 "-g 50 OUT");
    ASSERT_FALSE(file.empty());
    auto player = KelvoMediaPlayer::initWithContentPath(file);
    // This is -1 millisecond expressed in seconds, distinct from the plain -1 returned after
    // shutdown.
    EXPECT_DOUBLE_EQ(player->duration(), -0.001);  // not opened yet
    StateLog log(player.get());
    player->play();
    ASSERT_TRUE(log.waitFor(6, 15));
    EXPECT_DOUBLE_EQ(player->duration(), 90.0);
    // At 5 frames a second, -g 50 allows 10 seconds between key frames, so the target may lie
    // between two of them. The position must still reach 45 and stay below 47.
    player->setCurrentPlaybackTime(45.0);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return player->currentPlaybackTime() >= 45.0; }, 15));
    EXPECT_LT(player->currentPlaybackTime(), 47.0);
    player->shutdown();
    EXPECT_EQ(player->duration(), -1);
}

TEST_F(PlayerTest, AudioOffThenOnUsesTheStoredVolume) {
    auto player = KelvoMediaPlayer::initWithContentPath(shortFile());
    engine::media_player_t* mp = player->mediaplayer()->enginePlayer();
    EXPECT_EQ(engine::audio_get_volume(mp), 100);  // the engine's own level
    player->enableAudio(false);
    EXPECT_EQ(engine::audio_get_volume(mp), 0);
    player->enableAudio(true);
    // Nothing was stored yet, so switching on applies the default of 50, not the engine's earlier
    // 100.
    EXPECT_EQ(engine::audio_get_volume(mp), 50);
    player->setVolum(80);
    player->enableAudio(false);
    player->enableAudio(true);
    // Switching off sets the engine to 0 but must leave the stored 80 intact.
    EXPECT_EQ(engine::audio_get_volume(mp), 80);
    player->shutdown();
}

TEST_F(PlayerTest, AbsoluteTimeTextAndByteRate) {
    auto player = KelvoMediaPlayer::initWithContentPath(shortFile());
    EXPECT_EQ(player->absoluteTimeStamp(), std::optional<std::string>("-1"));  // no input yet
    StateLog log(player.get());
    player->play();
    ASSERT_TRUE(log.waitFor(6, 15));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return player->view()->frameCount() > 3; }, 15));
    auto text = player->absoluteTimeStamp();
    ASSERT_TRUE(text);
    // 01:02:03 UTC is 09:02:03 in Asia/Shanghai: eight digits "902030xx".
    EXPECT_EQ(text->size(), 8u) << *text;
    // These digits cover the hour, the minute and the tens of seconds, so playback moving from
    // second 03 to 04 does not matter.
    EXPECT_EQ(text->substr(0, 4), "9020");
    EXPECT_GE(player->getBps(), 0);
    EXPECT_EQ(player->stopAudio(), 0);
    EXPECT_EQ(player->stopAudio(), 0);
    player->shutdown();
}

TEST_F(PlayerTest, LatencyAboveThirtySecondsRestartsThePlayer) {
    auto player = KelvoMediaPlayer::initWithContentPath(shortFile());
    StateLog log(player.get());
    player->play();
    ASSERT_TRUE(log.waitFor(6, 15));
    engine::media_player_t* mp = player->mediaplayer()->enginePlayer();
    engine::event_t e;
    e.type = engine::MediaPlayerInfoUpdate;
    e.u.media_player_info_update = {1, 30000};
    // Sent by hand through the engine's own event manager, so it takes the same route as a real
    // latency report.
    engine::media_player_event_manager(mp)->send(&e);
    // A state that should not come cannot be waited for, so the loop runs briefly to let a wrong
    // one show up.
    platform::RunLoop::main().runFor(0.05);
    EXPECT_EQ(std::count(log.states.begin(), log.states.end(), 8), 0);

    e.u.media_player_info_update = {1, 30001};
    engine::media_player_event_manager(mp)->send(&e);
    ASSERT_TRUE(log.waitFor(8));
    EXPECT_EQ(player->mediaPlayerState(), 8);
    // The restart: stopped, then opening and playing again.
    ASSERT_TRUE(log.waitFor(0));
    // As each wait consumes what it finds, this proves the order 8, 0, 1, 6.
    ASSERT_TRUE(log.waitFor(1));
    ASSERT_TRUE(log.waitFor(6, 15));
    uint64_t frames = player->view()->frameCount();
    // States alone could be right with a frozen picture, so new frames must arrive after the
    // restart.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return player->view()->frameCount() > frames + 3; }, 15));
    player->shutdown();
}

TEST_F(PlayerTest, AnAddressThatCannotPlayReportsError) {
    // A loopback address keeps the failure independent of any outside network.
    auto player = KelvoMediaPlayer::initWithContentURL("ftp://127.0.0.1/live");
    StateLog log(player.get());
    player->play();
    ASSERT_TRUE(log.waitFor(5));
    EXPECT_EQ(player->loadState(), 2u);
    player->shutdown();
}

TEST_F(PlayerTest, StateLinesAreDebugLines) {
    // A clip's start brings dozens of buffering states, each with its line:
    // they are shown only when debug lines are.
    std::string file = shortFile();
    ASSERT_FALSE(file.empty());
    for (const auto& [level, shown] :
         {std::pair{platform::LogLevel::Info, false}, std::pair{platform::LogLevel::Debug, true}}) {
        platform::setLogLevel(level);
        auto player = KelvoMediaPlayer::initWithContentPath(file);
        StateLog log(player.get());
        ::testing::internal::CaptureStderr();
        player->prepareToPlay();
        // The result is kept and asserted only after the capture ends; an ASSERT here would leave
        // the test with stderr still captured.
        const bool playing = log.waitFor(6, 15);
        player->shutdown();
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(playing);
        EXPECT_EQ(said.find("[debug] >>>>>>>>>buffering<<<<<<<<<") != std::string::npos, shown) << said;
        // The bare marker also catches a state line printed at a level other than debug.
        EXPECT_EQ(said.find(">>>>>>>>>") != std::string::npos, shown) << said;
    }
    // The last pass leaves debug on, and the level applies to the whole process.
    platform::setLogLevel(platform::LogLevel::Info);
}

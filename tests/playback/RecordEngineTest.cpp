// The single-stream engine: its answers to every player state on the
// virtual clock (the states are the player's notifications, sent here from a
// player whose address never answers), the transfer records they write, and
// real playback of the local service's file and live stream.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cmath>

#include <any>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/KelvoMediaPlayerView.h"
#include "playback/LoadingAnimationView.h"
#include "playback/VNRecordStreamingEngine.h"
#include "tests/service/LocalService.h"
#include "tests/playback/SilentServer.h"
#include "tests/support/HostileMediaServer.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/TestSupport.h"

using platform::Json;
using platform::RunLoop;

namespace {

// What the engine told its screen, in order.
struct RecordListener : VNRecordStreamingEngineDelegate {
    // Kept as a list and not as counters, because the tests compare the order and the repeats as
    // well.
    std::vector<std::string> calls;
    void reLayoutInterface(VNRecordStreamingEngine*) override { calls.push_back("reLayout"); }
    void mediaPreparedToPlay(VNRecordStreamingEngine*) override { calls.push_back("prepared"); }
    void bufferingDone(VNRecordStreamingEngine*) override { calls.push_back("bufferingDone"); }
    void mediaPlayBackDidFinish(VNRecordStreamingEngine*) override { calls.push_back("finished"); }
    void mediaPlayerError(VNRecordStreamingEngine*) override { calls.push_back("error"); }
    // Finds the call at any position; tests that need the order compare `calls` itself.
    bool saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// Started by the first test that plays a real stream; the tests on the virtual clock do not ask
// for it.
kqservice::LocalService& recordService() {
    static kqservice::LocalService& s = kqservice::startForProcess();
    return s;
}

// Reads the stored list afresh on each call and returns a copy, so a list kept in a variable does
// not follow later records.
Json records() { return platform::UserDefaults::standard().object(VNRecordStreamingEngine::kTransferKey); }

// One entry per record, oldest first. As the tests below show, "1" is written at the first ready,
// "3" when a later buffering ends, "5" on an error, "4" on closing while buffering, and "2" on
// closing a stream that was never ready.
std::vector<std::string> subTypes() {
    std::vector<std::string> out;
    for (const auto& r : records()) out.push_back(r["SubType"]);
    return out;
}

// Whole milliseconds of the virtual clock, in step with subTypes(): 1.5 s is 1500.
std::vector<int> durations() {
    std::vector<int> out;
    for (const auto& r : records()) out.push_back(r["Duration"]);
    return out;
}

// The engine is made by each test, mostly through openStalled(). With a stream that never answers,
// the states come from report() and the durations can be foretold to the millisecond.
struct RecordEngineTest : ::testing::Test {
    void SetUp() override {
        kqtest::resetState();
        platform::Reachability::forceStatus(2);
        host = std::make_shared<platform::View>(platform::Rect{0, 0, 375, 210});
        listener = std::make_shared<RecordListener>();
    }
    // Many tests have released the engine already, so a second release must do nothing. The
    // network status and the system version are set for the whole process and are cleared here
    // even when a test stops halfway.
    void TearDown() override {
        if (engine) engine->releaseResource();
        platform::Reachability::forceStatus(std::nullopt);
        platform::Settings::shared().set("device.systemVersion", nullptr);
    }
    // An engine on a stream that never answers; the test plays the player.
    void openStalled(bool live = false, const std::string& definition = "高清", const std::string& id = "g1") {
        std::string url = playbacktest::SilentServer::shared().url("stalled.mp4");
        // The recording is opened as a remote address (false), from second 0 and not paused (the
        // last false). Live streams take none of these three.
        engine = live ? VNRecordStreamingEngine::initWithLiveStreamingUrl(url, host, listener, definition, id)
                      : VNRecordStreamingEngine::initWithRecordStreamingUrl(url, false, host, 0, listener, definition,
                                                                            id, false);
        // Fatal assertions need a function that returns nothing, so the helper leaves the engine
        // in the fixture instead of returning it.
        ASSERT_TRUE(engine->moviePlayer());
    }
    // The player reports `state`.
    void report(int state) {
        // Held through the post, since the engine may drop its player while it answers. The state
        // is set first, so that an observer asking the player finds the one announced.
        auto player = engine->moviePlayer();
        player->setMediaPlayerState(state);
        platform::NotificationCenter::defaultCenter().post("KLMediaStateChangedNotification", player.get(),
                                                           std::any(player));
    }
    std::shared_ptr<platform::View> host;
    std::shared_ptr<RecordListener> listener;
    std::shared_ptr<VNRecordStreamingEngine> engine;
};

}  // namespace

TEST_F(RecordEngineTest, StatesCallbacksAndRecordsOnTheVirtualClock) {
    openStalled();
    // The layout callback comes during creation, before the player has reported anything.
    EXPECT_EQ(listener->calls, std::vector<std::string>{"reLayout"});
    auto picture = engine->moviePlayer()->view();
    EXPECT_EQ(picture->superview(), host);
    EXPECT_EQ(picture->frame(), (platform::Rect{0, 0, 375, 210}));
    ASSERT_TRUE(engine->activity());  // shown from the start
    EXPECT_EQ(engine->activity()->superview(), picture);
    // Centred on the picture: (375 - 160) / 2 = 107.5 and (210 - 160) / 2 = 25.
    EXPECT_EQ(engine->activity()->frame(), (platform::Rect{107.5, 25, 160, 160}));
    EXPECT_EQ(engine->bpsLabel()->text(), "0KB/S");

    RunLoop::main().advance(0.5);
    // Buffering before the first ready does not restart the measuring: ready at 1.5 s still gives
    // 1500 below, where counting from here would give 1000.
    report(2);
    report(1);  // opening, playing and paused change nothing
    report(6);
    RunLoop::main().advance(1.0);
    report(3);  // ready 1.5 s after creation
    // The first state 3 is told as "prepared"; the later ones are told as "bufferingDone".
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"reLayout", "prepared"}));
    EXPECT_FALSE(engine->activity());
    EXPECT_EQ(subTypes(), std::vector<std::string>{"1"});
    EXPECT_EQ(durations(), std::vector<int>{1500});

    RunLoop::main().advance(2.0);
    // Buffering starts at 3.5 s. The two reports of state 3 at 4.3 and 4.5 s therefore give 800
    // and 1000.
    report(2);
    EXPECT_TRUE(engine->activity());
    RunLoop::main().advance(0.8);
    report(3);
    RunLoop::main().advance(0.2);
    report(3);  // a second "buffering done" measures from the same start
    EXPECT_EQ(subTypes(), (std::vector<std::string>{"1", "3", "3"}));
    EXPECT_EQ(durations(), (std::vector<int>{1500, 800, 1000}));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"reLayout", "prepared", "bufferingDone", "bufferingDone"}));

    // A new buffering start at 4.5 s, from which the error at 4.8 s and the closing at 5.5 s are
    // both measured.
    report(2);
    report(0);  // the end keeps a loading view that is shown
    EXPECT_TRUE(engine->isPlayCompleted());
    EXPECT_EQ(engine->lastMediaPlayTime(), 0);
    EXPECT_TRUE(engine->activity());
    RunLoop::main().advance(0.3);
    // An error during buffering is measured from the buffering start, here 300 ms, and takes the
    // loading view away.
    report(5);
    EXPECT_FALSE(engine->activity());
    EXPECT_EQ(subTypes(), (std::vector<std::string>{"1", "3", "3", "5"}));
    EXPECT_EQ(durations().back(), 300);
    EXPECT_EQ(listener->calls.back(), "error");

    // Closing while buffering writes "4" from the last buffering start.
    Json posted;
    int posts = 0;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter().addObserver(
        VNRecordStreamingEngine::kTransferNotification, nullptr, [&](const platform::Notification& n) {
            ++posts;
            // The notification carries the list itself as a Json value; the cast throws on any
            // other type.
            posted = std::any_cast<Json>(n.object);
        }));
    // 5.5 - 4.5 = 1 s, hence 1000: the error in between did not set a new start.
    RunLoop::main().advance(0.7);
    engine->engineWillClosed();
    EXPECT_EQ(subTypes(), (std::vector<std::string>{"1", "3", "3", "5", "4"}));
    EXPECT_EQ(durations().back(), 1000);
    EXPECT_EQ(posts, 1);
    // The post holds the whole stored list with the closing record already in it, so the record is
    // stored before the post.
    EXPECT_EQ(posted, records());
    engine->engineWillClosed();  // again: the closing record again, measured to now
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(subTypes().size(), 6u);

    engine->releaseResource();
    EXPECT_FALSE(engine->moviePlayer());
    EXPECT_TRUE(host->subviews().empty());
    engine->releaseResource();  // twice: nothing more
    // Without a player the times are 0 and the absolute time is empty; the screen may still ask
    // after a release.
    EXPECT_EQ(engine->mediaDuration(), 0);
    EXPECT_EQ(engine->currentMediaPlayTime(), 0);
    EXPECT_FALSE(engine->currentMediaAbsoluteTime());
}

TEST_F(RecordEngineTest, LoadingAnimationPlaysTheSportsSeriesFrameByFrame) {
    struct Case {
        const char* sport;
        std::vector<std::string> names;
        // Seconds for one round through all the pictures, not for a single one.
        double duration;
    } cases[] = {
        {"basketball", KQUtility::basketballViewAnimationImageNames(), 1.64},
        {"football", KQUtility::footballViewAnimationImageNames(), 1.48},
        {"other", KQUtility::otherViewAnimationImageNames(), 1.52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sport);
        // Has to come before the engine is opened, because the loading view with its pictures is
        // made along with it.
        KQUtility::setCurrentSportType(c.sport);
        openStalled();
        ASSERT_TRUE(engine->activity());
        std::shared_ptr<LoadingAnimationView> animation;
        // The loading view has other subviews possible beside the animation, so it is found by its
        // type and not by its position.
        for (const auto& v : engine->activity()->subviews())
            if (auto a = std::dynamic_pointer_cast<LoadingAnimationView>(v)) animation = a;
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->frame(), (platform::Rect{30, 0, 100, 100}));
        auto shown = [&] { return animation->currentImage() ? animation->currentImage()->name() : std::string(); };
        EXPECT_EQ(shown(), c.names[0]);  // the first picture at once
        double step = c.duration / double(c.names.size());
        // Three and a half steps, the middle of the fourth picture, so that a small rounding of
        // the timer cannot tip the result to a neighbour.
        RunLoop::main().advance(step * 3 + step / 2);
        EXPECT_EQ(shown(), c.names[3]);
        // One full round later the same picture must be back; a series that stopped at its end
        // would show another.
        RunLoop::main().advance(c.duration);  // round again, same place
        EXPECT_EQ(shown(), c.names[3]);
        report(3);  // ready: the loading view goes
        EXPECT_FALSE(engine->activity());
        // Each round opens its own engine on the same host, so the old one is taken down first.
        engine->releaseResource();
    }
}

TEST_F(RecordEngineTest, ClosingRecordsByWhereTheStreamWas) {
    struct Case {
        const char* name;
        // Each wait counts from the step before it: {0.3, 2}, {0.2, 3}, {1.0, 6} reports at 0.3,
        // 0.5 and 1.5 s, and the ready at 0.5 s gives the 500.
        std::vector<std::pair<double, int>> steps;  // wait, then report the state (-1: none)
        // Counts from the last step. The error case closes at 0.6 + 1.0 = 1.6 s and, never having
        // been ready, gives 1600 from creation. The rebuffering case starts buffering at 1.1 s and
        // closes at 1.5 s, which gives 400.
        double closeAfter;
        std::vector<std::string> subTypes;
        std::vector<int> durations;
    } cases[] = {
        {"never ready, closed after 4.2 s", {}, 4.2, {"2"}, {4200}},
        {"ready and playing: no loading record", {{0.3, 2}, {0.2, 3}, {1.0, 6}}, 2.0, {"1"}, {500}},
        {"error before any buffering: measured from creation", {{0.6, 5}}, 1.0, {"5", "2"}, {600, 1600}},
        {"rebuffering when closed", {{0.1, 3}, {1.0, 2}}, 0.4, {"1", "4"}, {100, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records pile up in the defaults, so each case begins with none.
        platform::UserDefaults::standard().removeAll();
        openStalled();
        for (auto [wait, state] : c.steps) {
            RunLoop::main().advance(wait);
            report(state);
        }
        RunLoop::main().advance(c.closeAfter);
        engine->engineWillClosed();
        EXPECT_EQ(subTypes(), c.subTypes);
        EXPECT_EQ(durations(), c.durations);
        engine->releaseResource();
    }
}

TEST_F(RecordEngineTest, EveryRecordIsOnDiskWhenItsWriteReturns) {
    // A process killed right after a record loses nothing: the defaults
    // file holds it as soon as the write returns, not a moment later.
    platform::UserDefaults::standard().removeAll();
    openStalled();
    // Reads and parses the file instead of asking the defaults, whose copy in memory would hide a
    // late write. A missing file, a text that is not JSON or a missing list counts as 0.
    auto stored = [] {
        auto text = platform::readFile(platform::UserDefaults::standard().path());
        auto file = text ? platform::jsonParse(*text) : std::nullopt;
        const Json* list = file ? platform::jsonFind(*file, VNRecordStreamingEngine::kTransferKey) : nullptr;
        return list && list->is_array() ? list->size() : 0u;
    };
    report(3);  // ready: SubType "1"
    EXPECT_EQ(stored(), 1u);
    // Nothing runs the loop between a write and its check, so a write left to a timer would be
    // noticed. The list also has to grow by one each time, up to twelve.
    for (size_t n = 2; n <= 12; ++n) {
        engine->addvideoTransferLogWithSubType("3", 100);
        EXPECT_EQ(stored(), n);
    }
}

TEST_F(RecordEngineTest, RecordFields) {
    // UserId is empty for the cases of the table; the end of the test sets a user and looks for it
    // in a new record.
    KQUtility::setUseId("");
    struct Case {
        bool live;
        const char* definition;
        const char* id;
        // The reachability status and the record's number differ: status 2 is written as 1, status
        // 1 as 2, and status 0 leaves the field out.
        int network;
        // "1" for a live stream, "2" for a recording.
        const char* videoType;
        // Follows the name of the quality: 超清 gives "1", 高清 "2" and 标清 "3". 原画 has no number, so
        // the field is missing.
        const char* videoStd;  // "" when absent
        int networkValue;      // 0 when absent
    } cases[] = {
        {true, "高清", "g7", 2, "1", "2", 1},
        {false, "原画", "v9", 1, "2", "", 2},
        {false, "超清", "", 0, "2", "1", 0},
        {true, "标清", "g8", 2, "1", "3", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        platform::UserDefaults::standard().remove(VNRecordStreamingEngine::kTransferKey);
        openStalled(c.live, c.definition, c.id);
        // Changed after the engine was opened under status 2: the record has to name the network
        // at the time of writing, not that of the opening.
        platform::Reachability::forceStatus(c.network);
        // The stream was never ready, so closing writes exactly one record, of SubType "2".
        engine->engineWillClosed();
        auto list = records();
        ASSERT_EQ(list.size(), 1u);
        // Through a const reference operator[] cannot add a missing key, so the fields that may be
        // absent are looked up with contains().
        const Json& r = list[0];
        EXPECT_EQ(r["@version"], "1");
        EXPECT_EQ(r["LogLevel"], "3");
        EXPECT_EQ(r["AppId"], "1000000");
        EXPECT_EQ(r["Type"], "lag");
        EXPECT_EQ(r["SubType"], "2");
        EXPECT_TRUE(r["Duration"].is_number_integer());
        EXPECT_EQ(r["UserId"], "");
        EXPECT_EQ(r["PhoneM"], KQUtility::currentDeviceModel());
        EXPECT_EQ(r["ClientId"], KQUtility::clientId());
        EXPECT_EQ(r["VideoType"], c.videoType);
        EXPECT_EQ(r["TraceId"], c.id);
        // An unknown quality or no network leaves the key out altogether, while an empty TraceId
        // or UserId is written as an empty text.
        if (*c.videoStd) EXPECT_EQ(r["VideoStd"], c.videoStd);
        else EXPECT_FALSE(r.contains("VideoStd"));
        if (c.networkValue) EXPECT_EQ(r["Network"], c.networkValue);
        else EXPECT_FALSE(r.contains("Network"));
        // The device's own zone with its offset (the tests run in UTC+8).
        std::string stamp = r["@timestamp"];
        // 19 characters of date and time with the "T" at position 10, then five for the offset:
        // 24.
        ASSERT_EQ(stamp.size(), 24u) << stamp;
        EXPECT_EQ(stamp.substr(10, 1), "T");
        EXPECT_EQ(stamp.substr(19), "+0800");
        engine->releaseResource();
        // The next round opens its engine under the usual status again.
        platform::Reachability::forceStatus(2);
    }
    KQUtility::setUseId("u42");
    platform::UserDefaults::standard().remove(VNRecordStreamingEngine::kTransferKey);
    openStalled();
    engine->engineWillClosed();
    EXPECT_EQ(records()[0]["UserId"], "u42");
}

TEST_F(RecordEngineTest, NoAddressNoPlayerAndAnEmptyListPostsNothing) {
    int posts = 0;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter().addObserver(
        VNRecordStreamingEngine::kTransferNotification, nullptr, [&](const platform::Notification&) { ++posts; }));
    // With no address the engine still exists but has no player: it adds nothing to the host and
    // does not even ask for a layout.
    engine = VNRecordStreamingEngine::initWithLiveStreamingUrl(std::nullopt, host, listener, "高清", "g1");
    EXPECT_FALSE(engine->moviePlayer());
    EXPECT_TRUE(host->subviews().empty());
    EXPECT_TRUE(listener->calls.empty());
    // A screen may send any of these while there is no player, so each has to pass without effect.
    engine->seekTo(10);
    engine->pauseRecordVideo();
    engine->playRecordVideo();
    engine->resizeFrame({0, 0, 667, 375});
    EXPECT_EQ(engine->mediaDuration(), 0);
    EXPECT_EQ(engine->currentMediaPlayTime(), 0);
    EXPECT_FALSE(engine->currentMediaAbsoluteTime());
    engine->releaseResource();

    // Ready and not loading: the close writes nothing, and with nothing
    // stored nothing is posted.
    openStalled();
    report(3);
    // Getting ready has just stored a "1". Without this removal the closing would find that record
    // and post it.
    platform::UserDefaults::standard().remove(VNRecordStreamingEngine::kTransferKey);
    engine->engineWillClosed();
    EXPECT_EQ(posts, 0);
    // A list that is there but empty counts like a missing one.
    platform::UserDefaults::standard().set(VNRecordStreamingEngine::kTransferKey, Json::array());
    engine->engineWillClosed();
    EXPECT_EQ(posts, 0);
}

TEST_F(RecordEngineTest, ByteRateAndAbsoluteTimeTexts) {
    // Whole kilobytes of 1024, rounded down: 5119 / 1024 is 4.99 and shows as 4, and anything
    // below 1024 shows as 0.
    struct {
        int bps;
        const char* text;
    } rates[] = {{0, "0KB/S"}, {1023, "0KB/S"}, {1024, "1KB/S"}, {5120, "5KB/S"}, {5119, "4KB/S"}};
    for (auto r : rates) EXPECT_EQ(VNRecordStreamingEngine::bpsText(r.bps), r.text) << r.bps;
    // Shorter times are filled up with zeros in front to nine digits, so "5123" gets five of them.
    // "0" and "-1" are not times and stay as they are.
    struct {
        const char* in;
        const char* out;
    } times[] = {{"93015123", "093015123"}, {"143015123", "143015123"}, {"0", "0"}, {"-1", "-1"},
                 {"5123", "000005123"},     {"1015123", "001015123"}};
    for (auto t : times) EXPECT_EQ(VNRecordStreamingEngine::paddedAbsoluteTime(t.in), t.out) << t.in;
}

TEST_F(RecordEngineTest, PictureSizeResizeAndOlderSystems) {
    host->setFrame({0, 0, 320, 568});
    // Under 7.1 the picture takes the host's sides swapped, 568 by 320 on a host of 320 by 568.
    // With the setting cleared it takes them as they are.
    platform::Settings::shared().set("device.systemVersion", "7.1");
    openStalled();
    EXPECT_EQ(engine->moviePlayer()->view()->frame(), (platform::Rect{0, 0, 568, 320}));
    engine->releaseResource();
    platform::Settings::shared().set("device.systemVersion", nullptr);
    // The size is worked out when the engine is created, so the change of system version needs a
    // new engine.
    openStalled();
    EXPECT_EQ(engine->moviePlayer()->view()->frame(), (platform::Rect{0, 0, 320, 568}));
    engine->resizeFrame({20, 30, 667, 375});
    // Only the size of the given frame is used: the picture stays at the origin of its host, and
    // 20 and 30 are dropped.
    EXPECT_EQ(engine->moviePlayer()->view()->frame(), (platform::Rect{0, 0, 667, 375}));
    ASSERT_TRUE(engine->activity());
    // The loading view is centred anew: (667 - 160) / 2 = 253.5 and (375 - 160) / 2 = 107.5.
    EXPECT_EQ(engine->activity()->frame(), (platform::Rect{253.5, 107.5, 160, 160}));
}

// ---------------------------------------------------------------- real streams

namespace {

// Runs the main loop until the call arrives, or returns false after `seconds`. A call already in
// the list satisfies it, so a test that opens several streams with one listener clears the list in
// between.
bool waitFor(const RecordListener& l, const std::string& call, double seconds = 20) {
    return RunLoop::main().runUntil([&] { return l.saw(call); }, seconds);
}

}  // namespace

TEST_F(RecordEngineTest, PlaysTheServiceFileToItsEnd) {
    engine = VNRecordStreamingEngine::initWithRecordStreamingUrl(recordService().host() + "/static/clip.mp4", false,
                                                                 host, 0, listener, "高清", "v1", false);
    ASSERT_TRUE(waitFor(*listener, "prepared"));
    EXPECT_EQ(subTypes().front(), "1");
    EXPECT_GT(engine->mediaDuration(), 2.5);
    ASSERT_TRUE(waitFor(*listener, "finished"));
    // Just the first two calls and the last are fixed, since real playback may buffer in between
    // and add "bufferingDone".
    EXPECT_EQ(listener->calls.front(), "reLayout");
    EXPECT_EQ(listener->calls[1], "prepared");
    EXPECT_EQ(listener->calls.back(), "finished");
    EXPECT_TRUE(engine->isPlayCompleted());
    EXPECT_FALSE(listener->saw("error"));
    // Closing after the end must add neither a "4" nor a "2": the stream was ready and is not
    // buffering. Records of type "3" may be there from real buffering.
    engine->engineWillClosed();
    EXPECT_EQ(subTypes().front(), "1");
    for (const auto& s : subTypes()) EXPECT_NE(s, "4");
    for (const auto& s : subTypes()) EXPECT_NE(s, "2");
}

TEST_F(RecordEngineTest, LiveStreamReadyWithItsPictureTime) {
    engine = VNRecordStreamingEngine::initWithLiveStreamingUrl(recordService().host() + "/static/live/index.m3u8", host,
                                                               listener, "标清", "g3");
    ASSERT_TRUE(waitFor(*listener, "prepared", 30));
    auto view = engine->moviePlayer()->view();
    // "prepared" alone does not show that pictures arrive; the frame count of the view does.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return view->frameCount() > 2; }, 20));
    // The picture's time of day, nine digits, once the engine knows it ("0" before).
    std::optional<std::string> text;
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] {
            // The text is kept outside the lambda so that a failure can print the last one seen.
            text = engine->currentMediaAbsoluteTime();
            return text && text->size() == 9u;
        },
        10))
        << text.value_or("none");
    EXPECT_EQ(records()[0]["VideoType"], "1");
    EXPECT_EQ(records()[0]["TraceId"], "g3");
}

// The live player's 高清 is the 超清 address followed by "_550": the sample
// service serves that stream too, and it plays.
TEST_F(RecordEngineTest, TheLiveStreamsLowerQualityPlays) {
    engine = VNRecordStreamingEngine::initWithLiveStreamingUrl(recordService().host() + "/static/live/index.m3u8_550",
                                                               host, listener, "高清", "g4");
    ASSERT_TRUE(waitFor(*listener, "prepared", 30));
    auto view = engine->moviePlayer()->view();
    // Some more pictures than the first are asked for, so a stream that opens and then stops does
    // not pass.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return view->frameCount() > 2; }, 20));
    EXPECT_FALSE(listener->saw("error"));
}

TEST_F(RecordEngineTest, RecordingOpenedAt125SecondsPaused) {
    // 130 seconds at 10 pictures a second with a key picture at least every 10, so a jump to any
    // place finds one within a second.
    std::string file = kqtest::makeMedia(
        "long130.mp4", "-f lavfi -i testsrc=size=64x48:rate=10 -t 130 -c:v libx264 -preset ultrafast -g 10 OUT");
    ASSERT_FALSE(file.empty());
    // A file path stands in for the address: true marks it as local, 125 is the second to start
    // from, and the last true opens it paused.
    engine = VNRecordStreamingEngine::initWithRecordStreamingUrl(file, true, host, 125, listener, "高清", "v125", true);
    EXPECT_TRUE(engine->isLocalPath());
    ASSERT_TRUE(waitFor(*listener, "prepared"));
    // State and position are awaited together, since the player may report "prepared" before it
    // has reached the place. The position may be a little early, but has to stay below 126.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return engine->moviePlayer()->mediaPlayerState() == 7 && engine->currentMediaPlayTime() >= 124.9; }, 20))
        << engine->currentMediaPlayTime() << " state " << engine->moviePlayer()->mediaPlayerState();
    EXPECT_LT(engine->currentMediaPlayTime(), 126);
    EXPECT_FALSE(engine->moviePlayer()->isPlaying());
    // Paused, the picture of the place is shown, and a seek shows the new one.
    auto view = engine->moviePlayer()->view();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return view->frameCount() > 0; }, 10));
    // The condition is never met, so this just lets the loop run for 0.3 s: pictures still on
    // their way arrive before they are counted.
    RunLoop::main().runUntil([] { return false; }, 0.3);
    const uint64_t shown = view->frameCount();
    // The seek must bring a new picture and the new position, within half a second of 60; either
    // one alone would not show that the paused view follows.
    engine->seekTo(60);
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] { return view->frameCount() > shown && std::abs(engine->currentMediaPlayTime() - 60) < 0.5; }, 10))
        << engine->currentMediaPlayTime();
    // The seek leaves the player paused, in the same state as before.
    EXPECT_EQ(engine->moviePlayer()->mediaPlayerState(), 7);
    EXPECT_FALSE(engine->moviePlayer()->isPlaying());
    // One picture for the place, no more while paused.
    const uint64_t atPlace = view->frameCount();
    // Half a second would hold about five pictures at this file's rate, had the player gone on.
    RunLoop::main().runUntil([] { return false; }, 0.5);
    EXPECT_EQ(view->frameCount(), atPlace);
}

TEST_F(RecordEngineTest, RefusedAddressEndsInAnError) {
    // Two schemes the player does not open. They need no server, and the error comes through the
    // same callback as a failing stream.
    for (std::string url : {"ftp://127.0.0.1/a.mp4", "gopher://x/y"}) {
        SCOPED_TRACE(url);
        platform::UserDefaults::standard().removeAll();
        // Records and calls outlast an engine, so both are emptied for each address; otherwise the
        // second wait would be met by the first error.
        listener->calls.clear();
        engine = VNRecordStreamingEngine::initWithRecordStreamingUrl(url, false, host, 0, listener, "高清", "v", false);
        ASSERT_TRUE(waitFor(*listener, "error"));
        // The error is on record before the screen closes. The stream was never ready, so the
        // closing adds a "2" behind it.
        EXPECT_EQ(subTypes(), std::vector<std::string>{"5"});
        engine->engineWillClosed();
        EXPECT_EQ(subTypes(), (std::vector<std::string>{"5", "2"}));
        engine->releaseResource();
        engine->releaseResource();
    }
}

// A recording whose server answers its ranges with other bytes than those
// asked for, or trickles them in, ends with the player's error (the screen
// then says "抱歉，视频不能播放~"), not as a recording played to its end
// (which would move on to the next one).
TEST_F(RecordEngineTest, AServerThatLiesOrTricklesEndsInAnError) {
    // The index after the pictures, and more of them than the media
    // libraries' buffer holds: opening reads the start, then seeks.
    const std::string file = kqtest::makeMedia(
        "record-index-last.mp4",
        "-f lavfi -i testsrc=size=320x240:rate=25 -t 4 -c:v libx264 -preset ultrafast -g 25 "
        "-pix_fmt yuv420p OUT");
    // The server answers from these bytes in memory, the same for every mode.
    auto bytes = platform::readFile(file);
    ASSERT_TRUE(bytes);
    // Two seconds without progress count as a stall, well inside the 20 s that waitFor allows for
    // the error.
    platform::Settings::shared().set("player.stallSeconds", 2);
    using Mode = kqtest::HostileMediaServer::Mode;
    for (Mode mode : {Mode::ShiftedOnSeeks, Mode::FromZeroOnSeeks, Mode::Trickle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Made anew for each mode and gone at the end of the round, which is why the engine is
        // released and dropped before that.
        kqtest::HostileMediaServer server(*bytes, mode);
        listener->calls.clear();
        if (engine) engine->releaseResource();
        engine = VNRecordStreamingEngine::initWithRecordStreamingUrl(server.url(), false, host, 0, listener, "高清",
                                                                     "v", false);
        EXPECT_TRUE(waitFor(*listener, "error"));
        // Checked besides the error, because an end told as "finished" would lead the screen on to
        // the next recording.
        EXPECT_FALSE(listener->saw("finished"));
        engine->releaseResource();
        engine.reset();
    }
    platform::Settings::shared().set("player.stallSeconds", nullptr);
}

// A playlist that names itself, two that name each other, and one named
// again under a new query each time end with the player's error (the
// screens then say "抱歉，视频不能播放~"), where the spinner turned at
// "0KB/S" for ever; the server is asked a bounded number of times.
TEST_F(RecordEngineTest, PlaylistsThatNameThemselvesEndInAnError) {
    // The limit given to the player, and the base for the number of requests expected from "q".
    constexpr int kNamed = 100;
    platform::Settings::shared().set("player.maxPlaylistsNamed", kNamed);
    httplib::Server server;
    // Atomic because the handler counts on the server's thread while the test reads and resets it
    // on its own.
    std::atomic<int> asked{0};
    // "self" names itself, "a" and "b" each other, "q" itself with the next
    // query.
    server.Get(R"(/(self|a|b|q)\.m3u8)", [&](const httplib::Request& req, httplib::Response& res) {
        ++asked;
        const std::string name = req.matches[1];
        // "q" puts the running count into its query, so every address is new. Remembering the
        // addresses already seen cannot end that chain; the limit on the number named has to.
        const std::string next = name == "a"   ? "b.m3u8"
                                 : name == "b" ? "a.m3u8"
                                 : name == "q" ? "q.m3u8?n=" + std::to_string(asked.load())
                                               : "self.m3u8";
        // A list that names just one further playlist and no media, so the player has to go on to
        // `next` to find anything to play.
        res.set_content("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\n" + next + "\n", "application/vnd.apple.mpegurl");
    });
    // Bound before the thread starts, so the port is known here and is one that is free.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The most requests allowed. "self" is asked once, as its own name is already known. "a" leads
    // to "b", and the way back to "a" is not asked again: two. "q" is asked once and then for up
    // to 100 named ones: 101.
    const std::pair<std::string, int> cases[] = {{"self", 1}, {"a", 2}, {"q", kNamed + 1}};
    for (const auto& [name, mostAsked] : cases) {
        SCOPED_TRACE(name);
        asked = 0;
        listener->calls.clear();
        engine = VNRecordStreamingEngine::initWithRecordStreamingUrl(
            "http://127.0.0.1:" + std::to_string(port) + "/" + name + ".m3u8", false, host, 0, listener, "高清", "v",
            false);
        // Not a fatal assertion: leaving the test here would skip stop() and join(), and
        // destroying a thread that is not joined ends the process.
        EXPECT_TRUE(waitFor(*listener, "error"));
        EXPECT_FALSE(listener->saw("prepared"));
        EXPECT_LE(asked.load(), mostAsked);
        // The engine goes before the next round resets the count, so that its requests are not
        // added to the next playlist's.
        engine->releaseResource();
        engine.reset();
    }
    // listen_after_bind() returns once the server is stopped, so join() would wait for ever in the
    // other order.
    server.stop();
    serving.join();
    platform::Settings::shared().set("player.maxPlaylistsNamed", nullptr);
}

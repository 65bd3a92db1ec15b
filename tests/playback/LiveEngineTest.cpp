// The multi-camera engine: cameras of the local service side by side, one
// that never answers (reloaded at 30 s, given up at 45 s on the virtual
// clock), errors counted per camera, and which camera is heard.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "api/models/KQCameraModel.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ScrollView.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/KelvoMediaPlayerView.h"
#include "playback/VNLiveStreamingEngine.h"
#include "engine/MediaPlayer.h"
#include "tests/service/LocalService.h"
#include "tests/playback/SilentServer.h"
#include "tests/support/TestSupport.h"
#include "widgets/ToastInfo.h"

using platform::Json;
using platform::RunLoop;

namespace {

// Plain counters that nothing sets back within a test, so an expected total includes the calls
// made while the engine was being built: three cameras start at three relayouts.
struct Listener : VNLiveStreamingEngineDelegate {
    int relayouts = 0, allErrors = 0, givenUp = 0;
    void reLayoutInterface(VNLiveStreamingEngine*) override { ++relayouts; }
    void allLiveStreamingLoadErr(VNLiveStreamingEngine*) override { ++allErrors; }
    void videoPlayError(VNLiveStreamingEngine*) override { ++givenUp; }
};

// The service is started by the first call and shared by the later ones, because the reference is
// a function-local static.
kqservice::LocalService& service() {
    static kqservice::LocalService& s = kqservice::startForProcess();
    return s;
}

// The engine's cameras from camera objects as a court's answer holds them.
VNLiveStreamingEngine::Cameras camerasOf(const Json& list) { return kqmodel::recordsOfEveryItem<KQCameraModel>(list); }

// The path is appended to the host as it stands, so it has to begin with a slash.
Json camera(const std::string& path) { return Json{{"livePath", service().host() + path}, {"name", "机位"}}; }
// A camera whose stream never answers.
Json stalled() {
    return Json{{"livePath", playbacktest::SilentServer::shared().url("stalled.m3u8")}, {"name", "机位"}};
}

// Every test gets a fresh listener and scroll view; the engine is made by the test itself, since
// its camera list differs. The scroll view's 667 by 375 is the size of one page, and the expected
// frames below are worked out from it.
struct LiveEngineTest : ::testing::Test {
    void SetUp() override {
        kqtest::resetState();
        platform::Reachability::forceStatus(2);
        pages = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, 667, 375});
        listener = std::make_shared<Listener>();
    }
    // The engine is null when a test stops before making one. The forced network status belongs to
    // the process, so it is lifted here for the tests that follow.
    void TearDown() override {
        if (engine) engine->releaseResource();
        platform::Reachability::forceStatus(std::nullopt);
    }
    // Plays the player's part: the state is set before the notification goes out, so an observer
    // that asks the player sees the new one. The local pointer keeps the player alive should the
    // engine replace it meanwhile. The index must be a key of the dictionary, as at() throws
    // otherwise.
    void report(int index, int state) {
        auto player = engine->mediaPlayerDic().at(index);
        player->setMediaPlayerState(state);
        platform::NotificationCenter::defaultCenter().post("KLMediaStateChangedNotification", player.get(),
                                                           std::any(player));
    }
    // Finds a camera's loading box by its tag, the base plus the camera's index. Null means either
    // that the box is gone or that the player has no view any more, so tests that care check the
    // view as well.
    std::shared_ptr<platform::View> box(int index) {
        auto view = engine->mediaPlayerDic().at(index)->view();
        return view ? view->viewWithTag(VNLiveStreamingEngine::kLoadingTagBase + index) : nullptr;
    }
    std::shared_ptr<platform::ScrollView> pages;
    std::shared_ptr<Listener> listener;
    std::shared_ptr<VNLiveStreamingEngine> engine;
};

}  // namespace

TEST_F(LiveEngineTest, ThreeCamerasOneNeverReady) {
    Json cameras = Json::array({camera("/static/clip.mp4"), stalled(), camera("/static/clip.mp4")});
    engine = VNLiveStreamingEngine::initWithLiveStreamingData(camerasOf(cameras), pages, 0, false, listener);
    ASSERT_EQ(engine->mediaPlayerDic().size(), 3u);
    EXPECT_EQ(listener->relayouts, 3);
    for (int i = 0; i < 3; ++i) {
        auto view = engine->mediaPlayerDic().at(i)->view();
        EXPECT_EQ(view->superview(), pages);
        // Each camera fills the page of its index: x is 0, 667 and 1334.
        EXPECT_EQ(view->frame(), (platform::Rect{667.0 * i, 0, 667, 375}));
        auto b = box(i);
        ASSERT_TRUE(b) << i;
        // Centred on the page: (667 - 80) / 2 = 293.5 and (375 - 80) / 2 = 147.5.
        EXPECT_EQ(b->frame(), (platform::Rect{293.5, 147.5, 80, 80}));
    }
    // The two real cameras become ready (real time); the clock has not moved.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !box(0) && !box(2); }, 30));
    EXPECT_TRUE(box(1));

    // Held on to, so that the replaced player can still be asked for its view after the reload.
    auto first = engine->mediaPlayerDic().at(1);
    RunLoop::main().advance(29.9);
    EXPECT_EQ(listener->relayouts, 3);
    RunLoop::main().advance(0.2);  // 30 s: a fresh player in the same place
    EXPECT_EQ(listener->relayouts, 4);
    // The reload put another player under the same index, so it has to be looked up again.
    auto second = engine->mediaPlayerDic().at(1);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->view());
    EXPECT_EQ(second->view()->frame(), (platform::Rect{667, 0, 667, 375}));
    EXPECT_TRUE(box(1));
    EXPECT_EQ(listener->givenUp, 0);

    // The clock stands at 30.1 and goes to 45.1. The fifth relayout comes from giving up, after
    // three at the start and one for the reload.
    RunLoop::main().advance(15);  // 45 s: given up, its page empty
    EXPECT_EQ(listener->relayouts, 5);
    EXPECT_EQ(listener->givenUp, 1);
    EXPECT_FALSE(second->view());
    for (const auto& v : pages->subviews()) EXPECT_NE(v->frame().x(), 667);
    EXPECT_EQ(engine->mediaPlayerDic().size(), 3u);  // kept; play and pause reach nothing
    engine->playAllLiveVideo();
    engine->pauseAllLiveVideo();
    // Long enough for another reload or another giving up, had play or pause started the timer
    // again.
    RunLoop::main().advance(60);
    EXPECT_EQ(listener->relayouts, 5);
    EXPECT_EQ(listener->givenUp, 1);
}

TEST_F(LiveEngineTest, ReadyAfterTheReloadKeepsPlaying) {
    engine = VNLiveStreamingEngine::initWithLiveStreamingData(camerasOf(Json::array({stalled()})), pages, 0, false,
                                                              listener);
    RunLoop::main().advance(30);
    EXPECT_EQ(listener->relayouts, 2);
    RunLoop::main().advance(10);
    // The clock is at 40 s, five short of giving up, and the report goes to the reloaded player.
    report(0, 2);  // buffering shows the box again, once
    report(0, 2);
    int boxes = 0;
    // Counted by hand because viewWithTag returns a single view and would hide a second box. The
    // index is 0, so the tag is the base itself.
    for (const auto& v : engine->mediaPlayerDic().at(0)->view()->subviews())
        if (v->tag() == VNLiveStreamingEngine::kLoadingTagBase) ++boxes;
    EXPECT_EQ(boxes, 1);
    report(0, 3);
    EXPECT_FALSE(box(0));
    // From 40 to 70 s, past the 45 s mark: state 3 has stopped the timer.
    RunLoop::main().advance(30);
    EXPECT_EQ(listener->givenUp, 0);
    EXPECT_TRUE(engine->mediaPlayerDic().at(0)->view());
}

TEST_F(LiveEngineTest, ErrorsCountPerCameraAndAnEndStopsTheTimer) {
    Json cameras = Json::array({stalled(), Json{{"name", "没有地址"}}, stalled()});
    engine = VNLiveStreamingEngine::initWithLiveStreamingData(camerasOf(cameras), pages, 0, false, listener);
    ASSERT_EQ(engine->mediaPlayerDic().size(), 2u);  // the camera without address is skipped
    EXPECT_TRUE(engine->mediaPlayerDic().count(2));
    // Skipping a camera does not move the others up: the third one keeps key 2 and its page at 2 *
    // 667 = 1334.
    EXPECT_EQ(engine->mediaPlayerDic().at(2)->view()->frame().x(), 1334);

    RunLoop::main().advance(5);
    report(0, 5);
    report(0, 5);  // the same camera twice counts once
    // Two players exist and one of them has failed; the callback waits until each has reported an
    // error.
    EXPECT_EQ(listener->allErrors, 0);
    EXPECT_TRUE(engine->mediaPlayerDic().at(0)->view()->viewWithTag(ToastInfo::kToastTag));
    EXPECT_TRUE(box(0));  // the box and the timer stay
    platform::Reachability::forceStatus(0);
    report(2, 5);  // no toast without a network; the pair is complete
    EXPECT_FALSE(engine->mediaPlayerDic().at(2)->view()->viewWithTag(ToastInfo::kToastTag));
    EXPECT_EQ(listener->allErrors, 1);
    EXPECT_EQ(engine->mediaErrorDic().size(), 2u);
    // This dictionary is keyed by text, the player dictionary by number.
    EXPECT_TRUE(engine->mediaErrorDic().count("2"));

    report(2, 0);  // an end removes the box and stops its timer
    EXPECT_FALSE(box(2));
    // 5 + 25 = 30. The two relayouts from the start become three; a reload of camera 2 as well
    // would make four.
    RunLoop::main().advance(25);  // 30 s: only camera 0 is reloaded
    EXPECT_EQ(listener->relayouts, 3);
    RunLoop::main().advance(15);
    EXPECT_EQ(listener->givenUp, 1);
}

TEST_F(LiveEngineTest, OnlyTheVisibleCameraIsHeardAfterPaging) {
    Json cameras = Json::array({stalled(), stalled(), stalled()});
    engine = VNLiveStreamingEngine::initWithLiveStreamingData(camerasOf(cameras), pages, 0, false, listener);
    // Asks the media engine's own player for its volume, so the test sees what takes effect below
    // the wrapper.
    auto volume = [&](int i) {
        return engine::audio_get_volume(engine->mediaPlayerDic().at(i)->mediaplayer()->enginePlayer());
    };
    // Until the first paging call, all the cameras are heard.
    for (int i = 0; i < 3; ++i) EXPECT_GT(volume(i), 0) << i;
    engine->playCurrentVisualViewLiveVideo(2);
    EXPECT_EQ(volume(0), 0);
    EXPECT_EQ(volume(1), 0);
    EXPECT_GT(volume(2), 0);
    engine->playCurrentVisualViewLiveVideo(0);
    EXPECT_GT(volume(0), 0);
    EXPECT_EQ(volume(2), 0);
    engine->notifyPushTimeExpired(1, Json::object());
    EXPECT_EQ(engine->mediaPlayerDic().size(), 3u);

    engine->releaseResource();
    EXPECT_TRUE(engine->mediaPlayerDic().empty());
    EXPECT_TRUE(pages->subviews().empty());
    // Passes both the 30 s and the 45 s mark: released cameras are neither reloaded nor given up.
    RunLoop::main().advance(60);
    EXPECT_EQ(listener->relayouts, 3);
    EXPECT_EQ(listener->givenUp, 0);
    // Releasing again has to be harmless; TearDown does it once more.
    engine->releaseResource();
}

TEST_F(LiveEngineTest, NoCamerasNoPlayers) {
    // No list, an empty list, and a camera whose address is null: each leaves the engine without
    // players.
    for (const Json& list : {Json(), Json::array(), Json::array({Json{{"livePath", nullptr}}})}) {
        engine = VNLiveStreamingEngine::initWithLiveStreamingData(camerasOf(list), pages, 0, false, listener);
        EXPECT_TRUE(engine->mediaPlayerDic().empty());
        // Goes beyond 45 s, so a timer started for a skipped camera would show in the counters.
        // They carry over from round to round.
        RunLoop::main().advance(50);
        EXPECT_EQ(listener->relayouts, 0);
        EXPECT_EQ(listener->givenUp, 0);
    }
}

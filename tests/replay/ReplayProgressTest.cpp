// The replay player's progress refresh on the virtual clock, with a real
// recording (a cached file of 10 s, every picture a key picture) paused at
// chosen places: the refresh every 0.5 s, the texts and the slider it writes,
// and the toast "精彩节目即将结束" between 2.5 s and 3 s before the end of the
// last video.

#include <cmath>
#include <memory>
#include <regex>
#include <string>

#include "api/models/KQCachedFileModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/KelvoMediaPlayerView.h"
#include "replay/KQRecoderViewController.h"
#include "tests/replay/ReplayTestSupport.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/screens/ScreenTest.h"

using platform::RunLoop;
using replaytest::ReplayTest;

namespace {

constexpr const char* kEndNear = "精彩节目即将结束";

// A cached video of 10 s whose pictures (10 a second) are all key pictures,
// so a paused seek lands on the tenth of a second asked for.
std::shared_ptr<KQCachedFileModel> cachedTenSeconds() {
    std::string made = kqtest::makeMedia(
        "replay-ten.mp4", "-f lavfi -i testsrc=size=64x48:rate=10 -t 10 -c:v libx264 -preset ultrafast -g 1 OUT");
    if (made.empty()) return nullptr;
    std::string dir = *KQUtility::cacheVideoDirectory("4343");
    platform::makeDirectories(dir);
    auto bytes = platform::readFile(made);
    if (!bytes || !platform::writeFileAtomic(dir + "/4343_video.mp4", *bytes)) return nullptr;
    auto entry = std::make_shared<KQCachedFileModel>();
    entry->setVideoId("4343");
    entry->setVideoTitle("缓存视频");
    return entry;
}

// The elapsed time the controls show ("00:07/"), shown or hidden; "" when none.
std::string elapsedText(const std::shared_ptr<platform::View>& root) {
    static const std::regex elapsed("[0-9]{2}:[0-9]{2}/");
    for (const auto& t : kqtest::texts(root, kqtest::Hidden::Included))
        if (std::regex_match(t, elapsed)) return t;
    return "";
}

// A point of the progress slider in the window, `fraction` of its width
// from its left end, on the bottom bar.
platform::Point sliderPoint(const std::shared_ptr<platform::View>& root, double fraction) {
    auto slider = replaytest::progressSlider(root);
    return slider->convertPoint(platform::Point(slider->bounds().width() * fraction, 7), nullptr);
}

}  // namespace

TEST_F(ReplayTest, ProgressRefreshEveryHalfSecondAndTheEndNearToastOnTheLastVideo) {
    auto entry = cachedTenSeconds();
    ASSERT_TRUE(entry);
    auto player = KQRecoderViewController::initWithLocalFileInfo(entry, nullptr);
    player->collectRecoderFlag = 1;  // as the list of cached videos opens it
    open(player);
    auto& engine = screen->recordStreamingEngine();
    // Bounds that tell an engine that never answers from a busy machine.
    constexpr double kDidNotHang = 60;
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return engine && engine->mediaDuration() > 9.5; }, kDidNotHang));
    EXPECT_TRUE(screen->isLastVideoBegin());  // single-video mode: the only video is the last
    screen->pauseVideoWithChangingPlayBtnImg();
    const double d = engine->mediaDuration();
    // The paused video moved to `at`, its picture there shown.
    auto pausedAt = [&](double at) {
        auto view = engine->moviePlayer()->view();
        const uint64_t shown = view->frameCount();
        engine->seekTo(at);
        return RunLoop::main().runUntil(
            [&] { return view->frameCount() > shown && std::fabs(engine->currentMediaPlayTime() - at) < 0.15; },
            kDidNotHang);
    };

    // Paused at `at`, one pass of the refresh; the toast only while
    // 2.5 < remaining < 3.0 on the last video (the video that is not the
    // last comes at the end).
    struct Case {
        double at;
        bool toast;
    } cases[] = {
        {d - 2.7, true},
        {d - 3.2, false},
        {d - 2.3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        ASSERT_TRUE(pausedAt(c.at)) << engine->currentMediaPlayTime();
        screen->refreshMediaControl();
        EXPECT_EQ(replaytest::shows(window, kEndNear), c.toast);
        // The toast goes by itself; the refresh is stopped so that it does
        // not show it again.
        screen->pauseVideoWithChangingPlayBtnImg();  // the refresh stops
        RunLoop::main().advance(3);
        EXPECT_FALSE(replaytest::shows(window, kEndNear));
    }

    // What a pass writes: the elapsed time with its slash, the whole
    // seconds of the duration, the slider.
    screen->refreshMediaControl();
    const double p = engine->currentMediaPlayTime();
    EXPECT_EQ(elapsedText(window), "00:07/");
    EXPECT_TRUE(kqtest::containsText(window, "00:10", kqtest::Hidden::Included)) << "the whole duration";
    EXPECT_EQ(screen->videoDuration(), 10);
    auto slider = replaytest::progressSlider(window);
    ASSERT_TRUE(slider);
    EXPECT_NEAR(slider->value(), p, 0.01);
    EXPECT_NEAR(slider->maximumValue, d, 0.01);
    EXPECT_DOUBLE_EQ(screen->lastMediaPlayTime(), p);

    // The next pass comes 0.5 s later, and again 0.5 s after that; two
    // calls in a row leave one pass pending. The video is moved between
    // passes, so a pass shows by the time it writes.
    auto label = [&] { return elapsedText(window); };
    screen->refreshMediaControl();
    ASSERT_TRUE(pausedAt(8.2));
    RunLoop::main().advance(0.45);
    EXPECT_EQ(label(), "00:07/");
    RunLoop::main().advance(0.1);
    EXPECT_EQ(label(), "00:08/");
    ASSERT_TRUE(pausedAt(5.2));  // 0.05 s after that pass
    RunLoop::main().advance(0.4);
    EXPECT_EQ(label(), "00:08/");
    RunLoop::main().advance(0.1);
    EXPECT_EQ(label(), "00:05/");

    // A finger on the slider stops the refresh; let go off the slider, it
    // seeks nothing and the refresh stays stopped until the next play,
    // pause or seek.
    if (!replaytest::controlsShown(window)) ASSERT_TRUE(tapView(*screen->view()));
    auto onSlider = sliderPoint(window, 0.9);
    window->sendTouch(platform::TouchPhase::Began, onSlider);
    window->sendTouch(platform::TouchPhase::Moved, {onSlider.x, onSlider.y - 150});
    ASSERT_TRUE(pausedAt(7.7));
    RunLoop::main().advance(2);
    EXPECT_EQ(label(), "00:05/");
    window->sendTouch(platform::TouchPhase::Ended, {onSlider.x, onSlider.y - 150});
    RunLoop::main().advance(1);
    EXPECT_EQ(label(), "00:05/");
    EXPECT_NEAR(engine->currentMediaPlayTime(), 7.7, 0.15) << "let go off the slider: no seek";
    screen->playVideoWithChangingPlayBtnImg();
    EXPECT_EQ(label(), "00:07/");

    // The same video opened from a search is not the last of a list: no
    // toast where the last video shows it.
    screen->releaseResource();
    root->dismissViewControllerAnimated(false);
    auto found = KQRecoderViewController::initWithLocalFileInfo(entry, nullptr);
    found->fromSearch = true;
    open(found);
    auto& other = screen->recordStreamingEngine();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return other && other->mediaDuration() > 9.5; }, kDidNotHang));
    EXPECT_FALSE(screen->isLastVideoBegin());
    screen->pauseVideoWithChangingPlayBtnImg();
    auto view = other->moviePlayer()->view();
    const uint64_t shown = view->frameCount();
    other->seekTo(d - 2.7);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return view->frameCount() > shown && std::fabs(other->currentMediaPlayTime() - (d - 2.7)) < 0.15; },
        kDidNotHang));
    screen->refreshMediaControl();
    EXPECT_FALSE(replaytest::shows(window, kEndNear));
    screen->pauseVideoWithChangingPlayBtnImg();  // the refresh stops
}

// A swipe seeks by the pan's step (a tenth of the video, at least a second):
// right forward, left back; the controls are then shown or hidden. Off the
// network it does nothing; slider value changes alone never seek.
TEST_F(ReplayTest, SwipeSeeksByAStepAndSliderChangesAloneDoNot) {
    auto entry = cachedTenSeconds();
    ASSERT_TRUE(entry);
    auto player = KQRecoderViewController::initWithLocalFileInfo(entry, nullptr);
    player->collectRecoderFlag = 1;
    open(player);
    auto& engine = screen->recordStreamingEngine();
    constexpr double kDidNotHang = 60;
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return engine && engine->mediaDuration() > 9.5; }, kDidNotHang));
    // The slider has shown the video's length before the pause stops its
    // refresh (the drag below reads it).
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return replaytest::progressSlider(window)->maximumValue > 9.5; }, kDidNotHang));
    screen->pauseVideoWithChangingPlayBtnImg();
    const double d = engine->mediaDuration();
    const double step = 0.1 * d > 1.0 ? 0.1 * d : 1.0;
    auto seekAndWait = [&](double at) {
        auto view = engine->moviePlayer()->view();
        const uint64_t shown = view->frameCount();
        engine->seekTo(at);
        return RunLoop::main().runUntil(
            [&] { return view->frameCount() > shown && std::fabs(engine->currentMediaPlayTime() - at) < 0.15; },
            kDidNotHang);
    };
    auto waitAt = [&](double at) {
        return RunLoop::main().runUntil([&] { return std::fabs(engine->currentMediaPlayTime() - at) < 0.15; },
                                        kDidNotHang);
    };
    ASSERT_TRUE(seekAndWait(5));

    platform::SwipeGestureRecognizer swipe;
    swipe.direction = platform::SwipeDirectionRight;
    bool shownBefore = replaytest::controlsShown(window);
    screen->swipeToChangePlayProgress(swipe);
    EXPECT_NE(replaytest::controlsShown(window), shownBefore);
    EXPECT_TRUE(waitAt(5 + step)) << engine->currentMediaPlayTime();

    swipe.direction = platform::SwipeDirectionLeft;
    shownBefore = replaytest::controlsShown(window);
    screen->swipeToChangePlayProgress(swipe);
    EXPECT_NE(replaytest::controlsShown(window), shownBefore);
    EXPECT_TRUE(waitAt(5)) << engine->currentMediaPlayTime();

    // Near the end a right swipe stops at the end.
    ASSERT_TRUE(seekAndWait(d - 0.5));
    swipe.direction = platform::SwipeDirectionRight;
    screen->swipeToChangePlayProgress(swipe);
    RunLoop::main().advance(0.5);
    EXPECT_LE(engine->currentMediaPlayTime(), d + 0.01);

    // An up swipe only shows or hides the controls.
    ASSERT_TRUE(seekAndWait(5));
    swipe.direction = platform::SwipeDirectionUp;
    const bool shownNow = replaytest::controlsShown(window);
    screen->swipeToChangePlayProgress(swipe);
    EXPECT_NE(replaytest::controlsShown(window), shownNow);
    RunLoop::main().advance(0.5);
    EXPECT_NEAR(engine->currentMediaPlayTime(), 5, 0.15);

    // Off the network: nothing at all.
    platform::Reachability::forceStatus(0);
    swipe.direction = platform::SwipeDirectionRight;
    const bool shownOff = replaytest::controlsShown(window);
    screen->swipeToChangePlayProgress(swipe);
    EXPECT_EQ(replaytest::controlsShown(window), shownOff);
    RunLoop::main().advance(0.5);
    EXPECT_NEAR(engine->currentMediaPlayTime(), 5, 0.15);
    platform::Reachability::forceStatus(2);

    // A finger dragging the slider seeks nothing while it moves; let go on
    // the slider, it seeks to where it was let go.
    if (!replaytest::controlsShown(window)) ASSERT_TRUE(tapView(*screen->view()));
    window->simulateDrag(sliderPoint(window, 0.5), sliderPoint(window, 0.8), 0.3, 6, false);
    RunLoop::main().advance(0.5);
    EXPECT_NEAR(engine->currentMediaPlayTime(), 5, 0.15);
    const double target = replaytest::progressSlider(window)->value();
    EXPECT_GT(target, 6);
    window->sendTouch(platform::TouchPhase::Ended, sliderPoint(window, 0.8));
    EXPECT_TRUE(waitAt(target)) << engine->currentMediaPlayTime();
    screen->pauseVideoWithChangingPlayBtnImg();  // the refresh stops
}

// The live player's view and application lifecycle: loading, appearing and
// leaving the screen, resigning and becoming active, and the markers that
// keep a rotation reported on the way back from the background from closing
// full screen.

#include <algorithm>

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveOverlays.h"
#include "live/KQLivePolling.h"
#include "live/KQMovieViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "playback/KelvoMediaPlayer.h"

using namespace platform;

// Ties the player's work to its view's and the application's states through observer tokens with
// three different lifetimes. Resign and active are heard from loading on, even off screen;
// rotation only between appearing and disappearing; the network from the first appearance, dropped
// on resigning and taken up again on becoming active. Resigning also releases the engine, and
// becoming active leads back through the poller's rebuild to the network decision. Handlers hold
// the player weakly, so a registration doesn't keep it alive.
void KQMovieViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    polling_->currentGameStatus = "-1";
    // resizeFrame clears this at the first full screen, so the tip is considered once per loaded
    // view.
    isFirstFullscreen = true;
    isPlaying_ = true;
    polling_->shouldPauseTime = false;
    hasAddedObserverNotification = false;
    KQUtility::setShouldOrientationAll(true);
    statisticsBlowseCompetitionCountRecoder();
    view()->setBackgroundColor(Color::black());
    // Must precede startRefresh below: updateInterface reaches into the overlays built here.
    initDisplay();

    std::weak_ptr<KQMovieViewController> weak = self();
    auto& center = NotificationCenter::defaultCenter();
    becomeObserver_ = ObserverToken(center.addObserver("VN_APP_BECOMEACTIVE", nullptr, [weak](const Notification&) {
        if (auto s = weak.lock()) s->appEnterForeGround();
    }));
    resignObserver_ = ObserverToken(center.addObserver("VN_APP_RESIGNACTIVE", nullptr, [weak](const Notification&) {
        if (auto s = weak.lock()) s->appEnterBackGround();
    }));

    if (model_) {
        polling_->startRefresh([weak] {
            if (auto s = weak.lock()) s->updateInterface();
        });
    }

    const Rect b = Application::shared().screenBounds();
    // The longer side is taken as the width whichever way the device is held: bounds of 375 by 667
    // give a 667 by 375 picture.
    videoBgImageView = std::make_shared<ImageView>(
        Rect(0, 0, std::max(b.width(), b.height()), std::min(b.width(), b.height())));
    videoBgImageView->setImage(Image::named("video_background.jpg"));
    videoBgImageView->setHidden(true);
    view()->addSubview(videoBgImageView);
    // Added after the controls, the picture would cover them if it stayed in front.
    view()->sendSubviewToBack(videoBgImageView.get());
}

void KQMovieViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    KelvoMediaPlayer::preloadMediaLibraries();
    // The view can appear many times; the flag lets only the first appearance start the network
    // check.
    if (hasAddedObserverNotification) return;
    hasAddedObserverNotification = true;
    observeCheckNet();
}

void KQMovieViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    std::weak_ptr<KQMovieViewController> weak = self();
    auto& center = NotificationCenter::defaultCenter();
    orientationObserver_ = ObserverToken(
        center.addObserver(DeviceOrientationDidChangeNotification, nullptr, [weak](const Notification& n) {
            if (auto s = weak.lock()) s->deviceOrientationDidChange(n);
        }));
    insertBackgroundObserver_ = ObserverToken(
        center.addObserver("insertBackground", nullptr, [weak](const Notification&) {
            if (auto s = weak.lock()) s->EnterBackground();
        }));
    outBackgroundObserver_ = ObserverToken(center.addObserver("outBackground", nullptr, [weak](const Notification&) {
        if (auto s = weak.lock()) s->OutBackground();
    }));
    KQUtility::pageStatisticsBeginLogPageView(kPageName);
}

void KQMovieViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Dropped so that turning the device can't call doBack while another screen is in front;
    // viewDidAppear registers it again.
    orientationObserver_.reset();
    if (!shouldAutoReleaseResource) return;
    // The engine is told of its closing before releaseResource runs, while the player still holds
    // it.
    if (recoderEngine_) recoderEngine_->engineWillClosed();
    releaseResource();
}

void KQMovieViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView(kPageName);
}

void KQMovieViewController::appEnterBackGround() {
    // The dimming layer goes; a tip in it stands until full screen is left.
    overlays().takeOffMask();
    releaseEngine();
    lastNetState_ = networkStatus();
    checkNetObserver_.reset();
}

void KQMovieViewController::appEnterForeGround() {
    std::weak_ptr<KQMovieViewController> weak = self();
    polling_->rebuildSoon([weak] {
        if (auto s = weak.lock()) s->dealWithAppEnterForeGround();
    });
}

void KQMovieViewController::dealWithAppEnterForeGround() {
    // Needed here because appEnterBackGround dropped the observer and viewWillAppear's flag blocks
    // a second start there.
    observeCheckNet();
    networkDecision();
}

void KQMovieViewController::removeBackAndForeGroundObserver() {
    resignObserver_.reset();
    becomeObserver_.reset();
}

// The replay player and its controls overlay: building it, showing and
// hiding it, the 0.5 s progress refresh, the slider, the pan and the swipe
// over the picture, the volume and the lock (each the answer to the control
// or gesture the overlay reports), leaving, the cache presence test and the
// first-use tips.

#include <algorithm>
#include <cmath>
#include <exception>

#include "api/models/KQCacheCatalogue.h"
#include "foundation/KQUtility.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "replay/KQRecoderViewController.h"

using platform::Rect;

namespace {

bool offTheNetwork() { return platform::Reachability::localWiFi().currentStatus() == 0; }

}  // namespace

double KQRecoderViewController::viewWidth() {
    Rect f = view()->frame();
    return std::max(f.width(), f.height());
}

double KQRecoderViewController::viewHeight() {
    Rect f = view()->frame();
    return std::min(f.width(), f.height());
}

KQReplayControls::Setup KQRecoderViewController::controlsSetup() {
    KQReplayControls::Setup setup;
    setup.width = viewWidth();
    setup.height = viewHeight();
    setup.singleVideo = collectRecoderFlag == 1;
    setup.playBack = isPlayBack_;
    setup.hasHigh = highQuietyUrl_.has_value();
    setup.hasStandard = standardQuietyUrl_.has_value();
    setup.cached = KQUtility::isLogined() && doesFileHasCached(videoId());
    setup.entry = videoModel_;
    setup.title = recoderTitle_;
    setup.relatedList = videoTableView();
    return setup;
}

void KQRecoderViewController::handleMediaControllerViews() {
    controls_.build(*view(), controlsSetup(), std::weak_ptr<KQReplayControlsHost>(self()));
    setVolumeLogoImage();
    // What the overlay shows of the list and the favourite.
    showOrHiddenNextButton();
    if (!isPlayBack_) checkVideoIsFavoriteWithOldIsFavorite(isFavorite_old_);
    // The related list over the overlay.
    view()->addSubview(videoTableView());
}

void KQRecoderViewController::addMediaControllerViews() { controls_.bringToFront(related_.madeTableView()); }

// -------------------------------------------------------------- visibility

void KQRecoderViewController::showOrHide() {
    if (controls_.mediaHide()) {
        controls_.machine().show(KQPlayerControlPanels::Reason::Tap);
        return;
    }
    controls_.machine().hide();
    closeRelatedList();
}

void KQRecoderViewController::show() { controls_.machine().show(); }

void KQRecoderViewController::hide() {
    controls_.machine().hide();
    closeRelatedList();
}

void KQRecoderViewController::closeRelatedList() {
    related_.collapse(Rect{viewWidth(), 0, 0, viewHeight()});
    controls_.machine().cover(false);
}

// ------------------------------------------------------------------ progress

void KQRecoderViewController::refreshMediaControl() {
    try {
        double d = recordStreamingEngine_ ? recordStreamingEngine_->mediaDuration() : 0;
        double p = recordStreamingEngine_ ? recordStreamingEngine_->currentMediaPlayTime() : 0;
        if (recordStreamingEngine_) lastMediaPlayTime_ = p;
        videoDuration_ = static_cast<long>(d);
        // The next pass, unless the video has played to its end.
        std::function<void()> nextPass;
        if (!(recordStreamingEngine_ && recordStreamingEngine_->isPlayCompleted())) {
            nextPass = [weak = weakSelf()] {
                if (auto s = weak.lock()) s->refreshMediaControl();
            };
        }
        controls_.showProgress(p, d, std::move(nextPass));
        double remaining = d - p;
        if (isLastVideoBegin_ && remaining > 2.5 && remaining < 3.0) showToast(view(), "精彩节目即将结束");
    } catch (const std::exception& e) {
        // Nothing here is meant to throw (a failed allocation can): the
        // refresh stops rather than meet the same fault at every tick, and
        // says so once.
        controls_.cancelRefresh();
        platform::logError(std::string("replay: the progress refresh stopped: ") + e.what());
    }
}

// ------------------------------------------------------------------- seeking

// The slider's value changes while it is dragged: nothing (the seek comes
// when the finger lifts).
void KQRecoderViewController::changeSlider() {}

// A finger on the slider stops the refresh and the controls' time; both
// stay stopped until a seek, play or pause (a release outside the slider
// or off the network seeks nothing).
void KQRecoderViewController::touchDownSlider() {
    controls_.cancelRefresh();
    controls_.machine().stop();
}

void KQRecoderViewController::touchUpSlider() {
    if (offTheNetwork()) return;
    seekTo(controls_.sliderValue());
    controls_.machine().restart();
}

void KQRecoderViewController::seekTo(double seconds) {
    double d = recordStreamingEngine_ ? recordStreamingEngine_->mediaDuration() : 0;
    if (recordStreamingEngine_) recordStreamingEngine_->seekTo(std::clamp(seconds, 0.0, std::max(d, 0.0)));
    if (isPlaying_) refreshMediaControl();
}

// A horizontal pan's seek: forward or backward by a tenth of the video, at
// least a second.
void KQRecoderViewController::seekStep(bool forward) {
    auto* engine = recordStreamingEngine_.get();
    double d = engine ? engine->mediaDuration() : 0;
    double p = engine ? engine->currentMediaPlayTime() : 0;
    double step = 0.1 * d > 1.0 ? 0.1 * d : 1.0;
    double target = forward ? std::min(p + step, d) : p - step;
    if (engine) engine->seekTo(std::clamp(target, 0.0, std::max(d, 0.0)));
}

// A pan over the picture shows the controls and stops their time; its end
// shows them again for their full time, unless a horizontal pan finds no
// network: then they stay, without a time, until tapped.
void KQRecoderViewController::panDirection(platform::GestureRecognizer& recogniser) {
    auto* pan = dynamic_cast<platform::PanGestureRecognizer*>(&recogniser);
    if (!pan) return;
    const platform::Point v = pan->velocityInView(controls_.mediaControl().get());
    const auto moveVolume = [this](double velocityY) { verticalMoved(velocityY); };
    switch (recogniser.state()) {
        case platform::GestureState::Began:
            if (controls_.mediaHide()) show();
            controls_.machine().stop();
            pan_.follow(recogniser.state(), v, moveVolume);
            break;
        case platform::GestureState::Changed: pan_.follow(recogniser.state(), v, moveVolume); break;
        case platform::GestureState::Ended:
            if (!pan_.isVertical()) {
                if (offTheNetwork()) return;
                seekStep(v.x > 0);
            }
            // The controls show again, for their full time.
            show();
            controls_.machine().restart();
            break;
        default: break;
    }
}

// A step as a horizontal pan's, shown at once while playing; then the
// controls are shown or hidden.
void KQRecoderViewController::swipeToChangePlayProgress(platform::SwipeGestureRecognizer& recogniser) {
    if (offTheNetwork()) return;
    const unsigned direction = recogniser.direction;
    if (direction == platform::SwipeDirectionLeft || direction == platform::SwipeDirectionRight) {
        seekStep(direction == platform::SwipeDirectionRight);
        if (isPlaying_) refreshMediaControl();
    }
    showOrHide();
}

void KQRecoderViewController::verticalMoved(double velocityY) { controls_.machine().verticalMoved(velocityY); }

// The volume picture: sound while the slider is above nothing.
void KQRecoderViewController::setVolumeLogoImage() { controls_.machine().followVolume(); }

// The lock button: locked becomes free and free locked.
void KQRecoderViewController::lockScreen() {
    controls_.machine().turnLock();
    currentInterfaceOrientation_ = controls_.machine().isLocked()
                                       ? static_cast<int>(platform::Application::shared().statusBarOrientation())
                                       : -1;
}

// ------------------------------------------------------------------- leaving

void KQRecoderViewController::doBack() {
    if (videoBgImageView) videoBgImageView->removeFromSuperview();
    KQUtility::setVideoViewController(nullptr);
    endMediaPlayer();
    auto weak = weakSelf();
    dismissViewControllerAnimated(true, [weak] {
        turnWithPhone(false);
        auto s = weak.lock();
        if (s && (s->isSucessCancleCollect_ || s->isSucessCollect_))
            platform::NotificationCenter::defaultCenter().post("collectReloadHome", nullptr);
    });
}

bool KQRecoderViewController::answerBackGesture() {
    doBack();
    return true;
}

bool KQRecoderViewController::doesFileHasCached(const std::string& videoId) {
    return KQCacheCatalogue::shared().contains(videoId);
}

// ---------------------------------------------------------------- first use

void KQRecoderViewController::addNewbieImageView() {
    Rect f = view()->frame();
    controls_.addNewbieTips(std::max(f.width(), f.height()), std::min(f.width(), f.height()));
}

void KQRecoderViewController::removeNewbieImageView() { controls_.removeNewbieTips(); }

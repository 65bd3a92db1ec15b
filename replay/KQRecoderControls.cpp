// The replay player and its controls overlay: building it and what the player
// hears of it, the 0.5 s progress refresh, the seeks the slider and the pan
// ask for, leaving, the cache presence test and the first-use tips. Showing
// and hiding, the slider's and the pan's touches, the volume and the lock are
// the overlay's own (KQReplayControls).

#include <algorithm>
#include <exception>

#include "api/models/KQCacheCatalogue.h"
#include "foundation/KQUtility.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "replay/KQRecoderViewController.h"

using platform::Rect;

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
    return setup;
}

KQReplayControls::Actions KQRecoderViewController::controlsActions() {
    auto weak = weakSelf();
    // An event of a player that is gone does nothing.
    auto call = [weak](void (KQRecoderViewController::*event)()) {
        return std::function<void()>([weak, event] {
            if (auto s = weak.lock()) ((*s).*event)();
        });
    };
    KQReplayControls::Actions actions;
    actions.playPause = call(&KQRecoderViewController::playOrPause);
    actions.seekTo = [weak](double seconds) {
        if (auto s = weak.lock()) s->seekTo(seconds);
    };
    actions.seekStep = [weak](bool forward) {
        if (auto s = weak.lock()) s->seekStep(forward);
    };
    actions.next = call(&KQRecoderViewController::makeNextStadium);
    actions.back = call(&KQRecoderViewController::doBack);
    actions.download = call(&KQRecoderViewController::downloadVideo);
    actions.share = call(&KQRecoderViewController::shareVideo);
    actions.favourite = call(&KQRecoderViewController::clickCollectVideo);
    actions.relatedList = call(&KQRecoderViewController::showSelectList);
    actions.definitionChosen = [weak](bool high) {
        if (auto s = weak.lock()) s->takeDefinition(high);
    };
    // The controls hid: the related list over them closes and covers them no more.
    actions.hidden = [weak] {
        auto s = weak.lock();
        if (!s) return;
        s->related_.collapse(Rect{s->viewWidth(), 0, 0, s->viewHeight()});
        s->controls_.machine().cover(false);
    };
    return actions;
}

void KQRecoderViewController::handleMediaControllerViews() {
    controls_.build(*view(), controlsSetup(), controlsActions());
    // What the overlay shows of the list and the favourite.
    showOrHiddenNextButton();
    if (!isPlayBack_) checkVideoIsFavoriteWithOldIsFavorite(isFavorite_old_);
    // The related list over the overlay.
    view()->addSubview(videoTableView());
}

void KQRecoderViewController::addMediaControllerViews() { controls_.bringToFront(related_.madeTableView()); }

// -------------------------------------------------------------- visibility

void KQRecoderViewController::showOrHide() { controls_.machine().toggle(); }

void KQRecoderViewController::show() { controls_.machine().show(); }

void KQRecoderViewController::hide() { controls_.machine().hide(); }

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

void KQRecoderViewController::touchDownSlider() { controls_.touchDownSlider(); }

void KQRecoderViewController::touchUpSlider() { controls_.touchUpSlider(); }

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

void KQRecoderViewController::panDirection(platform::GestureRecognizer& recogniser) {
    controls_.panDirection(recogniser);
}

// A swipe is the overlay's (a step as a horizontal pan's, then the controls
// shown or hidden); a step shows the progress at once while playing.
void KQRecoderViewController::swipeToChangePlayProgress(platform::SwipeGestureRecognizer& recogniser) {
    if (controls_.swipe(recogniser.direction) && isPlaying_) refreshMediaControl();
}

void KQRecoderViewController::verticalMoved(double velocityY) { controls_.verticalMoved(velocityY); }

void KQRecoderViewController::setVolumeLogoImage() { controls_.setVolumeLogoImage(); }

void KQRecoderViewController::lockScreen() { controls_.lockScreen(); }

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

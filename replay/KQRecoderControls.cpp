// What the replay player's controls do: showing and hiding them with the
// hide timer, the 0.5 s progress refresh, seeking by slider and pan, the
// volume pan, the lock, leaving, the cache presence test and the first-use
// tips. The overlay's views are KQReplayControls'.

#include <algorithm>
#include <cmath>
#include <exception>

#include "api/models/KQCacheCatalogue.h"
#include "foundation/KQUtility.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "replay/KQRecoderViewController.h"

using platform::Rect;

namespace {

bool reachable() { return platform::Reachability::localWiFi().currentStatus() != 0; }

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
    return setup;
}

KQReplayControls::Actions KQRecoderViewController::controlsActions() {
    auto weak = weakSelf();
    // A control of a player that is gone does nothing.
    auto call = [weak](void (KQRecoderViewController::*operation)()) {
        return std::function<void()>([weak, operation] {
            if (auto s = weak.lock()) ((*s).*operation)();
        });
    };
    KQReplayControls::Actions actions;
    actions.showOrHide = call(&KQRecoderViewController::showOrHide);
    actions.doBack = call(&KQRecoderViewController::doBack);
    actions.showSelectList = call(&KQRecoderViewController::showSelectList);
    actions.showDefinationList = call(&KQRecoderViewController::showDefinationList);
    actions.switchtoSuperHightQuiety = call(&KQRecoderViewController::switchtoSuperHightQuiety);
    actions.switchtoHQuiety = call(&KQRecoderViewController::switchtoHQuiety);
    actions.doPlay = call(&KQRecoderViewController::doPlay);
    actions.makeNextStadium = call(&KQRecoderViewController::makeNextStadium);
    actions.touchDownSlider = call(&KQRecoderViewController::touchDownSlider);
    actions.touchUpSlider = call(&KQRecoderViewController::touchUpSlider);
    actions.downloadVideo = call(&KQRecoderViewController::downloadVideo);
    actions.clickCollectVideo = call(&KQRecoderViewController::clickCollectVideo);
    actions.shareVideo = call(&KQRecoderViewController::shareVideo);
    actions.lockScreen = call(&KQRecoderViewController::lockScreen);
    actions.setVolumeLogoImage = call(&KQRecoderViewController::setVolumeLogoImage);
    actions.panDirection = [weak](platform::GestureRecognizer& r) {
        if (auto s = weak.lock()) s->panDirection(r);
    };
    return actions;
}

void KQRecoderViewController::handleMediaControllerViews() {
    controls_.build(*view(), controlsSetup(), controlsActions());
    // What the overlay shows of the list and the favourite, and the volume's icon.
    showOrHiddenNextButton();
    if (!isPlayBack_) checkVideoIsFavoriteWithOldIsFavorite(isFavorite_old_);
    setVolumeLogoImage();
    // 16. Hide timer, 17. the related list.
    restartHideTimer(kFirstHideDelay);
    view()->addSubview(videoTableView());
}

void KQRecoderViewController::addMediaControllerViews() { controls_.bringToFront(*view(), related_.madeTableView()); }

// -------------------------------------------------------------- visibility

void KQRecoderViewController::stopHideTimer() { controls_.stopHideTimer(); }

void KQRecoderViewController::restartHideTimer(double seconds) {
    auto weak = weakSelf();
    controls_.startHideTimer(seconds, [weak] {
        if (auto s = weak.lock()) s->hide();
    });
}

namespace {
void closeList(KQRecoderViewController& s) {
    if (s.related().isHidden()) return;
    s.videoTableView();
    s.related().slideOut(Rect{s.viewWidth(), 0, 0, s.viewHeight()}, true);
}

// A horizontal pan's seek: forward or backward by a tenth of the video, at
// least a second.
void seekByStep(VNRecordStreamingEngine* engine, bool forward) {
    double d = engine ? engine->mediaDuration() : 0;
    double p = engine ? engine->currentMediaPlayTime() : 0;
    double step = 0.1 * d > 1.0 ? 0.1 * d : 1.0;
    double target = forward ? std::min(p + step, d) : p - step;
    if (engine) engine->seekTo(std::clamp(target, 0.0, std::max(d, 0.0)));
}
}  // namespace

void KQRecoderViewController::showOrHide() {
    if (controls_.mediaHide()) {
        controls_.showPanels();
        restartHideTimer();
    } else {
        controls_.hidePanels();
        closeList(*this);
        stopHideTimer();
    }
}

void KQRecoderViewController::show() { controls_.showPanels(); }

void KQRecoderViewController::hide() {
    controls_.hidePanels();
    closeList(*this);
}

// ------------------------------------------------------------------ progress

void KQRecoderViewController::cancelRefresh() { controls_.cancelRefresh(); }

void KQRecoderViewController::refreshMediaControl() {
    try {
        double d = recordStreamingEngine_ ? recordStreamingEngine_->mediaDuration() : 0;
        double p = recordStreamingEngine_ ? recordStreamingEngine_->currentMediaPlayTime() : 0;
        if (recordStreamingEngine_) lastMediaPlayTime_ = p;
        videoDuration_ = static_cast<long>(d);
        controls_.showProgress(p, d);
        cancelRefresh();
        if (!(recordStreamingEngine_ && recordStreamingEngine_->isPlayCompleted())) {
            auto weak = weakSelf();
            controls_.scheduleRefresh(kRefreshInterval, [weak] {
                if (auto s = weak.lock()) s->refreshMediaControl();
            });
        }
        double remaining = d - p;
        if (isLastVideoBegin_ && remaining > 2.5 && remaining < 3.0) showToast(view(), "精彩节目即将结束");
    } catch (const std::exception& e) {
        // Nothing here is meant to throw (a failed allocation can): the
        // refresh stops rather than meet the same fault at every tick, and
        // says so once.
        cancelRefresh();
        platform::logError(std::string("replay: the progress refresh stopped: ") + e.what());
    }
}

// ------------------------------------------------------------------- seeking

void KQRecoderViewController::changeSlider() {}

void KQRecoderViewController::touchDownSlider() {
    cancelRefresh();
    stopHideTimer();
}

void KQRecoderViewController::touchUpSlider() {
    if (!reachable()) return;
    double d = recordStreamingEngine_ ? recordStreamingEngine_->mediaDuration() : 0;
    double target = std::clamp(controls_.mediaSlider()->value(), 0.0, std::max(d, 0.0));
    if (recordStreamingEngine_) recordStreamingEngine_->seekTo(target);
    if (isPlaying_) refreshMediaControl();
    restartHideTimer();
}

void KQRecoderViewController::panDirection(platform::GestureRecognizer& recogniser) {
    auto* panRecogniser = dynamic_cast<platform::PanGestureRecognizer*>(&recogniser);
    if (!panRecogniser) return;
    platform::Point v = panRecogniser->velocityInView(controls_.mediaControl().get());
    switch (recogniser.state()) {
        case platform::GestureState::Began:
            if (controls_.mediaHide()) show();
            stopHideTimer();
            panDirectionValue_ = std::fabs(v.x) >= std::fabs(v.y) ? 0 : 1;
            break;
        case platform::GestureState::Changed:
            if (panDirectionValue_ == 1) verticalMoved(v.y);
            break;
        case platform::GestureState::Ended:
            if (panDirectionValue_ == 0) {
                if (!reachable()) return;
                seekByStep(recordStreamingEngine_.get(), v.x > 0);
            }
            // The controls show again, for the full delay.
            show();
            restartHideTimer();
            break;
        default: break;
    }
}

void KQRecoderViewController::swipeToChangePlayProgress(platform::SwipeGestureRecognizer& recogniser) {
    if (!reachable()) return;
    if (recogniser.direction == platform::SwipeDirectionLeft || recogniser.direction == platform::SwipeDirectionRight) {
        seekByStep(recordStreamingEngine_.get(), recogniser.direction == platform::SwipeDirectionRight);
        if (isPlaying_) refreshMediaControl();
    }
    showOrHide();
}

void KQRecoderViewController::verticalMoved(double velocityY) {
    if (!controls_.mpVolumeSlider()) return;
    controls_.mpVolumeSlider()->setValue(controls_.mpVolumeSlider()->value() - velocityY / 10000);
    // As a finger on the slider: the system volume and the icon follow.
    controls_.mpVolumeSlider()->sendActionsForControlEvents(platform::ControlEventValueChanged);
}

void KQRecoderViewController::setVolumeLogoImage() {
    if (controls_.volumeLogoImage() && controls_.mpVolumeSlider())
        controls_.volumeLogoImage()->setImage(
            platform::Image::named(controls_.mpVolumeSlider()->value() > 0 ? "音量.png" : "无音量 .png"));
}

void KQRecoderViewController::lockScreen() {
    controls_.lockButton()->setSelected(!controls_.lockButton()->isSelected());
    currentInterfaceOrientation = controls_.lockButton()->isSelected()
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
        KQUtility::setShouldOrientationAll(false);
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
    auto& defaults = platform::UserDefaults::standard();
    std::string stored = defaults.string(kNewbieKey);
    const long long count = platform::jsonInt(platform::Json(stored), 0);
    if (count >= 5) return;
    defaults.set(kNewbieKey, std::to_string(count + 1));
    Rect f = view()->frame();
    controls_.addNewbieTips(std::max(f.width(), f.height()), std::min(f.width(), f.height()));
}

void KQRecoderViewController::removeNewbieImageView() { controls_.removeNewbieTips(); }

// The game detail's half-screen live area: its views, timers and volume.

#include "game_detail/KQGameDetailLiveArea.h"

#include <cmath>

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/VolumeView.h"
#include "shell/KQLivePlayer.h"
#include "shell/KQShellScreens.h"

using namespace platform;

namespace {

void stopLiveTimer(std::shared_ptr<Timer>& timer) {
    if (timer) timer->invalidate();
    timer.reset();
}

void removeLiveView(const std::shared_ptr<View>& view) {
    if (view) view->removeFromSuperview();
}

}  // namespace

Rect KQGameDetailLiveArea::halfScreenRect() {
    return Rect(0, 0, Device::screenSize().width, KQUtility::bgTopWHRatio());
}

void KQGameDetailLiveArea::prepareVolume() {
    volumeView_ = std::make_shared<VolumeView>(Rect(-1000, -1000, 100, 40));
    mpVolumeSlider = volumeView_->slider();
}

KQLivePlayer* KQGameDetailLiveArea::player() const { return dynamic_cast<KQLivePlayer*>(movie.get()); }

void KQGameDetailLiveArea::buildMask(const std::shared_ptr<View>& parent, const std::shared_ptr<View>& navigationBar) {
    if (halfVideoMaskView) halfVideoMaskView->removeFromSuperview();
    halfVideoMaskView = std::make_shared<View>(halfScreenRect());
    halfVideoMaskView->accessibilityLabel = "直播画面";
    if (navigationBar && navigationBar->superview() == parent) {
        parent->insertSubviewBelow(halfVideoMaskView, navigationBar.get());
    } else {
        parent->addSubview(halfVideoMaskView);
    }
    halfVideoMaskView->setBackgroundColor(Color::clear());
}

void KQGameDetailLiveArea::buildSmallStart(const std::shared_ptr<View>& navigationBar, std::function<void()> tapped) {
    const double W = Device::screenSize().width;
    const Font font = KQUtility::fontWithName("PingFangSC-Light", 16);
    const double w = KQUtility::getStringSizeWithTextFont(font, W, "立即播放").width;
    const double x = (W - 44 - w) / 2;
    if (!startButton_small) {
        startButton_small = std::make_shared<Button>();
        startButton_small->addTarget(
            this,
            [tapped](Control*, unsigned) {
                if (tapped) tapped();
            },
            ControlEventTouchUpInside);
    }
    startButton_small->setFrame(Rect(x, 20, 44, 44));
    startButton_small->setImage(Image::named("立即播放"));
    startButton_small->setHidden(true);
    if (navigationBar) navigationBar->addSubview(startButton_small);
    if (!startLabel) startLabel = std::make_shared<Label>();
    startLabel->setFrame(Rect(x + 44, 20, w, 44));
    startLabel->setText("立即播放");
    startLabel->setTextColor(Color(1, 1, 1, 1));
    startLabel->setFont(font);
    startLabel->setHidden(true);
    if (navigationBar) navigationBar->addSubview(startLabel);
}

void KQGameDetailLiveArea::buildPauseAndMax(const std::shared_ptr<View>& parent, std::function<void()> pauseTapped,
                                            std::function<void()> maxTapped) {
    const double W = Device::screenSize().width, H = KQUtility::bgTopWHRatio();
    if (!maxButton) {
        maxButton = std::make_shared<Button>();
        maxButton->accessibilityLabel = "全屏";
        maxButton->addTarget(
            this,
            [maxTapped](Control*, unsigned) {
                if (maxTapped) maxTapped();
            },
            ControlEventTouchUpInside);
    }
    maxButton->setFrame(Rect(W - 48, H - 50, 48, 48));
    parent->addSubview(maxButton);
    parent->bringSubviewToFront(maxButton.get());
    maxButton->setImage(Image::named("大屏.png"));
    if (!pauseButton) {
        pauseButton = std::make_shared<Button>();
        pauseButton->accessibilityLabel = "暂停";
        pauseButton->addTarget(
            this,
            [pauseTapped](Control*, unsigned) {
                if (pauseTapped) pauseTapped();
            },
            ControlEventTouchUpInside);
    }
    pauseButton->setFrame(Rect(10, H - 50, 48, 48));
    parent->addSubview(pauseButton);
    parent->bringSubviewToFront(pauseButton.get());
    pauseButton->setImage(Image::named("暂停播放 "));
}

void KQGameDetailLiveArea::clearControls() {
    for (auto* v : {&startButton_small, &maxButton, &pauseButton}) {
        removeLiveView(*v);
        v->reset();
    }
    removeLiveView(startLabel);
    startLabel.reset();
}

void KQGameDetailLiveArea::scheduleBarHiding(std::function<void()> hide) {
    stopLiveTimer(hideNavigationBarTimer);
    hideNavigationBarTimer = Timer::scheduled(3.0, false, [hide](Timer&) { hide(); });
}

void KQGameDetailLiveArea::stopBarHiding() { stopLiveTimer(hideNavigationBarTimer); }

void KQGameDetailLiveArea::trackPan(PanGestureRecognizer& pan) {
    const Point v = pan.velocityInView(halfVideoMaskView.get());
    switch (pan.state()) {
        case GestureState::Began: panDirection = std::abs(v.x) < std::abs(v.y) ? 1 : 0; break;
        case GestureState::Changed:
            if (panDirection == 1) moveVolume(v.y);
            break;
        default: break;
    }
}

void KQGameDetailLiveArea::moveVolume(double speed) {
    if (!mpVolumeSlider) return;
    mpVolumeSlider->setValue(static_cast<float>(mpVolumeSlider->value() - speed / 8000));
}

void KQGameDetailLiveArea::showFullTimePanel(const std::shared_ptr<View>& parent,
                                             const std::shared_ptr<KQGameEventDescripsModel>& event,
                                             const std::shared_ptr<Model>& record, std::function<void()> hide) {
    if (pasterFinishedScoreView) pasterFinishedScoreView->removeFromSuperview();
    pasterFinishedScoreView.reset();
    if (auto& maker = KQShellScreens::fullTimePanel()) {
        pasterFinishedScoreView = maker(event, record, false);
        if (pasterFinishedScoreView) parent->addSubview(pasterFinishedScoreView);
    }
    stopLiveTimer(pasterHideTimer_);
    pasterHideTimer_ = Timer::scheduled(10.0, false, [hide](Timer&) { hide(); });
}

void KQGameDetailLiveArea::hideFullTimePanel(const std::shared_ptr<View>& parent, bool bringPlayerToFront) {
    stopLiveTimer(pasterHideTimer_);
    if (pasterFinishedScoreView) pasterFinishedScoreView->removeFromSuperview();
    if (!bringPlayerToFront || !movie) return;
    if (movie->isViewLoaded()) parent->bringSubviewToFront(movie->view().get());
    if (halfVideoMaskView) parent->bringSubviewToFront(halfVideoMaskView.get());
}

void KQGameDetailLiveArea::stopPanelTimer() { stopLiveTimer(pasterHideTimer_); }

void KQGameDetailLiveArea::release() {
    if (auto* p = player()) {
        p->liveStreamingEventDescripsEnd();
        p->releaseResource();
    }
    if (movie && movie->isViewLoaded()) movie->view()->removeFromSuperview();
}

// The live player's layout: the controls' panels (KQLiveControls) on its
// view, the half-screen and full-screen layouts, showing and hiding the
// controls, leaving full screen, the rotation lock and the dimming mask.

#include <cstdlib>

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveControls.h"
#include "live/KQLiveOverlays.h"
#include "live/KQMovieViewController.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "shell/KQMovieSuperViewController.h"

using namespace platform;

namespace {

constexpr const char* kLayoutFont = "PingFangSC-Light";

Rect layoutScreenBounds() { return Application::shared().screenBounds(); }

}  // namespace

unsigned KQMovieViewController::supportedInterfaceOrientations() const {
    return InterfaceOrientationMaskLandscapeLeft | InterfaceOrientationMaskLandscapeRight;
}

double KQMovieViewController::viewWidth() { return controls().hostWidth(); }

double KQMovieViewController::viewHeight() { return controls().hostHeight(); }

// ---- Building the views ----------------------------------------------------------------

const KQMovieViewController::ViewPtr& KQMovieViewController::topViewBG() { return controls().topBar(); }

const KQMovieViewController::ViewPtr& KQMovieViewController::bottomViewBG() { return controls().bottomBar(); }

const KQMovieViewController::ViewPtr& KQMovieViewController::collectView() { return controls().lockPanel(); }

const KQMovieViewController::ViewPtr& KQMovieViewController::volumeViewBG() { return controls().volumePanel(); }

void KQMovieViewController::initDisplay() {
    view()->addSubview(topViewBG());
    view()->addSubview(bottomViewBG());
    const bool untitled = mediaTitle.empty() || mediaTitle == "0";
    controls().addTitleAndBack(untitled && model_ ? model_->homeTeamName() + " vs " + model_->guestTeamName()
                                                  : mediaTitle);
    if (!model_ || model_->gameModel() != "1") addBattleButton();
    controls().addLockButton();
    view()->addSubview(collectView());
    view()->addSubview(volumeViewBG());
    controls().buildVolumePanel();
    volumeViewBG()->setHidden(true);

    if (isFullScreen_) {
        restartHideTimer();
    } else {
        hideTopBottom();
    }
}

void KQMovieViewController::setupPauseVideoButton() { controls().addPauseButton(); }

void KQMovieViewController::setupBackHalfVideoButton() { controls().addBackToHalfScreenButton(); }

// ---- Layout for a mode --------------------------------------------------------------------

void KQMovieViewController::resizeFrame(const Rect& frame, bool fullScreen) {
    view()->setFrame(frame);
    if (recoderEngine_) recoderEngine_->resizeFrame(frame);

    const double w =
        KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName(kLayoutFont, 15), 1000, "视频切换").width;
    if (auto title = view()->viewWithTag(KQLiveControls::kDefinitionTitleTag)) title->setHidden(true);
    if (auto arrow = view()->viewWithTag(KQLiveControls::kDefinitionArrowTag)) {
        arrow->setFrame(Rect(layoutScreenBounds().height() - 20 - w + 7, 0, w + 20, 44));
        arrow->setBackgroundColor(Color::clear());
    }

    double W = layoutScreenBounds().width(), H = layoutScreenBounds().height();
    double menuWidth = 80;
    if (!KQUtility::isSystemBiggerThenEight()) {
        std::swap(W, H);
        menuWidth = 105;
    }
    definitionView()->setFrame(Rect(W - 105, 44, menuWidth, 132));
    topViewBG()->setFrame(Rect(0, 0, W, 44));
    bottomViewBG()->setFrame(Rect(0, H - 44, W, 44));

    auto& bar = controls();
    bar.unlock();
    if (auto container = viewController()) container->lockScreen(false);

    if (fullScreen) {
        KQUtility::setVideoViewController(shared_from_this());
        definitionView()->setHidden(false);
        isFullScreen_ = true;
        bar.showPauseButton();
        volumeViewBG()->setHidden(false);
        bar.showFavourite(isFavorited_);
        dealWithPraiseItems();
    } else {
        KQUtility::setVideoViewController(nullptr);
        definitionView()->setHidden(true);
        hideTopBottom();
        isFullScreen_ = false;
        volumeViewBG()->setHidden(true);
    }
    if (videoBgImageView) videoBgImageView->setHidden(!fullScreen);
    if (!fullScreen) removeNewbieImageView();
    setupLiveIconImageView(isFullScreen_);

    overlays().removePasters();
    overlays().removeBoards();
    zIndexscoreViewLayer();
    bringScorePanelToFront();

    if (fullScreen) {
        if (isFirstFullscreen) {
            isFirstFullscreen = false;
            const std::string shown = UserDefaults::standard().string(kNewbieCountKey);
            const long count = std::atol(shown.empty() ? "0" : shown.c_str());
            if (count < kNewbieTipShows && (!model_ || model_->gameModel() != "1")) {
                addNewbieTip();
                UserDefaults::standard().setString(kNewbieCountKey, std::to_string(count + 1));
            }
        }
        volumeViewBG()->setHidden(true);
    }
}

void KQMovieViewController::adjustSubViewFrame() { controls().layoutBars(); }

// ---- Showing and hiding the controls --------------------------------------------------------

void KQMovieViewController::showOrHide() {
    auto& bar = controls();
    if (bar.mediaHide()) {
        bar.show();
        hiddenLiveInfoViews();
    } else {
        overlays().bringStripOverControls(model_, isFullScreen_);
        definitionView()->setHidden(true);
        bar.hide();
        showLiveinfoViews();
    }
}

void KQMovieViewController::hideTopBottom() {
    controls().hidePanels();
    definitionView()->setHidden(true);
    showLiveinfoViews();
}

void KQMovieViewController::hiddenLiveInfoViews() {
    overlays().setLiveIconHidden(true);
    overlays().hideFootballStrip(true, model_, isFullScreen_);
}

void KQMovieViewController::showLiveinfoViews() {
    overlays().setLiveIconHidden(false);
    overlays().hideFootballStrip(overlays().isTeamsStatisticPanelOn(), model_, isFullScreen_);
}

void KQMovieViewController::keepFootballStripOffTopBar() {
    if (!topViewBG()->isHidden()) overlays().hideFootballStrip(true, model_, isFullScreen_);
}

// ---- Leaving full screen --------------------------------------------------------------------

std::shared_ptr<KQMovieSuperViewController> KQMovieViewController::viewController() {
    for (auto v = view()->superview(); v; v = v->superview()) {
        if (auto* container = dynamic_cast<KQMovieSuperViewController*>(v->nextResponder()))
            return std::static_pointer_cast<KQMovieSuperViewController>(container->shared_from_this());
    }
    return nullptr;
}

void KQMovieViewController::leaveFullScreen(bool removeBackground, DismissHandler handler) {
    if (removeBackground && videoBgImageView) videoBgImageView->removeFromSuperview();
    KQUtility::setShouldOrientationAll(false);
    auto container = viewController();
    if (!container) return;
    std::weak_ptr<KQMovieViewController> weak = self();
    container->dismissViewControllerAnimated(false, [weak, handler] {
        auto s = weak.lock();
        if (!s) return;
        if (s->shouldAutoReleaseResource) Application::shared().setStatusBarHidden(false);
        if (handler) handler(s->polling().lastAvaiableEventDescripsModel, s->gameStatus(), std::nullopt);
    });
}

void KQMovieViewController::doBack() { leaveFullScreen(true, dismissHandler_); }

bool KQMovieViewController::answerBackGesture() {
    if (!isFullScreen_ || !viewController()) return false;
    doBack();
    return true;
}

void KQMovieViewController::doBackWithDismissHandler(DismissHandler handler) {
    leaveFullScreen(false, std::move(handler));
}

void KQMovieViewController::backHalfScreen() { doBack(); }

// ---- Rotation ---------------------------------------------------------------------------------

void KQMovieViewController::lockScreen(Button* button) {
    if (!button) return;
    button->setSelected(!button->isSelected());
    if (auto container = viewController()) container->lockScreen(button->isSelected());
}

void KQMovieViewController::deviceOrientationDidChange(const Notification&) {
    if (!viewController()) return;
    const DeviceOrientation orientation = Application::shared().deviceOrientation();
    if (enterBackground == 1) return;
    if (enterBackground == 2) {
        if (orientation == DeviceOrientationPortrait) enterBackground = 0;
        return;
    }
    if (orientation == DeviceOrientationPortrait && !controls().isLocked()) doBack();
}

// ---- The dimming mask ------------------------------------------------------------------------------

void KQMovieViewController::setupbgFullScreenMask() { overlays().showMask(); }

void KQMovieViewController::removeBgFullScreenMask() { overlays().removeMask(); }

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
    const bool untitled = mediaTitle.empty() || mediaTitle == "0";
    KQLiveControls::Setup setup;
    setup.title = untitled && model_ ? model_->homeTeamName() + " vs " + model_->guestTeamName() : mediaTitle;
    setup.statistics = !model_ || model_->gameModel() != "1";
    setup.fullScreen = isFullScreen_;
    controls().build(view(), setup, controlsActions());
}

void KQMovieViewController::setupPauseVideoButton() { controls().resetPauseButton(); }

void KQMovieViewController::setupBackHalfVideoButton() { controls().resetBackToHalfScreenButton(); }

// ---- Layout for a mode --------------------------------------------------------------------

void KQMovieViewController::resizeFrame(const Rect& frame, bool fullScreen) {
    view()->setFrame(frame);
    if (recoderEngine_) recoderEngine_->resizeFrame(frame);

    // The controls laid out for the mode (before the player's mode changes:
    // what follows them leaves the mode it was in).
    controls().layoutForMode(fullScreen, isFavorited_);
    if (!fullScreen) hideTopBottom();
    isFullScreen_ = fullScreen;
    KQUtility::setVideoViewController(fullScreen ? shared_from_this() : nullptr);
    if (fullScreen) dealWithPraiseItems();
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
            if (!model_ || model_->gameModel() != "1") addNewbieTip();
        }
    }
}

void KQMovieViewController::adjustSubViewFrame() { controls().layoutBars(); }

// ---- Showing and hiding the controls --------------------------------------------------------

void KQMovieViewController::showOrHide() { controls().machine().toggle(); }

void KQMovieViewController::hideTopBottom() { controls().machine().hide(); }

// The live marks as the controls' machine stands: its hook calls the one
// when the controls (or the tip's bar) showed, the other when they hid.
void KQMovieViewController::hiddenLiveInfoViews() { overlays().followControls(model_, isFullScreen_); }

void KQMovieViewController::showLiveinfoViews() { overlays().followControls(model_, isFullScreen_); }

// ---- Leaving full screen --------------------------------------------------------------------

std::shared_ptr<KQMovieSuperViewController> KQMovieViewController::viewController() { return controls().container(); }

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

void KQMovieViewController::lockScreen() { controls().toggleLock(); }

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

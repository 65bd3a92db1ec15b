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

// The controls, built with what lies over the picture: showing for their
// time in full screen, hidden in half screen; the volume picture set once.
void KQMovieViewController::initDisplay() {
    const bool untitled = mediaTitle.empty() || mediaTitle == "0";
    KQLiveControls::Setup setup;
    setup.title = untitled && model_ ? model_->homeTeamName() + " vs " + model_->guestTeamName() : mediaTitle;
    setup.statistics = !model_ || model_->gameModel() != "1";
    overlays_->build(view(), setup, controlsActions());
    setVolumeLogoImage();
}

void KQMovieViewController::setupPauseVideoButton() { controls().resetPauseButton(); }

void KQMovieViewController::setupBackHalfVideoButton() { controls().resetBackToHalfScreenButton(); }

// ---- Layout for a mode --------------------------------------------------------------------

void KQMovieViewController::resizeFrame(const Rect& frame, bool fullScreen) {
    view()->setFrame(frame);
    if (recoderEngine_) recoderEngine_->resizeFrame(frame);

    // The controls and what lies over the picture laid out for the mode;
    // the rotation lock released, the container's too.
    overlays().layoutForMode(fullScreen, isFavorited_);
    controls().machine().setLocked(false);
    if (auto container = viewController()) container->lockScreen(false);
    if (!fullScreen) hideTopBottom();
    KQUtility::setVideoViewController(fullScreen ? shared_from_this() : nullptr);
    if (fullScreen) dealWithPraiseItems();
    if (videoBgImageView) videoBgImageView->setHidden(!fullScreen);
    if (!fullScreen) removeNewbieImageView();
    setupLiveIconImageView();
    zIndexscoreViewLayer();
    bringScorePanelToFront();

    // The first-use tip on the player's first full screen, on the first
    // players only, never for a game kept without events.
    if (fullScreen && isFirstFullscreen) {
        isFirstFullscreen = false;
        auto& defaults = UserDefaults::standard();
        const std::string shown = defaults.string(kNewbieKey);
        const long count = std::atol(shown.empty() ? "0" : shown.c_str());
        if (count < kNewbieTipShows && (!model_ || model_->gameModel() != "1")) {
            addNewbieTip();
            defaults.setString(kNewbieKey, std::to_string(count + 1));
        }
    }
}

void KQMovieViewController::adjustSubViewFrame() { controls().layoutBars(); }

// ---- Showing and hiding the controls --------------------------------------------------------

// A tap on the picture: hidden (or only a tip's bar over the picture), the
// controls show for their time and the live marks give way to them; shown,
// they hide and the strip of the mode comes forward.
void KQMovieViewController::showOrHide() {
    if (controls().mediaHide()) {
        controls().machine().show(KQPlayerControlPanels::Reason::Tap);
        hiddenLiveInfoViews();
        return;
    }
    controls().machine().hide();
    overlays().bringStripOverControls();
    showLiveinfoViews();
}

// Their time ran out, or half screen: the controls hide, the live marks come back.
void KQMovieViewController::hideTopBottom() {
    controls().machine().hide();
    showLiveinfoViews();
}

void KQMovieViewController::hiddenLiveInfoViews() { overlays().hideLiveInfo(); }

void KQMovieViewController::showLiveinfoViews() { overlays().showLiveInfo(); }

// ---- Leaving full screen --------------------------------------------------------------------

// The first view up from the player's view whose screen is the container.
std::shared_ptr<KQMovieSuperViewController> KQMovieViewController::viewController() {
    for (auto v = view()->superview(); v; v = v->superview()) {
        if (auto* c = dynamic_cast<KQMovieSuperViewController*>(v->nextResponder()))
            return std::static_pointer_cast<KQMovieSuperViewController>(c->shared_from_this());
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
    if (!viewController()) return false;
    doBack();
    return true;
}

void KQMovieViewController::doBackWithDismissHandler(DismissHandler handler) {
    leaveFullScreen(false, std::move(handler));
}

void KQMovieViewController::backHalfScreen() { doBack(); }

// ---- Rotation ---------------------------------------------------------------------------------

// The lock button: locked becomes free and free locked, the container's too.
void KQMovieViewController::lockScreen() {
    const bool locked = controls().machine().turnLock();
    if (auto container = viewController()) container->lockScreen(locked);
}

void KQMovieViewController::deviceOrientationDidChange(const Notification&) {
    if (!viewController()) return;
    const DeviceOrientation orientation = Application::shared().deviceOrientation();
    if (enterBackground == 1) return;
    if (enterBackground == 2) {
        if (orientation == DeviceOrientationPortrait) enterBackground = 0;
        return;
    }
    if (orientation == DeviceOrientationPortrait && !controls().machine().isLocked()) doBack();
}

// ---- The dimming mask ------------------------------------------------------------------------------

void KQMovieViewController::setupbgFullScreenMask() { overlays().showMask(); }

void KQMovieViewController::removeBgFullScreenMask() { overlays().removeMask(); }

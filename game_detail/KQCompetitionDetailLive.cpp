// The half-screen live area of the game detail (KQGameDetailLiveArea): what
// the screen decides of it: when the live player is made and for what
// record, what a pause and a resume change of the screen's state, full
// screen in the landscape container and back, the full-time panel, and
// tearing down. The area itself shows, hides and pauses what it holds.

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQDetailLook.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/VolumeView.h"
#include "playback/KQCheckNetForMediaPlay.h"
#include "shell/KQMovieSuperViewController.h"
#include "shell/KQLivePlayer.h"
#include "shell/KQShellScreens.h"

using namespace platform;

KQLivePlayer* KQCompetitionDetailViewController::livePlayer() const { return liveArea_.player(); }

KQGameDetailLiveArea::Actions KQCompetitionDetailViewController::liveActions() {
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    auto with = [weak](auto action) {
        return [weak, action] {
            if (auto s = weak.lock()) action(*s);
        };
    };
    KQGameDetailLiveArea::Actions actions;
    actions.start = with([](KQCompetitionDetailViewController& s) { s.startMovie(); });
    actions.fullScreen = with([](KQCompetitionDetailViewController& s) { s.doFullScreen(); });
    actions.paused = with([](KQCompetitionDetailViewController& s) {
        s.showPlayButtonAndScoreBlank();
        s.releaseMoviePlayer();
        s.isVideoPause = true;
        s.dealCurrentScrollView();
    });
    actions.resumed = with([](KQCompetitionDetailViewController& s) {
        s.isVideoPause = false;
        s.constructHalfVideo();
    });
    actions.presentFullScreen = [weak](const std::shared_ptr<ViewController>& container,
                                       std::function<void()> presented) {
        if (auto s = weak.lock()) s->presentViewController(container, false, std::move(presented));
    };
    actions.fullScreenShown = with([](KQCompetitionDetailViewController& s) { s.isChanging = false; });
    actions.maskTapped = with([](KQCompetitionDetailViewController& s) { s.videoMaskViewTapped(); });
    actions.maskPanned = [weak](PanGestureRecognizer& pan) {
        if (auto s = weak.lock()) s->panDirection(pan);
    };
    actions.gameRecord = [weak]() -> std::shared_ptr<Model> {
        auto s = weak.lock();
        return s ? KQUtility::getModelWithCompetitionModel(s->model) : nullptr;
    };
    return actions;
}

// ---- Start ---------------------------------------------------------------------------

void KQCompetitionDetailViewController::startMovie() {
    changeHeaderViewBig();
    if (liveArea_.startTapped()) return;
    if (!KQShellScreens::livePlayer()) {
        openScreen(KQShellScreens::missingScreen());
        return;
    }
    playBtnClick();
}

void KQCompetitionDetailViewController::playBtnClick() {
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    liveArea_.playWhenAllowed([weak] {
        auto s = weak.lock();
        if (!s) return;
        s->isVideoPause = false;
        s->constructHalfVideo();
    });
}

// ---- Build ---------------------------------------------------------------------------

void KQCompetitionDetailViewController::constructHalfVideo() {
    auto& maker = KQShellScreens::livePlayer();
    if (!maker) return;
    isChanging = true;
    changeButtonImageWithIsVideoPlaying(true);
    const auto movie = liveArea_.replacePlayer([&] {
        auto record = KQUtility::getModelWithCompetitionModel(model);
        if (record && (!isGetGameFinished_ || model->sportType() == "other")) record->setGameModel("1");
        return maker(record);
    });
    auto* player = livePlayer();
    if (!player) {
        isChanging = false;
        return;
    }
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    // The player shows its score panels itself; the page hands it no work here.
    player->setShowScorePanelHandler([] {});
    if (appGameEventDescripsEngine_) appGameEventDescripsEngine_->setMovieView(movie);
    player->setIsFavorited(isFavorite_);
    player->setFavoriteHandler([weak](const std::string&, bool favorited) {
        auto s = weak.lock();
        if (!s) return;
        s->isFavorite_ = favorited;
        s->showFavouriteMark();
    });
    player->setPraiseHandler([weak](const std::string&, bool praised, const std::string& count) {
        auto s = weak.lock();
        if (!s) return;
        s->isPraised_ = praised;
        s->model->setPraiseNum(count);
        s->dealPraiseItem();
    });
    player->setShouldAutoReleaseResource(false);
    player->setIsFullScreen(false);
    liveArea_.showPlayer();
    player->setIsPraised(isPraised_);
    player->setPraiseCount(model->praiseNum());
    // A player made is a player playing.
    isVideoPause = false;
    isChanging = false;
}

void KQCompetitionDetailViewController::constructHalfVideoMask() { liveArea_.buildMask(); }

// ---- The mask -------------------------------------------------------------------------

void KQCompetitionDetailViewController::videoMaskViewTapped() { liveArea_.toggleControls(); }

void KQCompetitionDetailViewController::panDirection(PanGestureRecognizer& pan) {
    if (auto speed = liveArea_.trackPan(pan)) verticalMoved(*speed);
}

void KQCompetitionDetailViewController::verticalMoved(double speed) { liveArea_.moveVolume(speed); }

// ---- Pause and resume ------------------------------------------------------------------

void KQCompetitionDetailViewController::pauseVideo(const std::shared_ptr<Button>& button) {
    liveArea_.pauseOrResume(button);
}

void KQCompetitionDetailViewController::showPlayButtonAndScoreBlank() {
    liveArea_.showStopped();
    Application::shared().setStatusBarHidden(false);
    changeButtonImageWithIsVideoPlaying(false);
}

void KQCompetitionDetailViewController::dealCurrentScrollView() {
    tabs_.animateFollowedListTo(-(KQUtility::bgTopWHRatio() + collapseMenuHeight()));
}

// ---- Full screen ------------------------------------------------------------------------

void KQCompetitionDetailViewController::doFullScreen() {
    isChanging = true;
    liveArea_.goFullScreen(competitionStatus == 4 || competitionStatus == 5);
}

void KQCompetitionDetailViewController::deviceOrientationDidChange() {
    const DeviceOrientation o = Application::shared().deviceOrientation();
    if (o != DeviceOrientationLandscapeLeft && o != DeviceOrientationLandscapeRight) return;
    if (isChanging) return;
    if (liveArea_.maxButton() && !isVideoPause) doFullScreen();
}

// ---- The full-time panel ---------------------------------------------------------------

void KQCompetitionDetailViewController::doGameFinished(const std::shared_ptr<KQGameEventDescripsModel>& event) {
    liveArea_.showFullTimePanel(event, KQUtility::getModelWithCompetitionModel(model));
}

void KQCompetitionDetailViewController::hiddenPasterFinishedScoreView() { liveArea_.hideFullTimePanel(true); }

// ---- Controls ----------------------------------------------------------------------------

void KQCompetitionDetailViewController::createSmallStartMovieButtonAndTipLabel() { liveArea_.buildSmallStart(); }

void KQCompetitionDetailViewController::createPauseButtonAndMaxButton() { liveArea_.buildPauseAndMax(); }

// ---- A clip of a page is about to play ----------------------------------------------------

void KQCompetitionDetailViewController::shouldCloseMoviePlayer() { liveArea_.pauseForLeaving(); }

// ---- Tearing down --------------------------------------------------------------------------

void KQCompetitionDetailViewController::releaseMoviePlayer() { liveArea_.release(); }

// Tears the player down for a state the live area does not show (a player in
// full screen first leaves it), then shows the header of the new state.
bool KQCompetitionDetailViewController::tearDownLiveArea() {
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    return liveArea_.tearDown([weak] {
        if (auto s = weak.lock()) s->createAfterReleaseMoviePlayer();
    });
}

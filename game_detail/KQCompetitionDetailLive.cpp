// The half-screen live area of the game detail (KQGameDetailLiveArea): what
// the screen decides of it: when the live player is made and for what
// record, the mask's taps and pans, a pause and a resume, the top bar's
// hiding timer, full screen in the landscape container and back, the
// full-time panel and its time, and tearing down. The area shows, hides and
// places what it holds as the screen tells it.

#include <cmath>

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

namespace {

// Decides when the live video starts, pauses, goes full screen and is torn down, while liveArea_
// holds the player and its views. startMovie leads through playBtnClick and the network gate to
// constructHalfVideo, which makes a fresh player on each run; a pause releases the player, so a
// resume takes the gate again. Two flags are shared with the rest of the screen: isVideoPause lets
// the header collapse, and isChanging makes device turns be ignored. Full screen starts in
// doFullScreen and comes back through movieDismissed. Both one-shot timers are cancelled before a
// new one is set.
void stopDetailTimer(std::shared_ptr<Timer>& timer) {
    if (timer) timer->invalidate();
    timer.reset();
}

}  // namespace

KQLivePlayer* KQCompetitionDetailViewController::livePlayer() const { return liveArea_.player(); }

// The closures go to liveArea_, a member of this screen, so each holds the screen weakly and does
// nothing once it is gone.
KQGameDetailLiveArea::Actions KQCompetitionDetailViewController::liveActions() {
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    KQGameDetailLiveArea::Actions actions;
    actions.start = [weak] {
        if (auto s = weak.lock()) s->startMovie();
    };
    actions.pause = [weak](const std::shared_ptr<Button>& button) {
        if (auto s = weak.lock()) s->pauseVideo(button);
    };
    actions.fullScreen = [weak] {
        if (auto s = weak.lock()) s->doFullScreen();
    };
    actions.presentFullScreen = [weak](const std::shared_ptr<ViewController>& container,
                                       std::function<void()> presented) {
        // The presented callback is handed on to the presentation; if the screen is already gone,
        // it is not run at all.
        if (auto s = weak.lock()) s->presentViewController(container, false, std::move(presented));
    };
    actions.fullScreenShown = [weak] {
        // Ends the hold that doFullScreen began, so device turns count again.
        if (auto s = weak.lock()) s->isChanging = false;
    };
    return actions;
}

// ---- Start ---------------------------------------------------------------------------

void KQCompetitionDetailViewController::startMovie() {
    // The video plays in the header's area, so a collapsed header is brought back to full size
    // first.
    changeHeaderViewBig();
    // The controls have to exist before the steps below, which bring them to the front and hand
    // the pause button to pauseVideo.
    if (liveArea_.controlsMissing()) {
        createSmallStartMovieButtonAndTipLabel();
        createPauseButtonAndMaxButton();
    }
    // With a movie already held, the start acts as a switch: pauseVideo stops it if it plays and
    // resumes it if not, and no second movie is made here.
    if (liveArea_.movie()) {
        liveArea_.bringButtonsToFront();
        pauseVideo(liveArea_.pauseButton());
        return;
    }
    if (!KQShellScreens::livePlayer()) {
        openScreen(KQShellScreens::missingScreen());
        return;
    }
    playBtnClick();
}

void KQCompetitionDetailViewController::playBtnClick() {
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    // The gate may answer later, when the user may have left the page, so the screen is looked up
    // again inside.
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
    // Leaves before any flag or button changes, so a missing maker has no effect on the area.
    if (!maker) return;
    // Device turns are ignored while the player is being built. Both exits below clear the flag; a
    // new early return must do so too, or turning the device would stop opening full screen.
    isChanging = true;
    changeButtonImageWithIsVideoPlaying(true);
    // The old player goes before the new one is made, so two players are not held at the same
    // time.
    liveArea_.dropPlayer();
    const Rect halfFrame = KQGameDetailLiveArea::halfScreenRect();
    // The mask has to be there before the tap and the pan are added to it further down.
    constructHalfVideoMask();
    auto record = KQUtility::getModelWithCompetitionModel(model);
    // The record is marked unless the finished flag is set and the sport is something else than
    // "other". A football game with the flag set keeps the value its record came with.
    if (record && (!isGetGameFinished_ || model->sportType() == "other")) record->setGameModel("1");
    const auto movie = liveArea_.keepPlayer(maker(record));
    // A plain pointer to a player that liveArea_ owns. It must not be used after the area drops or
    // releases that player.
    auto* player = livePlayer();
    if (!player) {
        isChanging = false;
        return;
    }
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    // The half-screen frame is copied into the handler, so leaving full screen returns the player
    // to the frame it was built with. A missing status arrives as an empty string, and of the
    // error only its presence is passed on.
    player->setDismissHandler([weak, halfFrame](const KQLivePlayer::Event& event,
                                                const std::optional<std::string>& status,
                                                const std::optional<KQLivePlayerError>& error) {
        if (auto s = weak.lock()) s->movieDismissed(event, status.value_or(""), error.has_value(), halfFrame);
    });
    // The player shows its score panels itself; the page hands it no work here.
    player->setShowScorePanelHandler([] {});
    if (appGameEventDescripsEngine_) appGameEventDescripsEngine_->setMovieView(movie);
    // A new player does not know the screen's marks, so favourite and praise are set on each one.
    // The handlers bring changes made inside the player back to the page.
    player->setIsFavorited(isFavorite_);
    player->setFavoriteHandler([weak](const std::string&, bool favorited) {
        auto s = weak.lock();
        if (!s) return;
        s->isFavorite_ = favorited;
        s->showFavouriteMark();
    });
    player->setPraiseHander([weak](const std::string&, bool praised, const std::string& count) {
        auto s = weak.lock();
        if (!s) return;
        s->isPraised_ = praised;
        // The count is stored before dealPraiseItem, which reads it from the model; the other way
        // round the badge would show the old number.
        s->model->setPraiseNum(count);
        s->dealPraiseItem();
    });
    // The screen releases the player itself, in pauseVideo and in tearDownLiveArea.
    player->setShouldAutoReleaseResource(false);
    player->setIsFullScreen(false);
    liveArea_.showPlayer();
    scheduleNavigationBarHiding();
    // The mask's tap shows or hides the controls; its pan moves the volume.
    liveArea_.addMaskGesture(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto s = weak.lock()) s->videoMaskViewTapped();
    }));
    liveArea_.addMaskGesture(std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer& recognizer) {
        if (auto s = weak.lock()) s->panDirection(static_cast<PanGestureRecognizer&>(recognizer));
    }));
    player->setIsPraised(isPraised_);
    player->setPraiseCount(model->praiseNum());
    // A player made is a player playing.
    isVideoPause = false;
    isChanging = false;
}

void KQCompetitionDetailViewController::constructHalfVideoMask() { liveArea_.buildMask(); }

// ---- The mask -------------------------------------------------------------------------

void KQCompetitionDetailViewController::videoMaskViewTapped() {
    // The hiding countdown starts again when toggleControls returns true; otherwise the timer is
    // left as it is.
    if (liveArea_.toggleControls()) scheduleNavigationBarHiding();
}

void KQCompetitionDetailViewController::panDirection(PanGestureRecognizer& pan) {
    pan_.follow(pan.state(), pan.velocityInView(liveArea_.halfVideoMaskView().get()),
                [this](double speed) { verticalMoved(speed); });
}

void KQCompetitionDetailViewController::verticalMoved(double speed) { liveArea_.moveVolume(speed); }

// ---- The top bar's hiding ----------------------------------------------------------------

void KQCompetitionDetailViewController::scheduleNavigationBarHiding() {
    // Cancelling first means that repeated calls leave one timer running, and the bar hides three
    // seconds after the last call rather than the first.
    stopDetailTimer(hideNavigationBarTimer_);
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    hideNavigationBarTimer_ = Timer::scheduled(3.0, false, [weak](Timer&) {
        if (auto s = weak.lock()) s->doHideNavigationBar();
    });
}

void KQCompetitionDetailViewController::stopNavigationBarHiding() { stopDetailTimer(hideNavigationBarTimer_); }

void KQCompetitionDetailViewController::stopFullTimePanelHiding() { stopDetailTimer(pasterHideTimer_); }

// ---- Pause and resume ------------------------------------------------------------------

void KQCompetitionDetailViewController::pauseVideo(const std::shared_ptr<Button>& button) {
    // Works as a switch on the player's own isPlaying: a playing one is stopped and released,
    // anything else goes through the gate to a new player. Callers that want only a pause must
    // check isPlaying first.
    if (!liveArea_.movie()) return;
    auto* live = livePlayer();
    if (live && live->isPlaying()) {
        if (button) button->setImage(Image::named("播放按钮"));
        live->setIsPlaying(false);
        live->hiddenLiveScorePanel();
        live->stop();
        showPlayButtonAndScoreBlank();
        // The live pointer must not be used from here on, since the player behind it has been
        // released.
        releaseMoviePlayer();
        // Set before the list moves: headerAnimation drops offsets in state 2 until the video
        // counts as paused, so in the other order the header would not follow the list.
        isVideoPause = true;
        dealCurrentScrollView();
        return;
    }
    // The resume: a new player once the gate lets it play; a refused resume
    // leaves the area paused.
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    liveArea_.playWhenAllowed([weak, button] {
        auto s = weak.lock();
        if (!s) return;
        if (button) button->setImage(Image::named("暂停播放 "));
        if (auto* p = s->livePlayer()) p->setIsPlaying(true);
        s->isVideoPause = false;
        s->constructHalfVideo();
    });
}

void KQCompetitionDetailViewController::showPlayButtonAndScoreBlank() {
    // The order matters: the picture covers the video area, and then the bar is raised above the
    // picture.
    header_.bringPictureToFront();
    if (navigationBar_) view()->bringSubviewToFront(navigationBar_.get());
    // The timer is stopped before the bar is shown; one still running would hide the bar again a
    // few seconds into the pause.
    stopNavigationBarHiding();
    doShowNavigationBar();
    Application::shared().setStatusBarHidden(false);
    changeButtonImageWithIsVideoPlaying(false);
}

void KQCompetitionDetailViewController::dealCurrentScrollView() {
    // The offset is negative, which leaves that much room above the list's content for the header
    // and the menu: 200 and 40, say, would give -240.
    tabs_.animateFollowedListTo(-(KQUtility::bgTopWHRatio() + collapseMenuHeight()));
}

// ---- Full screen ------------------------------------------------------------------------

void KQCompetitionDetailViewController::doFullScreen() {
    isChanging = true;
    // The full-time panel's countdown must not run out while the player is in full screen.
    stopDetailTimer(pasterHideTimer_);
    liveArea_.goFullScreen(competitionStatus == 4 || competitionStatus == 5);
}

void KQCompetitionDetailViewController::deviceOrientationDidChange() {
    const DeviceOrientation o = Application::shared().deviceOrientation();
    // Only the two landscape positions open full screen; upright, flat and unknown ones end here.
    if (o != DeviceOrientationLandscapeLeft && o != DeviceOrientationLandscapeRight) return;
    if (isChanging) return;
    // The button is there once the controls have been built, so turning the device before the
    // first start does nothing.
    if (liveArea_.maxButton() && !isVideoPause) doFullScreen();
}

// The player left full screen by its back action, or failed to play.
void KQCompetitionDetailViewController::movieDismissed(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                                       const std::string& status, bool failed, const Rect& halfFrame) {
    // Cleared first for each way out, since shouldCloseMoviePlayer leaves the video alone while
    // this is set.
    liveArea_.setWillFullScreen(false);
    if (failed) {
        header_.setPictureHidden(false);
        pauseVideo(liveArea_.pauseButton());
        AlertView::make("", "抱歉，视频不能播放~", {}, "知道了")->show();
        return;
    }
    if (!liveArea_.returnFromFullScreen(halfFrame)) return;
    header_.setPictureHidden(false);
    const bool fullTime = status == "100";
    // The panel is built before the overlays are raised, because the next call is told to bring it
    // to the front as well.
    if (fullTime) doGameFinished(event);
    liveArea_.bringOverlaysToFront(fullTime);
    // Paused in full screen: the area returns to the paused look.
    auto* live = livePlayer();
    if (live && !live->isPlaying()) {
        // pauseVideo resumes a player that is not playing. Marking it as playing first sends the
        // call into the pausing branch, which releases the player and shows the paused look.
        live->setIsPlaying(true);
        pauseVideo(liveArea_.pauseButton());
    }
}

// ---- The full-time panel ---------------------------------------------------------------

void KQCompetitionDetailViewController::doGameFinished(const std::shared_ptr<KQGameEventDescripsModel>& event) {
    liveArea_.showFullTimePanel(event, KQUtility::getModelWithCompetitionModel(model));
    // An older countdown would close the new panel early: with 6 of its 10 seconds gone, the panel
    // would vanish after 4.
    stopDetailTimer(pasterHideTimer_);
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    pasterHideTimer_ = Timer::scheduled(10.0, false, [weak](Timer&) {
        if (auto s = weak.lock()) s->hiddenPasterFinishedScoreView();
    });
}

void KQCompetitionDetailViewController::hiddenPasterFinishedScoreView() {
    // The panel can also be closed before its time is up, so the countdown is ended here and not
    // left to fire on a hidden panel.
    stopDetailTimer(pasterHideTimer_);
    liveArea_.hideFullTimePanel(true);
}

// ---- Controls ----------------------------------------------------------------------------

void KQCompetitionDetailViewController::createSmallStartMovieButtonAndTipLabel() { liveArea_.buildSmallStart(); }

void KQCompetitionDetailViewController::createPauseButtonAndMaxButton() { liveArea_.buildPauseAndMax(); }

// ---- A clip of a page is about to play ----------------------------------------------------

void KQCompetitionDetailViewController::shouldCloseMoviePlayer() {
    // A player on its way to full screen keeps playing, and the bar's timer is left running too.
    if (liveArea_.willFullScreen()) return;
    // The check on isPlaying is needed because pauseVideo would start a paused video again.
    if (auto* live = livePlayer(); live && live->isPlaying()) pauseVideo(liveArea_.pauseButton());
    stopNavigationBarHiding();
}

// ---- Tearing down --------------------------------------------------------------------------

void KQCompetitionDetailViewController::releaseMoviePlayer() { liveArea_.release(); }

// Tears the player down for a state the live area does not show (a player in
// full screen first leaves it): the player is released, the picture shows
// again, and the header of the new state is built.
bool KQCompetitionDetailViewController::tearDownLiveArea() {
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    // The work is handed to the area, which runs it once a player in full screen has left it. That
    // may be later, so the screen is held weakly and looked up again.
    return liveArea_.tearDown([weak] {
        auto s = weak.lock();
        if (!s) return;
        // Without a movie the picture is left as it is, but the header of the new state is built
        // in both cases.
        if (s->liveArea_.movie()) {
            s->releaseMoviePlayer();
            s->header_.setPictureHidden(false);
        }
        s->createAfterReleaseMoviePlayer();
    });
}

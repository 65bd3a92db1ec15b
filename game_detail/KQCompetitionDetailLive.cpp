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
    actions.pause = with([](KQCompetitionDetailViewController& s) { s.pauseVideo(s.liveArea_.pauseButton()); });
    actions.fullScreen = with([](KQCompetitionDetailViewController& s) { s.doFullScreen(); });
    actions.hideBar = with([](KQCompetitionDetailViewController& s) { s.doHideNavigationBar(); });
    actions.maskTapped = with([](KQCompetitionDetailViewController& s) { s.videoMaskViewTapped(); });
    actions.maskPanned = [weak](PanGestureRecognizer& pan) {
        if (auto s = weak.lock()) s->panDirectionAction(pan);
    };
    actions.panelDone = with([](KQCompetitionDetailViewController& s) { s.hiddenPasterFinishedScoreView(); });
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
    return actions;
}

// ---- Start ---------------------------------------------------------------------------

void KQCompetitionDetailViewController::startMovie() {
    if (header_.isHeaderSmall()) changeHeaderViewBig();
    if (liveArea_.controlsMissing()) {
        createSmallStartMovieButtonAndTipLabel();
        createPauseButtonAndMaxButton();
    }
    if (liveArea_.toggleShownPlayer()) return;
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
    const Rect R = KQGameDetailLiveArea::halfScreenRect();
    liveArea_.replacePlayer([&] {
        auto record = KQUtility::getModelWithCompetitionModel(model);
        if (record && (!isGetGameFinished || model->sportType() == "other")) record->setGameModel("1");
        return maker(record);
    });
    auto* player = livePlayer();
    if (!player) {
        isChanging = false;
        return;
    }
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    player->setDismissHandler([weak, R](const KQLivePlayer::Event& event, const std::optional<std::string>& status,
                                        const std::optional<KQLivePlayerError>& error) {
        if (auto s = weak.lock()) s->playerDismissed(event, status.value_or(""), error.has_value(), R);
    });
    if (appGameEventDescripsEngine) appGameEventDescripsEngine->setMovieView(liveArea_.movie());
    player->setIsFavorited(isFavorite);
    player->setFavoriteHandler([weak](const std::string&, bool favorited) {
        auto s = weak.lock();
        if (!s) return;
        s->isFavorite = favorited;
        s->showFavouriteMark();
    });
    player->setPraiseHandler([weak](const std::string&, bool praised, const std::string& count) {
        auto s = weak.lock();
        if (!s) return;
        s->isPraised = praised;
        s->model->setPraiseNum(count);
        s->dealPraiseItem();
    });
    player->setShouldAutoReleaseResource(false);
    player->setIsFullScreen(false);
    liveArea_.showPlayer();
    player->setIsPraised(isPraised);
    player->setPraiseCount(model->praiseNum());
    isChanging = false;
}

void KQCompetitionDetailViewController::constructHalfVideoMask() { liveArea_.buildMask(); }

// ---- The mask -------------------------------------------------------------------------

void KQCompetitionDetailViewController::videoMaskViewTapped() { liveArea_.toggleControls(liveStreamingFinished); }

void KQCompetitionDetailViewController::panDirectionAction(PanGestureRecognizer& pan) { liveArea_.trackPan(pan); }

void KQCompetitionDetailViewController::verticalMoved(double speed) { liveArea_.moveVolume(speed); }

// ---- Pause and resume ------------------------------------------------------------------

void KQCompetitionDetailViewController::pauseVideo(const std::shared_ptr<Button>& button) {
    liveArea_.pauseOrResume(button);
}

void KQCompetitionDetailViewController::showPlayButtonAndScoreBlank() {
    header_.bringPictureToFront();
    if (navigationBar) view()->bringSubviewToFront(navigationBar.get());
    liveArea_.stopBarHiding();
    doShowNavigationBar();
    Application::shared().setStatusBarHidden(false);
    changeButtonImageWithIsVideoPlaying(false);
}

void KQCompetitionDetailViewController::dealCurrentScrollView() {
    tabs_.animateFollowedListTo(-(KQUtility::bgTopWHRatio() + collapseMenuHeight()));
}

// ---- Full screen ------------------------------------------------------------------------

void KQCompetitionDetailViewController::doFullScreen() {
    isChanging = true;
    liveArea_.hideFullTimePanel(false);
    if (competitionStatus == 4 || competitionStatus == 5) return;
    liveArea_.setWillFullScreen(true);
    view()->setBackgroundColor(Color::black());
    header_.setPictureHidden(true);
    KQUtility::setShouldOrientationAll(true);
    if (!livePlayer()) return;
    auto container = std::make_shared<KQMovieSuperViewController>();
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    presentViewController(container, false, [weak, container] {
        if (auto s = weak.lock())
            s->liveArea_.moveIntoFullScreen(container, [weak] {
                if (auto s = weak.lock()) s->isChanging = false;
            });
    });
}

void KQCompetitionDetailViewController::deviceOrientationDidChange() {
    const DeviceOrientation o = Application::shared().deviceOrientation();
    if (o != DeviceOrientationLandscapeLeft && o != DeviceOrientationLandscapeRight) return;
    if (isChanging) return;
    if (liveArea_.maxButton() && !isVideoPause) doFullScreen();
}

void KQCompetitionDetailViewController::playerDismissed(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                                        const std::string& status, bool failed, const Rect& R) {
    liveArea_.setWillFullScreen(false);
    if (failed) {
        header_.setPictureHidden(false);
        pauseVideo(liveArea_.pauseButton());
        AlertView::make("", "抱歉，视频不能播放~", {}, "知道了")->show();
        return;
    }
    if (!liveArea_.returnFromFullScreen(R)) return;
    header_.setPictureHidden(false);
    if (status == "100") doGameFinished(event);
    liveArea_.settleAfterFullScreen(status == "100");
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

// Tears the player down for a state the live area does not show; a player in
// full screen first leaves it.
void KQCompetitionDetailViewController::tearDownLiveArea() {
    auto* player = livePlayer();
    if (player && player->isFullScreen()) {
        std::weak_ptr<KQCompetitionDetailViewController> weak = self();
        player->doBackWithDismissHandler([weak](const KQLivePlayer::Event&, const std::optional<std::string>&,
                                                const std::optional<KQLivePlayerError>&) {
            auto s = weak.lock();
            if (!s) return;
            s->liveArea_.setWillFullScreen(false);
            s->releaseMoviePlayer();
            s->header_.setPictureHidden(false);
            s->createAfterReleaseMoviePlayer();
        });
        return;
    }
    if (liveArea_.movie()) {
        releaseMoviePlayer();
        header_.setPictureHidden(false);
    }
    createAfterReleaseMoviePlayer();
}

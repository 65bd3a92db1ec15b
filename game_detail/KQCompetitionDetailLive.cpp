// The half-screen live area of the game detail (KQGameDetailLiveArea): the
// live player embedded in the header, taps on its mask toggling the
// controls, pause and resume behind the network gate, full screen in the
// landscape container and back, the full-time panel, and tearing down.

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

KQLivePlayer* KQCompetitionDetailViewController::livePlayer() const { return liveArea.player(); }

// ---- Start ---------------------------------------------------------------------------

void KQCompetitionDetailViewController::startMovie() {
    if (header.isHeaderSmall) changeHeaderViewBig();
    if (!liveArea.pauseButton || !liveArea.maxButton || !liveArea.startButton_small || !liveArea.startLabel) {
        createSmallStartMovieButtonAndTipLabel();
        createPauseButtonAndMaxButton();
    }
    if (liveArea.movie) {
        view()->bringSubviewToFront(liveArea.pauseButton.get());
        view()->bringSubviewToFront(liveArea.maxButton.get());
        pauseVideo(liveArea.pauseButton);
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
    liveArea.checkNetForLivePlayer = KQCheckNetForMediaPlay::initWith([weak] {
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
    if (liveArea.movie) {
        if (auto* old = livePlayer()) old->releaseResource();
        if (liveArea.movie->isViewLoaded()) liveArea.movie->view()->removeFromSuperview();
    }
    const Rect R = KQGameDetailLiveArea::halfScreenRect();
    constructHalfVideoMask();

    auto record = KQUtility::getModelWithCompetitionModel(model);
    if (record && (!isGetGameFinished || model->sportType() == "other")) record->setGameModel("1");
    liveArea.movie = maker(record);
    auto* player = livePlayer();
    if (!player) {
        liveArea.movie.reset();
        isChanging = false;
        return;
    }
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    player->setDismissHandler([weak, R](const KQLivePlayer::Event& event, const std::optional<std::string>& status,
                                        const std::optional<KQLivePlayerError>& error) {
        if (auto s = weak.lock()) s->playerDismissed(event, status.value_or(""), error.has_value(), R);
    });
    if (appGameEventDescripsEngine) appGameEventDescripsEngine->setMovieView(liveArea.movie);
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
    view()->insertSubviewBelow(liveArea.movie->view(), liveArea.halfVideoMaskView.get());
    liveArea.movie->viewWillAppear(true);
    liveArea.movie->viewDidAppear(true);
    player->presentFinished(false);
    player->resizeFrame(R, false);

    liveArea.scheduleBarHiding([weak] {
        if (auto s = weak.lock()) s->doHideNavigationBar();
    });
    liveArea.halfVideoMaskView->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto s = weak.lock()) s->videoMaskViewTapped();
    }));
    liveArea.halfVideoMaskView->addGestureRecognizer(
        std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer& pan) {
            if (auto s = weak.lock()) s->panDirectionAction(static_cast<PanGestureRecognizer&>(pan));
        }));
    player->setIsPraised(isPraised);
    player->setPraiseCount(model->praiseNum());
    isChanging = false;
}

void KQCompetitionDetailViewController::constructHalfVideoMask() { liveArea.buildMask(view(), navigationBar); }

// ---- The mask -------------------------------------------------------------------------

void KQCompetitionDetailViewController::videoMaskViewTapped() {
    for (const auto& v : {navigationBar, std::static_pointer_cast<View>(liveArea.maxButton),
                          std::static_pointer_cast<View>(liveArea.pauseButton)})
        if (v) v->setHidden(!v->isHidden());
    if (liveStreamingFinished) {
        if (liveArea.maxButton) liveArea.maxButton->setHidden(true);
        if (liveArea.pauseButton) liveArea.pauseButton->setHidden(true);
    }
    if (!navigationBar || navigationBar->isHidden()) return;
    if (liveArea.movie && liveArea.movie->isViewLoaded()) view()->bringSubviewToFront(liveArea.movie->view().get());
    for (const auto& v : {liveArea.halfVideoMaskView, navigationBar, std::static_pointer_cast<View>(liveArea.maxButton),
                          std::static_pointer_cast<View>(liveArea.pauseButton)})
        if (v) view()->bringSubviewToFront(v.get());
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    liveArea.scheduleBarHiding([weak] {
        if (auto s = weak.lock()) s->doHideNavigationBar();
    });
}

void KQCompetitionDetailViewController::panDirectionAction(PanGestureRecognizer& pan) { liveArea.trackPan(pan); }

void KQCompetitionDetailViewController::verticalMoved(double speed) { liveArea.moveVolume(speed); }

// ---- Pause and resume ------------------------------------------------------------------

void KQCompetitionDetailViewController::pauseVideo(const std::shared_ptr<Button>& button) {
    if (!liveArea.movie) return;
    auto* player = livePlayer();
    if (player && player->isPlaying()) {
        if (button) button->setImage(Image::named("播放按钮"));
        player->setIsPlaying(false);
        player->hiddenLiveScorePanel();
        player->stop();
        showPlayButtonAndScoreBlank();
        releaseMoviePlayer();
        isVideoPause = true;
        dealCurrentScrollView();
        return;
    }
    // The resume: a new player once the gate lets it play; a refused resume
    // leaves the area paused.
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    liveArea.checkNetForLivePlayer = KQCheckNetForMediaPlay::initWith([weak, button] {
        auto s = weak.lock();
        if (!s) return;
        s->isVideoPause = false;
        if (button) button->setImage(Image::named("暂停播放 "));
        if (auto* p = s->livePlayer()) p->setIsPlaying(true);
        s->constructHalfVideo();
    });
}

void KQCompetitionDetailViewController::showPlayButtonAndScoreBlank() {
    if (header.bgImageView) view()->bringSubviewToFront(header.bgImageView.get());
    if (navigationBar) view()->bringSubviewToFront(navigationBar.get());
    liveArea.stopBarHiding();
    doShowNavigationBar();
    Application::shared().setStatusBarHidden(false);
    changeButtonImageWithIsVideoPlaying(false);
}

void KQCompetitionDetailViewController::dealCurrentScrollView() {
    auto list = tabs.lastScrollView;
    if (!list) return;
    const double top = -(KQUtility::bgTopWHRatio() + collapseMenuHeight());
    View::animate(0.25, [list, top] { list->setContentOffset(Point(0, top), false); });
}

// ---- Full screen ------------------------------------------------------------------------

void KQCompetitionDetailViewController::doFullScreen() {
    isChanging = true;
    liveArea.hideFullTimePanel(view(), false);
    if (competitionStatus == 4 || competitionStatus == 5) return;
    liveArea.willFullScreen = true;
    view()->setBackgroundColor(Color::black());
    if (header.bgImageView) header.bgImageView->setHidden(true);
    KQUtility::setShouldOrientationAll(true);
    if (!liveArea.movie) return;
    auto container = std::make_shared<KQMovieSuperViewController>();
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    presentViewController(container, false, [weak, container] {
        auto s = weak.lock();
        if (!s || !s->liveArea.movie) return;
        auto* player = s->livePlayer();
        const auto screen = Device::screenSize();
        if (player) player->resizeFrame(Rect(0, 0, screen.height, screen.width), true);
        auto movieView = s->liveArea.movie->view();
        View::animate(
            0.5, [container, movieView] { container->view()->addSubview(movieView); },
            [weak](bool) {
                auto s = weak.lock();
                if (!s) return;
                Application::shared().setStatusBarHidden(true);
                if (s->liveArea.halfVideoMaskView) s->liveArea.halfVideoMaskView->setBackgroundColor(Color::black());
                auto* player = s->livePlayer();
                if (player) player->presentFinished(true);
                auto home = std::dynamic_pointer_cast<Label>(s->view()->viewWithTag(900011));
                auto guest = std::dynamic_pointer_cast<Label>(s->view()->viewWithTag(900022));
                if (player && home && guest) player->updateSocreWithTeamAScore(home->text(), guest->text());
                s->isChanging = false;
            });
    });
}

void KQCompetitionDetailViewController::deviceOrientationDidChange() {
    const DeviceOrientation o = Application::shared().deviceOrientation();
    if (o != DeviceOrientationLandscapeLeft && o != DeviceOrientationLandscapeRight) return;
    if (isChanging) return;
    if (liveArea.maxButton && !isVideoPause) doFullScreen();
}

void KQCompetitionDetailViewController::playerDismissed(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                                        const std::string& status, bool failed, const Rect& R) {
    liveArea.willFullScreen = false;
    if (failed) {
        if (header.bgImageView) header.bgImageView->setHidden(false);
        pauseVideo(liveArea.pauseButton);
        AlertView::make("", "抱歉，视频不能播放~", {}, "知道了")->show();
        return;
    }
    auto* player = livePlayer();
    if (!liveArea.movie || !player) return;
    player->resizeFrame(R, false);
    liveArea.movie->view()->setHidden(false);
    if (liveArea.halfVideoMaskView) {
        view()->insertSubviewBelow(liveArea.movie->view(), liveArea.halfVideoMaskView.get());
        liveArea.halfVideoMaskView->setBackgroundColor(Color::clear());
    } else {
        view()->addSubview(liveArea.movie->view());
    }
    if (header.bgImageView) header.bgImageView->setHidden(false);
    if (status == "100") {
        doGameFinished(event);
        if (liveArea.pasterFinishedScoreView) view()->bringSubviewToFront(liveArea.pasterFinishedScoreView.get());
    }
    if (liveArea.halfVideoMaskView) view()->bringSubviewToFront(liveArea.halfVideoMaskView.get());
    if (!player->isPlaying()) {
        player->setIsPlaying(true);
        pauseVideo(liveArea.pauseButton);
    }
}

// ---- The full-time panel ---------------------------------------------------------------

void KQCompetitionDetailViewController::doGameFinished(const std::shared_ptr<KQGameEventDescripsModel>& event) {
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    liveArea.showFullTimePanel(view(), event, KQUtility::getModelWithCompetitionModel(model), [weak] {
        if (auto s = weak.lock()) s->hiddenPasterFinishedScoreView();
    });
}

void KQCompetitionDetailViewController::hiddenPasterFinishedScoreView() { liveArea.hideFullTimePanel(view(), true); }

// ---- Controls ----------------------------------------------------------------------------

void KQCompetitionDetailViewController::createSmallStartMovieButtonAndTipLabel() {
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    liveArea.buildSmallStart(navigationBar, [weak] {
        if (auto s = weak.lock()) s->startMovie();
    });
}

void KQCompetitionDetailViewController::createPauseButtonAndMaxButton() {
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    liveArea.buildPauseAndMax(
        view(),
        [weak] {
            if (auto s = weak.lock()) s->pauseVideo(s->liveArea.pauseButton);
        },
        [weak] {
            if (auto s = weak.lock()) s->doFullScreen();
        });
}

// ---- A clip of a page is about to play ----------------------------------------------------

void KQCompetitionDetailViewController::shouldCloseMoviePlayer() {
    if (liveArea.willFullScreen) return;
    if (auto* player = livePlayer(); player && player->isPlaying()) pauseVideo(liveArea.pauseButton);
    liveArea.stopBarHiding();
}

// ---- Tearing down --------------------------------------------------------------------------

void KQCompetitionDetailViewController::releaseMoviePlayer() { liveArea.release(); }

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
            s->liveArea.willFullScreen = false;
            s->releaseMoviePlayer();
            if (s->header.bgImageView) s->header.bgImageView->setHidden(false);
            s->createAfterReleaseMoviePlayer();
        });
        return;
    }
    if (liveArea.movie) {
        releaseMoviePlayer();
        if (header.bgImageView) header.bgImageView->setHidden(false);
    }
    createAfterReleaseMoviePlayer();
}

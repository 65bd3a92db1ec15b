// The half-screen live area of the game detail: the live player embedded in
// the header, the mask over it (taps toggle the controls, vertical pans move
// the volume), pause and resume behind the network gate, full screen in the
// landscape container and back, the full-time panel, and the top bar's icons.
// The player is made by the KQShellScreens::livePlayer() slot and driven
// through KQLivePlayer.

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

Rect halfScreenRect() { return Rect(0, 0, Device::screenSize().width, KQUtility::bgTopWHRatio()); }

void stopTimer(std::shared_ptr<Timer>& timer) {
    if (timer) timer->invalidate();
    timer.reset();
}

}  // namespace

// ---- Start ---------------------------------------------------------------------------

void KQCompetitionDetailViewController::startMovie() {
    if (isHeaderSmall) changeHeaderViewBig();
    if (!pauseButton || !maxButton || !startButton_small || !startLabel) {
        createSmallStartMovieButtonAndTipLabel();
        createPauseButtonAndMaxButton();
    }
    if (movie) {
        view()->bringSubviewToFront(pauseButton.get());
        view()->bringSubviewToFront(maxButton.get());
        pauseVideo(pauseButton);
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
    checkNetForLivePlayer = KQCheckNetForMediaPlay::initWith([weak] {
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
    if (movie) {
        if (auto* old = livePlayer()) old->releaseResource();
        if (movie->isViewLoaded()) movie->view()->removeFromSuperview();
    }
    const Rect R = halfScreenRect();
    constructHalfVideoMask();

    auto record = KQUtility::getModelWithCompetitionModel(model);
    if (record && (!isGetGameFinished || model->sportType() == "other")) record->setGameModel("1");
    movie = maker(record);
    auto* player = livePlayer();
    if (!player) {
        movie.reset();
        isChanging = false;
        return;
    }
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    player->setDismissHandler([weak, R](const KQLivePlayer::Event& event, const std::optional<std::string>& status,
                                        const std::optional<KQLivePlayerError>& error) {
        if (auto s = weak.lock()) s->playerDismissed(event, status.value_or(""), error.has_value(), R);
    });
    if (appGameEventDescripsEngine) appGameEventDescripsEngine->setMovieView(movie);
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
    view()->insertSubviewBelow(movie->view(), halfVideoMaskView.get());
    movie->viewWillAppear(true);
    movie->viewDidAppear(true);
    player->presentFinished(false);
    player->resizeFrame(R, false);

    stopTimer(hideNavigationBarTimer);
    hideNavigationBarTimer = Timer::scheduled(3.0, false, [weak](Timer&) {
        if (auto s = weak.lock()) s->doHideNavigationBar();
    });
    halfVideoMaskView->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto s = weak.lock()) s->videoMaskViewTapped();
    }));
    halfVideoMaskView->addGestureRecognizer(std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer& pan) {
        if (auto s = weak.lock()) s->panDirectionAction(static_cast<PanGestureRecognizer&>(pan));
    }));
    player->setIsPraised(isPraised);
    player->setPraiseCount(model->praiseNum());
    isChanging = false;
}

void KQCompetitionDetailViewController::constructHalfVideoMask() {
    if (halfVideoMaskView) halfVideoMaskView->removeFromSuperview();
    halfVideoMaskView = std::make_shared<View>(halfScreenRect());
    halfVideoMaskView->accessibilityLabel = "直播画面";
    if (navigationBar && navigationBar->superview() == view()) {
        view()->insertSubviewBelow(halfVideoMaskView, navigationBar.get());
    } else {
        view()->addSubview(halfVideoMaskView);
    }
    halfVideoMaskView->setBackgroundColor(Color::clear());
}

// ---- The mask -------------------------------------------------------------------------

void KQCompetitionDetailViewController::videoMaskViewTapped() {
    for (const auto& v :
         {navigationBar, std::static_pointer_cast<View>(maxButton), std::static_pointer_cast<View>(pauseButton)})
        if (v) v->setHidden(!v->isHidden());
    if (liveStreamingFinished) {
        if (maxButton) maxButton->setHidden(true);
        if (pauseButton) pauseButton->setHidden(true);
    }
    if (!navigationBar || navigationBar->isHidden()) return;
    if (movie && movie->isViewLoaded()) view()->bringSubviewToFront(movie->view().get());
    for (const auto& v : {halfVideoMaskView, navigationBar, std::static_pointer_cast<View>(maxButton),
                          std::static_pointer_cast<View>(pauseButton)})
        if (v) view()->bringSubviewToFront(v.get());
    stopTimer(hideNavigationBarTimer);
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    hideNavigationBarTimer = Timer::scheduled(3.0, false, [weak](Timer&) {
        if (auto s = weak.lock()) s->doHideNavigationBar();
    });
}

void KQCompetitionDetailViewController::panDirectionAction(PanGestureRecognizer& pan) {
    const Point v = pan.velocityInView(halfVideoMaskView.get());
    switch (pan.state()) {
        case GestureState::Began: panDirection = std::abs(v.x) < std::abs(v.y) ? 1 : 0; break;
        case GestureState::Changed:
            if (panDirection == 1) verticalMoved(v.y);
            break;
        default: break;
    }
}

void KQCompetitionDetailViewController::verticalMoved(double speed) {
    if (!mpVolumeSlider) return;
    mpVolumeSlider->setValue(static_cast<float>(mpVolumeSlider->value() - speed / 8000));
}

// ---- Pause and resume ------------------------------------------------------------------

void KQCompetitionDetailViewController::pauseVideo(const std::shared_ptr<Button>& button) {
    if (!movie) return;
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
    checkNetForLivePlayer = KQCheckNetForMediaPlay::initWith([weak, button] {
        auto s = weak.lock();
        if (!s) return;
        s->isVideoPause = false;
        if (button) button->setImage(Image::named("暂停播放 "));
        if (auto* p = s->livePlayer()) p->setIsPlaying(true);
        s->constructHalfVideo();
    });
}

void KQCompetitionDetailViewController::showPlayButtonAndScoreBlank() {
    if (bgImageView) view()->bringSubviewToFront(bgImageView.get());
    if (navigationBar) view()->bringSubviewToFront(navigationBar.get());
    stopTimer(hideNavigationBarTimer);
    doShowNavigationBar();
    Application::shared().setStatusBarHidden(false);
    changeButtonImageWithIsVideoPlaying(false);
}

void KQCompetitionDetailViewController::dealCurrentScrollView() {
    auto list = lastScrollView;
    if (!list) return;
    const double top = -(KQUtility::bgTopWHRatio() + collapseMenuHeight());
    View::animate(0.25, [list, top] { list->setContentOffset(Point(0, top), false); });
}

// ---- Full screen ------------------------------------------------------------------------

void KQCompetitionDetailViewController::doFullScreen() {
    isChanging = true;
    hiddenPasterFinishedScoreViewNow(false);
    if (competitionStatus == 4 || competitionStatus == 5) return;
    willFullScreen = true;
    view()->setBackgroundColor(Color::black());
    if (bgImageView) bgImageView->setHidden(true);
    KQUtility::setShouldOrientationAll(true);
    if (!movie) return;
    auto container = std::make_shared<KQMovieSuperViewController>();
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    presentViewController(container, false, [weak, container] {
        auto s = weak.lock();
        if (!s || !s->movie) return;
        auto* player = s->livePlayer();
        const auto screen = Device::screenSize();
        if (player) player->resizeFrame(Rect(0, 0, screen.height, screen.width), true);
        auto movieView = s->movie->view();
        View::animate(
            0.5, [container, movieView] { container->view()->addSubview(movieView); },
            [weak](bool) {
                auto s = weak.lock();
                if (!s) return;
                Application::shared().setStatusBarHidden(true);
                if (s->halfVideoMaskView) s->halfVideoMaskView->setBackgroundColor(Color::black());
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
    if (maxButton && !isVideoPause) doFullScreen();
}

void KQCompetitionDetailViewController::playerDismissed(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                                        const std::string& status, bool failed, const Rect& R) {
    willFullScreen = false;
    if (failed) {
        if (bgImageView) bgImageView->setHidden(false);
        pauseVideo(pauseButton);
        AlertView::make("", "抱歉，视频不能播放~", {}, "知道了")->show();
        return;
    }
    auto* player = livePlayer();
    if (!movie || !player) return;
    player->resizeFrame(R, false);
    movie->view()->setHidden(false);
    if (halfVideoMaskView) {
        view()->insertSubviewBelow(movie->view(), halfVideoMaskView.get());
        halfVideoMaskView->setBackgroundColor(Color::clear());
    } else {
        view()->addSubview(movie->view());
    }
    if (bgImageView) bgImageView->setHidden(false);
    if (status == "100") {
        doGameFinished(event);
        if (pasterFinishedScoreView) view()->bringSubviewToFront(pasterFinishedScoreView.get());
    }
    if (halfVideoMaskView) view()->bringSubviewToFront(halfVideoMaskView.get());
    if (!player->isPlaying()) {
        player->setIsPlaying(true);
        pauseVideo(pauseButton);
    }
}

// ---- The full-time panel ---------------------------------------------------------------

void KQCompetitionDetailViewController::doGameFinished(const std::shared_ptr<KQGameEventDescripsModel>& event) {
    if (pasterFinishedScoreView) pasterFinishedScoreView->removeFromSuperview();
    pasterFinishedScoreView.reset();
    if (auto& maker = KQShellScreens::fullTimePanel()) {
        pasterFinishedScoreView = maker(event, KQUtility::getModelWithCompetitionModel(model), false);
        if (pasterFinishedScoreView) view()->addSubview(pasterFinishedScoreView);
    }
    stopTimer(pasterHideTimer_);
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    pasterHideTimer_ = Timer::scheduled(10.0, false, [weak](Timer&) {
        if (auto s = weak.lock()) s->hiddenPasterFinishedScoreView();
    });
}

void KQCompetitionDetailViewController::hiddenPasterFinishedScoreView() { hiddenPasterFinishedScoreViewNow(true); }

void KQCompetitionDetailViewController::hiddenPasterFinishedScoreViewNow(bool bringPlayerToFront) {
    stopTimer(pasterHideTimer_);
    if (pasterFinishedScoreView) pasterFinishedScoreView->removeFromSuperview();
    if (!bringPlayerToFront || !movie) return;
    if (movie->isViewLoaded()) view()->bringSubviewToFront(movie->view().get());
    if (halfVideoMaskView) view()->bringSubviewToFront(halfVideoMaskView.get());
}

// ---- Controls ----------------------------------------------------------------------------

void KQCompetitionDetailViewController::createSmallStartMovieButtonAndTipLabel() {
    const double W = Device::screenSize().width;
    const Font font = KQUtility::fontWithName("PingFangSC-Light", 16);
    const double w = KQUtility::getStringSizeWithTextFont(font, W, "立即播放").width;
    const double x = (W - 44 - w) / 2;
    if (!startButton_small) {
        startButton_small = std::make_shared<Button>();
        std::weak_ptr<KQCompetitionDetailViewController> weak = self();
        startButton_small->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto s = weak.lock()) s->startMovie();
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

void KQCompetitionDetailViewController::createPauseButtonAndMaxButton() {
    const double W = Device::screenSize().width, H = KQUtility::bgTopWHRatio();
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    if (!maxButton) {
        maxButton = std::make_shared<Button>();
        maxButton->accessibilityLabel = "全屏";
        maxButton->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto s = weak.lock()) s->doFullScreen();
            },
            ControlEventTouchUpInside);
    }
    maxButton->setFrame(Rect(W - 48, H - 50, 48, 48));
    view()->addSubview(maxButton);
    view()->bringSubviewToFront(maxButton.get());
    maxButton->setImage(Image::named("大屏.png"));
    if (!pauseButton) {
        pauseButton = std::make_shared<Button>();
        pauseButton->accessibilityLabel = "暂停";
        pauseButton->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto s = weak.lock()) s->pauseVideo(s->pauseButton);
            },
            ControlEventTouchUpInside);
    }
    pauseButton->setFrame(Rect(10, H - 50, 48, 48));
    view()->addSubview(pauseButton);
    view()->bringSubviewToFront(pauseButton.get());
    pauseButton->setImage(Image::named("暂停播放 "));
}

// ---- A clip of a page is about to play ----------------------------------------------------

void KQCompetitionDetailViewController::shouldCloseMoviePlayer() {
    if (willFullScreen) return;
    if (auto* player = livePlayer(); player && player->isPlaying()) pauseVideo(pauseButton);
    stopTimer(hideNavigationBarTimer);
}

// ---- Tearing down --------------------------------------------------------------------------

void KQCompetitionDetailViewController::releaseMoviePlayer() {
    if (auto* player = livePlayer()) {
        player->liveStreamingEventDescripsEnd();
        player->releaseResource();
    }
    if (movie && movie->isViewLoaded()) movie->view()->removeFromSuperview();
}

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
            s->willFullScreen = false;
            s->releaseMoviePlayer();
            if (s->bgImageView) s->bgImageView->setHidden(false);
            s->createAfterReleaseMoviePlayer();
        });
        return;
    }
    if (movie) {
        releaseMoviePlayer();
        if (bgImageView) bgImageView->setHidden(false);
    }
    createAfterReleaseMoviePlayer();
}

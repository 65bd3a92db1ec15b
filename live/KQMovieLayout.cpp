// The live player's views: the bars and side panels, the half-screen and
// full-screen layouts, showing and hiding the controls, leaving full screen,
// the rotation lock and the dimming mask.

#include <algorithm>

#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLandscapeForBasketballScoreView.h"
#include "live/KQMovieViewController.h"
#include "live/KQPasterView.h"
#include "live/KQPlayerFootballDataSmallView.h"
#include "live/KQPlayersBasketballDataNormalView.h"
#include "live/KQPlayersBasketballSmallView.h"
#include "live/KQPlayersFootballDataNormalView.h"
#include "live/KQPortraitScoreView.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/KQMovieSuperViewController.h"

using namespace platform;

namespace {

constexpr const char* kFontName = "PingFangSC-Light";

Rect screenBounds() { return Application::shared().screenBounds(); }
double longSide() { return std::max(screenBounds().width(), screenBounds().height()); }
double shortSide() { return std::min(screenBounds().width(), screenBounds().height()); }

// A bar's background: the light blur under a black shade on system 8 and
// later, a plain dark layer before.
void addBarBackground(const std::shared_ptr<View>& bar, double width, double height) {
    if (KQUtility::isSystemBiggerThenEight()) {
        bar->addSubview(KQUtility::creatBlurEffectWithFrame(Rect(0, 0, width, height), 1));
        auto shade = std::make_shared<View>(Rect(0, 0, width, height));
        shade->setBackgroundColor(Color(0, 0, 0, 0.55));
        bar->addSubview(shade);
    } else {
        auto shade = std::make_shared<View>(Rect(0, 0, width, height));
        shade->setBackgroundColor(Color(4 / 255.0, 4 / 255.0, 4 / 255.0, 0.75));
        bar->addSubview(shade);
    }
}

}  // namespace

unsigned KQMovieViewController::supportedInterfaceOrientations() const {
    return InterfaceOrientationMaskLandscapeLeft | InterfaceOrientationMaskLandscapeRight;
}

double KQMovieViewController::viewWidth() {
    const Rect f = view()->frame();
    return std::max(f.width(), f.height());
}

double KQMovieViewController::viewHeight() {
    const Rect f = view()->frame();
    return std::min(f.width(), f.height());
}

// ---- Building the views ----------------------------------------------------------------

const KQMovieViewController::ViewPtr& KQMovieViewController::topViewBG() {
    if (topViewBG_) return topViewBG_;
    topViewBG_ = std::make_shared<View>(Rect(0, 0, viewWidth(), 44));
    topViewBG_->setBackgroundColor(Color(4 / 255.0, 4 / 255.0, 4 / 255.0, 0.75));
    topViewBG_->setClipsToBounds(true);
    addBarBackground(topViewBG_, longSide(), 44);
    return topViewBG_;
}

void KQMovieViewController::initDisplay() {
    view()->addSubview(topViewBG());
    view()->addSubview(bottomViewBG());
    std::weak_ptr<KQMovieViewController> weak = self();

    auto title = std::make_shared<Label>(Rect(54, 0, viewWidth() - 54 - 140, 44));
    title->setBackgroundColor(Color::clear());
    title->setFont(KQUtility::fontWithName(kFontName, 15));
    title->setTextAlignment(TextAlignment::Left);
    title->setTextColor(Color::rgb(136, 136, 136));
    title->setTag(kTitleTag);
    const bool untitled = mediaTitle.empty() || mediaTitle == "0";
    title->setText(untitled && model ? model->homeTeamName() + " vs " + model->guestTeamName() : mediaTitle);
    topViewBG()->addSubview(title);

    auto back = std::make_shared<Button>(Rect(0, 0, 100, 44));
    back->contentHorizontalAlignment = ContentHorizontalAlignment::Center;
    back->showsTouchWhenHighlighted = true;
    back->setImageEdgeInsets(EdgeInsets(0, 6, 0, 50));
    back->setBackgroundColor(Color::clear());
    back->setImage(Image::named("icon_back.png"));
    back->accessibilityLabel = "返回";
    back->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->doBack();
        },
        ControlEventTouchUpInside);
    topViewBG()->addSubview(back);

    if (!model || model->gameModel() != "1") addBattleButton();

    lockButton = std::make_shared<Button>(Rect(8, 0, 44, 50));
    lockButton->setImage(Image::named("开启锁屏.png"));
    lockButton->setImage(Image::named("关闭锁屏.png"), ControlStateSelected);
    lockButton->addTarget(
        this,
        [weak](Control* sender, unsigned) {
            if (auto s = weak.lock()) s->lockScreen(dynamic_cast<Button*>(sender));
        },
        ControlEventTouchUpInside);
    collectView()->addSubview(lockButton);
    view()->addSubview(collectView());
    view()->addSubview(volumeViewBG());
    buildVolumePanelContent();
    volumeViewBG()->setHidden(true);

    if (isFullScreen_) {
        restartHideTimer();
    } else {
        hideTopBottom();
    }
}

void KQMovieViewController::setupPauseVideoButton() {
    if (pauseButton) pauseButton->removeFromSuperview();
    std::weak_ptr<KQMovieViewController> weak = self();
    pauseButton = std::make_shared<Button>(Rect(10, 0, 48, 48));
    pauseButton->setImage(Image::named("暂停播放 .png"));
    pauseButton->accessibilityLabel = "暂停";
    pauseButton->addTarget(
        this,
        [weak](Control* sender, unsigned) {
            if (auto s = weak.lock()) s->pauseVideo(dynamic_cast<Button*>(sender));
        },
        ControlEventTouchUpInside);
    bottomViewBG()->addSubview(pauseButton);
    bottomViewBG()->bringSubviewToFront(pauseButton.get());
}

void KQMovieViewController::setupBackHalfVideoButton() {
    if (backToHalfScreenButton) backToHalfScreenButton->removeFromSuperview();
    std::weak_ptr<KQMovieViewController> weak = self();
    backToHalfScreenButton = std::make_shared<Button>(Rect(longSide() - 60, 0, 60, 50));
    backToHalfScreenButton->setImage(Image::named("小屏.png"));
    backToHalfScreenButton->accessibilityLabel = "小屏";
    backToHalfScreenButton->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->doBack();
        },
        ControlEventTouchUpInside);
    bottomViewBG()->addSubview(backToHalfScreenButton);
    bottomViewBG()->bringSubviewToFront(backToHalfScreenButton.get());
}

// ---- Layout for a mode --------------------------------------------------------------------

void KQMovieViewController::resizeFrame(const Rect& frame, bool fullScreen) {
    view()->setFrame(frame);
    if (recoderEngine) recoderEngine->resizeFrame(frame);

    const double w =
        KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName(kFontName, 15), 1000, "视频切换").width;
    if (auto title = view()->viewWithTag(kDefinitionTitleTag)) title->setHidden(true);
    if (auto arrow = view()->viewWithTag(kDefinitionArrowTag)) {
        arrow->setFrame(Rect(screenBounds().height() - 20 - w + 7, 0, w + 20, 44));
        arrow->setBackgroundColor(Color::clear());
    }

    double W = screenBounds().width(), H = screenBounds().height();
    double menuWidth = 80;
    if (!KQUtility::isSystemBiggerThenEight()) {
        std::swap(W, H);
        menuWidth = 105;
    }
    definitionView()->setFrame(Rect(W - 105, 44, menuWidth, 132));
    topViewBG()->setFrame(Rect(0, 0, W, 44));
    bottomViewBG()->setFrame(Rect(0, H - 44, W, 44));

    if (lockButton) lockButton->setSelected(false);
    if (auto container = viewController()) container->lockScreen(false);

    if (fullScreen) {
        KQUtility::setVideoViewController(shared_from_this());
        definitionView()->setHidden(false);
        isFullScreen_ = true;
        if (pauseButton) pauseButton->setHidden(false);
        volumeViewBG()->setHidden(false);
        if (collectButton) collectButton->setImage(Image::named(isFavorited ? "icon_favorite_on" : "icon_favorite"));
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

    if (pasterBottomEventView) pasterBottomEventView->removeFromSuperview();
    if (pasterEventTeamView) pasterEventTeamView->removeFromSuperview();
    removeBoardsFromView();
    zIndexscoreViewLayer();
    bringScorePanelToFront();

    if (fullScreen) {
        if (isFirstFullscreen) {
            isFirstFullscreen = false;
            const std::string shown = UserDefaults::standard().string(kNewbieCountKey);
            const long count = std::atol(shown.empty() ? "0" : shown.c_str());
            if (count < kNewbieTipShows && (!model || model->gameModel() != "1")) {
                addNewbieTip();
                UserDefaults::standard().setString(kNewbieCountKey, std::to_string(count + 1));
            }
        }
        volumeViewBG()->setHidden(true);
    }
}

void KQMovieViewController::adjustSubViewFrame() {
    topViewBG()->setFrame(Rect(0, 0, viewWidth(), 50));
    bottomViewBG()->setFrame(Rect(0, viewHeight() - 50, viewWidth(), 50));
}

// ---- Showing and hiding the controls --------------------------------------------------------

void KQMovieViewController::showOrHide() {
    if (mediaHide) {
        for (const auto& v : {topViewBG(), bottomViewBG(), collectView()}) {
            v->setHidden(false);
            view()->bringSubviewToFront(v.get());
        }
        if (pauseButton) {
            pauseButton->setHidden(false);
            pauseButton->setUserInteractionEnabled(true);
        }
        volumeViewBG()->setHidden(false);
        view()->bringSubviewToFront(volumeViewBG().get());
        restartHideTimer();
        hiddenLiveInfoViews();
    } else {
        topViewBG()->setHidden(true);
        const std::string sport = model ? model->sportType() : std::string();
        if (isFullScreen_ && sport == "basketball") {
            if (landscapeForBasketballScoreView) view()->bringSubviewToFront(landscapeForBasketballScoreView.get());
        } else if (portraitScoreView) {
            view()->bringSubviewToFront(portraitScoreView.get());
        }
        if (pauseButton) pauseButton->setHidden(true);
        bottomViewBG()->setHidden(true);
        volumeViewBG()->setHidden(true);
        definitionView()->setHidden(true);
        collectView()->setHidden(true);
        if (timer) timer->invalidate();
        timer.reset();
        showLiveinfoViews();
    }
    mediaHide = !mediaHide;
}

void KQMovieViewController::hideTopBottom() {
    topViewBG()->setHidden(true);
    volumeViewBG()->setHidden(true);
    bottomViewBG()->setHidden(true);
    definitionView()->setHidden(true);
    collectView()->setHidden(true);
    mediaHide = true;
    showLiveinfoViews();
}

void KQMovieViewController::hiddenLiveInfoViews() {
    if (iconLiveImageView) iconLiveImageView->setHidden(true);
    if (isFullScreen_ && model && model->sportType() == "football" && portraitScoreView)
        portraitScoreView->setHidden(true);
}

void KQMovieViewController::showLiveinfoViews() {
    if (iconLiveImageView) iconLiveImageView->setHidden(false);
    if (isFullScreen_ && model && model->sportType() == "football" && portraitScoreView)
        portraitScoreView->setHidden(isTeamsStatisticPanelOn);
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
        if (handler) handler(s->lastAvaiableEventDescripsModel, s->gameStatus(), std::nullopt);
    });
}

void KQMovieViewController::doBack() { leaveFullScreen(true, dismissHandler); }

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
    if (orientation == DeviceOrientationPortrait && !(lockButton && lockButton->isSelected())) doBack();
}

// ---- The dimming mask ------------------------------------------------------------------------------

void KQMovieViewController::setupbgFullScreenMask() {
    if (bgFullScreenMask) bgFullScreenMask->removeFromSuperview();
    bgFullScreenMask = std::make_shared<View>(Rect(0, 0, longSide(), shortSide()));
    bgFullScreenMask->setBackgroundColor(Color(0, 0, 0, 0.4));
    view()->addSubview(bgFullScreenMask);
}

void KQMovieViewController::removeBgFullScreenMask() {
    if (bgFullScreenMask) bgFullScreenMask->removeFromSuperview();
}

void KQMovieViewController::removeBoardsFromView() {
    if (footballDataNormalView) footballDataNormalView->removeFromSuperview();
    if (footballSmallView) footballSmallView->removeFromSuperview();
    if (basketballDataNormalView) basketballDataNormalView->removeFromSuperview();
    if (basketballSmallView) basketballSmallView->removeFromSuperview();
}

// The live player's controls over the full-screen picture.

#include "live/KQLiveControls.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/KQUtility.h"
#include "live/KQLiveOverlays.h"
#include "live/KQLiveQualityMenu.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "shell/KQMovieSuperViewController.h"

using namespace platform;

namespace {

constexpr const char* kControlsFont = "PingFangSC-Light";
const Color kControlsRed = Color::rgb(255, 60, 60);
const Color kControlsGrey = Color::rgb(136, 136, 136);

Rect controlsScreenBounds() { return Application::shared().screenBounds(); }

// The width of the quality title's text.
double qualityTitleWidth() {
    return KQUtility::getStringSizeWithTextFont(KQUtility::fontWithName(kControlsFont, 15), 1000, "视频切换").width;
}

}  // namespace

KQLiveControls::KQLiveControls(std::weak_ptr<View> host, Actions actions, Follow follow)
    : host_(std::move(host)),
      actions_(std::move(actions)),
      follow_(std::move(follow)),
      panels_(KQPlayerControlPanels::Look::Framed,
              [this](bool locked) {
                  if (auto c = container()) c->lockScreen(locked);
              }),
      self_(std::make_shared<KQLiveControls*>(this)) {}

KQLiveControls::~KQLiveControls() {
    self_.reset();
    if (hideTimer_) hideTimer_->invalidate();
}

void KQLiveControls::on(Control& control, void (KQLiveControls::*action)()) {
    control.addTarget(
        &control,
        [weak = std::weak_ptr<KQLiveControls*>(self_), action](Control*, unsigned) {
            if (auto s = weak.lock()) ((**s).*action)();
        },
        ControlEventTouchUpInside);
}

void KQLiveControls::relay(Control& control, std::function<void(Button*)> Actions::*event) {
    control.addTarget(
        &control,
        [weak = std::weak_ptr<KQLiveControls*>(self_), event](Control* sender, unsigned) {
            auto s = weak.lock();
            if (s && (**s).actions_.*event) ((**s).actions_.*event)(dynamic_cast<Button*>(sender));
        },
        ControlEventTouchUpInside);
}

void KQLiveControls::relay(Control& control, std::function<void()> Actions::*event) {
    control.addTarget(
        &control,
        [weak = std::weak_ptr<KQLiveControls*>(self_), event](Control*, unsigned) {
            auto s = weak.lock();
            if (s && (**s).actions_.*event) ((**s).actions_.*event)();
        },
        ControlEventTouchUpInside);
}

double KQLiveControls::hostWidth() const {
    auto host = host_.lock();
    if (!host) return 0;
    const Rect f = host->frame();
    return std::max(f.width(), f.height());
}

double KQLiveControls::hostHeight() const {
    auto host = host_.lock();
    if (!host) return 0;
    const Rect f = host->frame();
    return std::min(f.width(), f.height());
}

// ---- The panels ----------------------------------------------------------------------------

const KQLiveControls::ViewPtr& KQLiveControls::topBar() { return panels_.topBar(Rect(0, 0, hostWidth(), 44)); }

const KQLiveControls::ViewPtr& KQLiveControls::bottomBar() {
    return panels_.bottomBar(Rect(0, KQPlayerControlPanels::longSide() - 55, hostWidth(), 55));
}

const KQLiveControls::ViewPtr& KQLiveControls::lockPanel() { return panels_.lockPanel(hostHeight()); }

const KQLiveControls::ViewPtr& KQLiveControls::volumePanel() { return panels_.volumePanel(hostWidth(), hostHeight()); }

void KQLiveControls::addBars(const std::string& text) {
    auto host = host_.lock();
    if (!host) return;
    host->addSubview(topBar());
    host->addSubview(bottomBar());

    auto title = std::make_shared<Label>(Rect(54, 0, hostWidth() - 54 - 140, 44));
    title->setBackgroundColor(Color::clear());
    title->setFont(KQUtility::fontWithName(kControlsFont, 15));
    title->setTextAlignment(TextAlignment::Left);
    title->setTextColor(kControlsGrey);
    title->setTag(kTitleTag);
    title->setText(text);
    topBar()->addSubview(title);

    auto back = std::make_shared<Button>(Rect(0, 0, 100, 44));
    back->contentHorizontalAlignment = ContentHorizontalAlignment::Center;
    back->showsTouchWhenHighlighted = true;
    back->setImageEdgeInsets(EdgeInsets(0, 6, 0, 50));
    back->setBackgroundColor(Color::clear());
    back->setImage(Image::named("icon_back.png"));
    back->accessibilityLabel = "返回";
    relay(*back, &Actions::back);
    topBar()->addSubview(back);
}

void KQLiveControls::addSidePanels() {
    auto host = host_.lock();
    if (!host) return;
    host->addSubview(lockPanel());
    host->addSubview(volumePanel());
    panels_.fillVolumePanel();
    volumePanel()->setHidden(true);
}

// ---- The buttons -------------------------------------------------------------------------------

void KQLiveControls::addStatisticsButton() {
    if (batterButton_) batterButton_->removeFromSuperview();
    const double H = controlsScreenBounds().height();
    batterButton_ = std::make_shared<Button>(Rect(H - 150, 2, 50, 40));
    batterButton_->setImage(Image::named("对战双方icon.png"));
    batterButton_->accessibilityLabel = "对战双方";
    relay(*batterButton_, &Actions::statistics);
    topBar()->addSubview(batterButton_);
}

void KQLiveControls::addPauseButton() {
    if (pauseButton_) pauseButton_->removeFromSuperview();
    pauseButton_ = std::make_shared<Button>(Rect(10, 0, 48, 48));
    pauseButton_->setImage(Image::named("暂停播放 .png"));
    pauseButton_->accessibilityLabel = "暂停";
    relay(*pauseButton_, &Actions::pause);
    bottomBar()->addSubview(pauseButton_);
    bottomBar()->bringSubviewToFront(pauseButton_.get());
}

void KQLiveControls::addBackToHalfScreenButton() {
    if (backToHalfScreenButton_) backToHalfScreenButton_->removeFromSuperview();
    backToHalfScreenButton_ = std::make_shared<Button>(Rect(KQPlayerControlPanels::longSide() - 60, 0, 60, 50));
    backToHalfScreenButton_->setImage(Image::named("小屏.png"));
    backToHalfScreenButton_->accessibilityLabel = "小屏";
    relay(*backToHalfScreenButton_, &Actions::back);
    bottomBar()->addSubview(backToHalfScreenButton_);
    bottomBar()->bringSubviewToFront(backToHalfScreenButton_.get());
}

void KQLiveControls::addBarButtons(bool favourited, const std::string& praiseCount) {
    auto bar = bottomBar();
    const double X = backToHalfScreenButton_ ? backToHalfScreenButton_->frame().x()
                                             : KQPlayerControlPanels::longSide() - 60;
    for (const auto& old : {std::static_pointer_cast<View>(praiseView_), std::static_pointer_cast<View>(collectButton_),
                            std::static_pointer_cast<View>(shareButton_)})
        if (old) old->removeFromSuperview();

    collectButton_ = std::make_shared<Button>(Rect(X - 120, 0, 60, 48));
    collectButton_->setImageEdgeInsets(EdgeInsets(9, 15, 9, 15));
    collectButton_->showsTouchWhenHighlighted = true;
    collectButton_->accessibilityLabel = "收藏";
    showFavourite(favourited);
    relay(*collectButton_, &Actions::favourite);
    bar->addSubview(collectButton_);

    shareButton_ = std::make_shared<Button>(Rect(X - 60, 0, 60, 50));
    shareButton_->setImage(Image::named("icon_share.png"));
    shareButton_->showsTouchWhenHighlighted = true;
    shareButton_->accessibilityLabel = "分享";
    relay(*shareButton_, &Actions::share);
    bar->addSubview(shareButton_);

    praiseView_ = std::make_shared<View>(Rect(X - 190, 0, 70, 50));
    praiseButton_ = std::make_shared<Button>(Rect(0, 0, 70, 50));
    praiseButton_->setImageEdgeInsets(EdgeInsets(0, -40, 0, 0));
    praiseButton_->showsTouchWhenHighlighted = true;
    praiseButton_->accessibilityLabel = "赞";
    relay(*praiseButton_, &Actions::praise);
    praiseView_->addSubview(praiseButton_);
    praiseLabel_ = std::make_shared<Label>(Rect(30, 0, 40, 50));
    praiseLabel_->setFont(KQUtility::fontWithName("PingFangSC-Regular", 13));
    if (!praiseCount.empty()) praiseLabel_->setText(praiseCount);
    praiseView_->addSubview(praiseLabel_);
    bar->addSubview(praiseView_);

    for (int i = 0; i < 3; ++i) {
        auto line = std::make_shared<View>(Rect(X - 120 + 60 * i, 10, 0.5, bar->frame().height() - 30));
        line->setBackgroundColor(Color(1, 1, 1, 0.1));
        bar->addSubview(line);
    }
}

void KQLiveControls::showPraise(bool praised, const std::string& count) {
    if (!praiseButton_ || !praiseLabel_) return;
    if (praised) {
        praiseButton_->setImage(Image::named("横屏已赞-红"));
        praiseButton_->setUserInteractionEnabled(false);
        praiseLabel_->setTextColor(kControlsRed);
    } else {
        praiseButton_->setImage(Image::named("赞-灰"));
        praiseButton_->setUserInteractionEnabled(true);
        praiseLabel_->setTextColor(kControlsGrey);
    }
    praiseLabel_->setText(std::atoll(count.c_str()) > 999 ? "999+" : count);
}

void KQLiveControls::showFavourite(bool favourited) {
    if (collectButton_) collectButton_->setImage(Image::named(favourited ? "icon_favorite_on" : "icon_favorite"));
}

// ---- The touch layer and the quality list ---------------------------------------------------------

void KQLiveControls::buildTouchLayer() {
    auto host = host_.lock();
    if (!host) return;
    if (touchLayer_) touchLayer_->removeFromSuperview();
    const Rect bounds = host->bounds();
    touchLayer_ = std::make_shared<Control>(Rect(0, 0, bounds.width(), bounds.height()));
    touchLayer_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    on(*touchLayer_, &KQLiveControls::showOrHide);
    touchLayer_->addGestureRecognizer(
        std::make_shared<PanGestureRecognizer>([weak = std::weak_ptr<KQLiveControls*>(self_)](GestureRecognizer& r) {
            auto s = weak.lock();
            auto* pan = dynamic_cast<PanGestureRecognizer*>(&r);
            if (s && pan) (*s)->pan(*pan);
        }));
}

void KQLiveControls::placeTouchLayer() {
    auto host = host_.lock();
    if (!host || !touchLayer_) return;
    host->addSubview(touchLayer_);
    host->bringSubviewToFront(touchLayer_.get());
    host->bringSubviewToFront(topBar().get());
}

void KQLiveControls::addQualityButtons(const std::optional<std::string>& text) {
    setQualityListHidden(true);
    const double L = KQPlayerControlPanels::longSide();
    const double w = qualityTitleWidth();
    if (qualityTitle_) qualityTitle_->removeFromSuperview();
    qualityTitle_ = std::make_shared<Button>(Rect(L - 20 - w, 0, 53, 44));
    qualityTitle_->titleLabel()->setFont(KQUtility::fontWithName(kControlsFont, 15));
    qualityTitle_->setTitleColor(kControlsGrey);
    qualityTitle_->showsTouchWhenHighlighted = true;
    qualityTitle_->setTag(kDefinitionTitleTag);
    on(*qualityTitle_, &KQLiveControls::toggleQualityList);
    if (text) qualityTitle_->setTitle(*text);
    topBar()->addSubview(qualityTitle_);

    if (qualityArrow_) qualityArrow_->removeFromSuperview();
    qualityArrow_ = std::make_shared<Button>(Rect(L - 30, 16, 12, 12));
    qualityArrow_->setTag(kDefinitionArrowTag);
    qualityArrow_->setImage(Image::named("高清下拉箭头.png"));
    on(*qualityArrow_, &KQLiveControls::toggleQualityList);
    topBar()->addSubview(qualityArrow_);
}

const KQLiveControls::ViewPtr& KQLiveControls::qualityList() {
    if (qualityMenu_) return qualityMenu_->view();
    qualityMenu_ = std::make_unique<KQLiveQualityMenu>(KQPlayerControlPanels::longSide(),
                                                       Reachability::localWiFi().currentStatus(),
                                                       [weak = std::weak_ptr<KQLiveControls*>(self_)](Button* button) {
                                                           auto s = weak.lock();
                                                           if (s && (**s).actions_.qualityChosen)
                                                               (**s).actions_.qualityChosen(button);
                                                       });
    if (auto host = host_.lock()) host->addSubview(qualityMenu_->view());
    return qualityMenu_->view();
}

void KQLiveControls::setQualityListHidden(bool hidden) { qualityList()->setHidden(hidden); }

void KQLiveControls::toggleQualityList() {
    auto list = qualityList();
    if (auto host = host_.lock()) host->bringSubviewToFront(list.get());
    restartHideTimer();
    list->setHidden(!list->isHidden());
}

void KQLiveControls::showQuality(Button* chosen, const std::string& title) {
    qualityList();
    if (chosen) qualityMenu_->markChosen(chosen);
    if (qualityTitle_) qualityTitle_->setTitle(title);
    qualityList()->setHidden(true);
}

// ---- Layout and front ---------------------------------------------------------------------------------

void KQLiveControls::layoutForMode(bool fullScreen, bool favourited) {
    const double w = qualityTitleWidth();
    if (qualityTitle_) qualityTitle_->setHidden(true);
    if (qualityArrow_) {
        qualityArrow_->setFrame(Rect(controlsScreenBounds().height() - 20 - w + 7, 0, w + 20, 44));
        qualityArrow_->setBackgroundColor(Color::clear());
    }

    // Before system 8 the screen's bounds do not follow the orientation.
    double W = controlsScreenBounds().width(), H = controlsScreenBounds().height();
    double listWidth = 80;
    if (!KQUtility::isSystemBiggerThenEight()) {
        std::swap(W, H);
        listWidth = 105;
    }
    qualityList()->setFrame(Rect(W - 105, 44, listWidth, 132));
    topBar()->setFrame(Rect(0, 0, W, 44));
    bottomBar()->setFrame(Rect(0, H - 44, W, 44));
    unlock();

    if (fullScreen) {
        setQualityListHidden(false);
        if (pauseButton_) pauseButton_->setHidden(false);
        volumePanel()->setHidden(false);
        showFavourite(favourited);
    } else {
        setQualityListHidden(true);
        hidePanels();
        volumePanel()->setHidden(true);
    }
}

void KQLiveControls::layoutBars() {
    topBar()->setFrame(Rect(0, 0, hostWidth(), 50));
    bottomBar()->setFrame(Rect(0, hostHeight() - 50, hostWidth(), 50));
}

void KQLiveControls::bringToFront(unsigned parts) {
    auto host = host_.lock();
    if (!host) return;
    if ((parts & TouchLayer) && touchLayer_) {
        // The lock panel lies over the touch layer, as the bars do, so that
        // a tap on the lock reaches it.
        host->bringSubviewToFront(touchLayer_.get());
        host->bringSubviewToFront(lockPanel().get());
    }
    if (parts & TopBar) host->bringSubviewToFront(topBar().get());
    if (parts & BottomBar) host->bringSubviewToFront(bottomBar().get());
    if (parts & VolumePanel) host->bringSubviewToFront(volumePanel().get());
    if (parts & QualityList) host->bringSubviewToFront(qualityList().get());
}

// ---- Time ------------------------------------------------------------------------------------------------

void KQLiveControls::restartHideTimer() {
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_ = Timer::scheduled(kHideDelay, false, [weak = std::weak_ptr<KQLiveControls*>(self_)](Timer&) {
        if (auto s = weak.lock()) (*s)->hidePanels();
    });
}

void KQLiveControls::stopHideTimer() {
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_.reset();
}

void KQLiveControls::release() {
    stopHideTimer();
    for (const auto& button : {pauseButton_, backToHalfScreenButton_}) {
        if (!button) continue;
        button->setUserInteractionEnabled(false);
        button->setAlpha(0.5);
    }
}

void KQLiveControls::streamEnded() {
    for (const auto& button : {qualityTitle_, qualityArrow_, pauseButton_})
        if (button) button->setUserInteractionEnabled(false);
}

void KQLiveControls::setStatisticsButtonHidden(bool hidden) {
    if (batterButton_) batterButton_->setHidden(hidden);
}

// ---- Showing and hiding ------------------------------------------------------------------------

void KQLiveControls::showOrHide() {
    if (mediaHide_) {
        show();
    } else {
        hide();
    }
}

void KQLiveControls::show() {
    auto host = host_.lock();
    for (const auto& v : {topBar(), bottomBar(), lockPanel()}) {
        v->setHidden(false);
        if (host) host->bringSubviewToFront(v.get());
    }
    if (pauseButton_) {
        pauseButton_->setHidden(false);
        pauseButton_->setUserInteractionEnabled(true);
    }
    volumePanel()->setHidden(false);
    if (host) host->bringSubviewToFront(volumePanel().get());
    restartHideTimer();
    mediaHide_ = false;
    follow(true);
}

void KQLiveControls::hide() {
    if (follow_.overlays) follow_.overlays->bringStripOverControls(follow_.game(), follow_.fullScreen());
    setQualityListHidden(true);
    if (pauseButton_) pauseButton_->setHidden(true);
    hideAll();
    stopHideTimer();
    follow(false);
}

void KQLiveControls::hideAll() {
    for (const auto& v : {topBar(), volumePanel(), bottomBar(), lockPanel()}) v->setHidden(true);
    mediaHide_ = true;
}

void KQLiveControls::hidePanels() {
    hideAll();
    setQualityListHidden(true);
    follow(false);
}

void KQLiveControls::follow(bool barsShown) {
    auto* overlays = follow_.overlays;
    if (!overlays) return;
    overlays->setLiveIconHidden(barsShown);
    overlays->hideFootballStrip(barsShown || overlays->isTeamsStatisticPanelOn(), follow_.game(), follow_.fullScreen());
}

void KQLiveControls::keepStripOffBars() {
    if (follow_.overlays && !topBar()->isHidden())
        follow_.overlays->hideFootballStrip(true, follow_.game(), follow_.fullScreen());
}

void KQLiveControls::showTipBar(bool shown) {
    topBar()->setHidden(!shown);
    setStatisticsButtonHidden(shown);
    follow(shown);
}

// ---- The lock and the volume -------------------------------------------------------------------

void KQLiveControls::toggleLock() { panels_.toggleLock(); }

void KQLiveControls::unlock() {
    panels_.unlock();
    if (auto c = container()) c->lockScreen(false);
}

std::shared_ptr<KQMovieSuperViewController> KQLiveControls::container() const {
    auto host = host_.lock();
    if (!host) return nullptr;
    for (auto v = host->superview(); v; v = v->superview()) {
        if (auto* c = dynamic_cast<KQMovieSuperViewController*>(v->nextResponder()))
            return std::static_pointer_cast<KQMovieSuperViewController>(c->shared_from_this());
    }
    return nullptr;
}

void KQLiveControls::pan(PanGestureRecognizer& pan) {
    const Point velocity = pan.velocityInView(touchLayer_.get());
    if (pan.state() == GestureState::Began) {
        panels_.beginPan(velocity);
    } else if (pan.state() == GestureState::Changed) {
        panels_.movePan(velocity);
    }
}

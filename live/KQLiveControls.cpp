// The live player's controls over the full-screen picture.

#include "live/KQLiveControls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/KQUtility.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/VolumeView.h"

using namespace platform;

namespace {

constexpr const char* kControlsFont = "PingFangSC-Light";
const Color kControlsBarColor = Color(4 / 255.0, 4 / 255.0, 4 / 255.0, 0.75);
const Color kControlsRed = Color::rgb(255, 60, 60);
const Color kControlsGrey = Color::rgb(136, 136, 136);

double controlsLongSide() {
    const Rect b = Application::shared().screenBounds();
    return std::max(b.width(), b.height());
}

// A panel's background: the light blur under a black shade on system 8 and
// later, a plain dark layer before.
void addControlsShade(const std::shared_ptr<View>& panel, double width, double height) {
    auto shade = std::make_shared<View>(Rect(0, 0, width, height));
    if (KQUtility::isSystemBiggerThenEight()) {
        panel->addSubview(KQUtility::creatBlurEffectWithFrame(Rect(0, 0, width, height), 1));
        shade->setBackgroundColor(Color(0, 0, 0, 0.55));
    } else {
        shade->setBackgroundColor(kControlsBarColor);
    }
    panel->addSubview(shade);
}

// The volume picture: sound or none.
void showVolumeLevelOf(Slider* slider, ImageView* logo) {
    if (!logo) return;
    const bool sound = slider && slider->value() > 0;
    logo->setImage(Image::named(sound ? "音量.png" : "无音量 .png"));
}

}  // namespace

KQLiveControls::KQLiveControls(std::weak_ptr<View> host, Actions actions)
    : host_(std::move(host)), actions_(std::move(actions)) {}

KQLiveControls::~KQLiveControls() {
    if (hideTimer_) hideTimer_->invalidate();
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

const KQLiveControls::ViewPtr& KQLiveControls::topBar() {
    if (topBar_) return topBar_;
    topBar_ = std::make_shared<View>(Rect(0, 0, hostWidth(), 44));
    topBar_->setBackgroundColor(kControlsBarColor);
    topBar_->setClipsToBounds(true);
    addControlsShade(topBar_, controlsLongSide(), 44);
    return topBar_;
}

const KQLiveControls::ViewPtr& KQLiveControls::bottomBar() {
    if (bottomBar_) return bottomBar_;
    bottomBar_ = std::make_shared<View>(Rect(0, controlsLongSide() - 55, hostWidth(), 55));
    bottomBar_->setBackgroundColor(kControlsBarColor);
    bottomBar_->setClipsToBounds(true);
    addControlsShade(bottomBar_, controlsLongSide(), 55);
    return bottomBar_;
}

const KQLiveControls::ViewPtr& KQLiveControls::lockPanel() {
    if (!lockPanel_) {
        lockPanel_ = std::make_shared<View>(Rect(-10, (hostHeight() - 50) / 2, 54, 50));
        lockPanel_->setBackgroundColor(Color(5 / 255.0, 5 / 255.0, 5 / 255.0, 0.75));
    }
    lockPanel_->layer()->setCornerRadius(10);
    return lockPanel_;
}

const KQLiveControls::ViewPtr& KQLiveControls::volumePanel() {
    if (volumePanel_) return volumePanel_;
    volumePanel_ = std::make_shared<View>(Rect(hostWidth() - 44, (hostHeight() - 170) / 2, 44, 170));
    volumePanel_->setBackgroundColor(kControlsBarColor);
    volumePanel_->layer()->setCornerRadius(10);
    volumePanel_->setClipsToBounds(true);
    addControlsShade(volumePanel_, controlsLongSide(), 170);
    return volumePanel_;
}

// ---- The buttons -------------------------------------------------------------------------------

void KQLiveControls::addTitleAndBack(const std::string& text) {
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
    back->addTarget(
        this, [back = actions_.back](Control*, unsigned) { back(); }, ControlEventTouchUpInside);
    topBar()->addSubview(back);
}

void KQLiveControls::addStatisticsButton() {
    if (batterButton_) batterButton_->removeFromSuperview();
    const double H = Application::shared().screenBounds().height();
    batterButton_ = std::make_shared<Button>(Rect(H - 150, 2, 50, 40));
    batterButton_->setImage(Image::named("对战双方icon.png"));
    batterButton_->accessibilityLabel = "对战双方";
    batterButton_->addTarget(
        this, [statistics = actions_.statistics](Control*, unsigned) { statistics(); }, ControlEventTouchUpInside);
    topBar()->addSubview(batterButton_);
}

void KQLiveControls::addLockButton() {
    lockButton_ = std::make_shared<Button>(Rect(8, 0, 44, 50));
    lockButton_->setImage(Image::named("开启锁屏.png"));
    lockButton_->setImage(Image::named("关闭锁屏.png"), ControlStateSelected);
    lockButton_->addTarget(
        this, [lock = actions_.lock](Control* sender, unsigned) { lock(dynamic_cast<Button*>(sender)); },
        ControlEventTouchUpInside);
    lockPanel()->addSubview(lockButton_);
}

void KQLiveControls::addPauseButton() {
    if (pauseButton_) pauseButton_->removeFromSuperview();
    pauseButton_ = std::make_shared<Button>(Rect(10, 0, 48, 48));
    pauseButton_->setImage(Image::named("暂停播放 .png"));
    pauseButton_->accessibilityLabel = "暂停";
    pauseButton_->addTarget(
        this, [pause = actions_.pause](Control* sender, unsigned) { pause(dynamic_cast<Button*>(sender)); },
        ControlEventTouchUpInside);
    bottomBar()->addSubview(pauseButton_);
    bottomBar()->bringSubviewToFront(pauseButton_.get());
}

void KQLiveControls::addBackToHalfScreenButton() {
    if (backToHalfScreenButton_) backToHalfScreenButton_->removeFromSuperview();
    backToHalfScreenButton_ = std::make_shared<Button>(Rect(controlsLongSide() - 60, 0, 60, 50));
    backToHalfScreenButton_->setImage(Image::named("小屏.png"));
    backToHalfScreenButton_->accessibilityLabel = "小屏";
    backToHalfScreenButton_->addTarget(
        this, [back = actions_.back](Control*, unsigned) { back(); }, ControlEventTouchUpInside);
    bottomBar()->addSubview(backToHalfScreenButton_);
    bottomBar()->bringSubviewToFront(backToHalfScreenButton_.get());
}

void KQLiveControls::addBarButtons(bool favourited, const std::string& praiseCount) {
    auto bar = bottomBar();
    const double X = backToHalfScreenButton_ ? backToHalfScreenButton_->frame().x() : controlsLongSide() - 60;
    for (const auto& old : {std::static_pointer_cast<View>(praiseView_), std::static_pointer_cast<View>(collectButton_),
                            std::static_pointer_cast<View>(shareButton_)})
        if (old) old->removeFromSuperview();

    collectButton_ = std::make_shared<Button>(Rect(X - 120, 0, 60, 48));
    collectButton_->setImageEdgeInsets(EdgeInsets(9, 15, 9, 15));
    collectButton_->showsTouchWhenHighlighted = true;
    collectButton_->accessibilityLabel = "收藏";
    showFavourite(favourited);
    collectButton_->addTarget(
        this, [favourite = actions_.favourite](Control* sender, unsigned) { favourite(dynamic_cast<Button*>(sender)); },
        ControlEventTouchUpInside);
    bar->addSubview(collectButton_);

    shareButton_ = std::make_shared<Button>(Rect(X - 60, 0, 60, 50));
    shareButton_->setImage(Image::named("icon_share.png"));
    shareButton_->showsTouchWhenHighlighted = true;
    shareButton_->accessibilityLabel = "分享";
    shareButton_->addTarget(
        this, [share = actions_.share](Control*, unsigned) { share(); }, ControlEventTouchUpInside);
    bar->addSubview(shareButton_);

    praiseView_ = std::make_shared<View>(Rect(X - 190, 0, 70, 50));
    praiseButton_ = std::make_shared<Button>(Rect(0, 0, 70, 50));
    praiseButton_->setImageEdgeInsets(EdgeInsets(0, -40, 0, 0));
    praiseButton_->showsTouchWhenHighlighted = true;
    praiseButton_->accessibilityLabel = "赞";
    praiseButton_->addTarget(
        this, [praise = actions_.praise](Control* sender, unsigned) { praise(dynamic_cast<Button*>(sender)); },
        ControlEventTouchUpInside);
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

// ---- The volume ------------------------------------------------------------------------------------

void KQLiveControls::buildVolumePanel() {
    auto panel = volumePanel();
    auto holder = std::make_shared<View>(Rect(0, 0, 110, 15));
    holder->setBackgroundColor(Color::clear());
    holder->layer()->setCornerRadius(10);
    holder->setCenter(Point(22, 72));
    holder->setTransform(AffineTransform::makeRotation(-M_PI / 2));
    auto volume = std::make_shared<VolumeView>(holder->bounds());
    volume->setTintColor(kControlsRed);
    holder->addSubview(volume);
    panel->addSubview(holder);
    for (const auto& sub : volume->subviews()) {
        if (sub->typeName() != "MPVolumeSlider") continue;
        mpVolumeSlider_ = std::dynamic_pointer_cast<Slider>(sub);
        break;
    }
    if (mpVolumeSlider_) {
        mpVolumeSlider_->setThumbImage(Image::named("进度圆圈.png"));
        mpVolumeSlider_->minimumTrackTintColor = kControlsRed;
    }
    volumeLogoImage_ = std::make_shared<ImageView>(Rect(12, 133, 20, 20));
    if (mpVolumeSlider_) {
        std::weak_ptr<Slider> slider = mpVolumeSlider_;
        std::weak_ptr<ImageView> logo = volumeLogoImage_;
        mpVolumeSlider_->addTarget(
            this, [slider, logo](Control*, unsigned) { showVolumeLevelOf(slider.lock().get(), logo.lock().get()); },
            ControlEventValueChanged);
    }
    panel->addSubview(volumeLogoImage_);
    showVolumeLevel();
    panel->setHidden(true);
}

void KQLiveControls::showVolumeLevel() { showVolumeLevelOf(mpVolumeSlider_.get(), volumeLogoImage_.get()); }

void KQLiveControls::pan(PanGestureRecognizer& pan, View* in) {
    const Point velocity = pan.velocityInView(in);
    if (pan.state() == GestureState::Began) {
        panDirection_ = std::fabs(velocity.x) < std::fabs(velocity.y) ? 1 : 0;
    } else if (pan.state() == GestureState::Changed) {
        if (panDirection_ == 1) verticalMoved(velocity.y);
    }
}

void KQLiveControls::verticalMoved(double velocity) {
    if (!mpVolumeSlider_) return;
    mpVolumeSlider_->setValue(mpVolumeSlider_->value() - velocity / 10000);
    mpVolumeSlider_->sendActionsForControlEvents(ControlEventValueChanged);
}

// ---- Layout and time ---------------------------------------------------------------------------------

void KQLiveControls::layoutBars() {
    topBar()->setFrame(Rect(0, 0, hostWidth(), 50));
    bottomBar()->setFrame(Rect(0, hostHeight() - 50, hostWidth(), 50));
}

void KQLiveControls::restartHideTimer() {
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_ = Timer::scheduled(kHideDelay, false, [timeUp = actions_.timeUp](Timer&) { timeUp(); });
}

void KQLiveControls::stopHideTimer() {
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_.reset();
}

void KQLiveControls::disable() {
    for (const auto& button : {pauseButton_, backToHalfScreenButton_}) {
        if (!button) continue;
        button->setUserInteractionEnabled(false);
        button->setAlpha(0.5);
    }
}

// ---- Showing and hiding ------------------------------------------------------------------------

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
}

void KQLiveControls::hide() {
    if (pauseButton_) pauseButton_->setHidden(true);
    hidePanels();
    stopHideTimer();
}

void KQLiveControls::hidePanels() {
    for (const auto& v : {topBar(), volumePanel(), bottomBar(), lockPanel()}) v->setHidden(true);
    mediaHide_ = true;
}

void KQLiveControls::showPauseButton() {
    if (pauseButton_) pauseButton_->setHidden(false);
}

void KQLiveControls::stopPauseTouches() {
    if (pauseButton_) pauseButton_->setUserInteractionEnabled(false);
}

void KQLiveControls::unlock() {
    if (lockButton_) lockButton_->setSelected(false);
}

bool KQLiveControls::isLocked() const { return lockButton_ && lockButton_->isSelected(); }

void KQLiveControls::setStatisticsButtonHidden(bool hidden) {
    if (batterButton_) batterButton_->setHidden(hidden);
}

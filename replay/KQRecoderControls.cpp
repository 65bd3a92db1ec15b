// The replay player's controls overlay: touch layer, top and bottom bars,
// lock and volume panels, the hide timer, the 0.5 s progress refresh,
// seeking by slider and pan, the volume pan, the lock, leaving, the cache
// presence test and the first-use tips.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>

#include "api/models/KQCacheCatalogue.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/VolumeView.h"
#include "replay/KQRecoderViewController.h"
#include "widgets/ToastInfo.h"

using platform::Color;
using platform::Rect;

namespace {

const Color kGrey = Color::rgb(136, 136, 136);
const Color kAccent = Color::rgb(255, 60, 60);
const Color kBar(4 / 255.0, 4 / 255.0, 4 / 255.0, 0.75);
const Color kLockPanel(5 / 255.0, 5 / 255.0, 5 / 255.0, 0.75);
const Color kOverlay(0, 0, 0, 0.55);

platform::Font lightFont(double size) { return KQUtility::fontWithName("PingFangSC-Light", size); }

std::shared_ptr<platform::Button> imageButton(const Rect& frame, const char* image, platform::EdgeInsets insets) {
    auto b = std::make_shared<platform::Button>(frame);
    b->setImage(platform::Image::named(image));
    b->setImageEdgeInsets(insets);
    return b;
}

// The screen's long side, which the bars' backgrounds span.
double longSide() {
    auto screen = platform::Device::screenSize();
    return std::max(screen.width, screen.height);
}

bool reachable() { return platform::Reachability::localWiFi().currentStatus() != 0; }

std::string clockText(double seconds, bool withSlash) {
    long s = static_cast<long>(seconds);
    if (s < 0) s = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, withSlash ? "%02ld:%02ld/" : "%02ld:%02ld", s / 60, s % 60);
    return buf;
}

}  // namespace

double KQRecoderViewController::viewWidth() {
    Rect f = view()->frame();
    return std::max(f.width(), f.height());
}

double KQRecoderViewController::viewHeight() {
    Rect f = view()->frame();
    return std::min(f.width(), f.height());
}

// The background of a bar: a light blur under overlay black (system 8 and
// later), or the bar colour.
std::shared_ptr<platform::View> KQRecoderViewController::bar(const Rect& frame, double bgWidth, double bgHeight) {
    auto v = std::make_shared<platform::View>(frame);
    if (KQUtility::isSystemBiggerThenEight()) {
        v->addSubview(KQUtility::creatBlurEffectWithFrame(Rect{0, 0, bgWidth, bgHeight}, 1));
        auto shade = std::make_shared<platform::View>(Rect{0, 0, bgWidth, bgHeight});
        shade->setBackgroundColor(kOverlay);
        v->addSubview(shade);
    } else {
        auto fill = std::make_shared<platform::View>(Rect{0, 0, bgWidth, bgHeight});
        fill->setBackgroundColor(kBar);
        v->addSubview(fill);
    }
    return v;
}

void KQRecoderViewController::addAction(const std::shared_ptr<platform::Control>& control,
                                        void (KQRecoderViewController::*method)()) {
    addAction(control, method, platform::ControlEventTouchUpInside);
}

void KQRecoderViewController::addAction(const std::shared_ptr<platform::Control>& control,
                                        void (KQRecoderViewController::*method)(), unsigned events) {
    auto weak = weakSelf();
    control->addTarget(
        this,
        [weak, method](platform::Control*, unsigned) {
            if (auto s = weak.lock()) ((*s).*method)();
        },
        events);
}

void KQRecoderViewController::handleMediaControllerViews() {
    // 1. The touch layer, under the bars.
    mediaControl = std::make_shared<platform::Control>(view()->bounds());
    mediaControl->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    mediaControl->setBackgroundColor(Color::clear());
    addAction(mediaControl, &KQRecoderViewController::showOrHide);
    view()->addSubview(mediaControl);

    auto back = buildTopBar();
    buildBottomBar(*back);

    // 10. Pan on the touch layer.
    auto weak = weakSelf();
    pan = std::make_shared<platform::PanGestureRecognizer>([weak](platform::GestureRecognizer& r) {
        if (auto s = weak.lock()) s->panDirection(r);
    });
    mediaControl->addGestureRecognizer(pan);

    buildSideControls();

    // 16. Hide timer, 17. the related list.
    restartHideTimer(kFirstHideDelay);
    view()->addSubview(videoTableView());
}

// Steps 1 to 4: the top bar with back, related videos, the definition
// choice and the title. Gives the back button (the bottom bar decides its
// highlight).
std::shared_ptr<platform::Button> KQRecoderViewController::buildTopBar() {
    const double W = viewWidth();
    topViewBG = bar(Rect{0, 0, W, 44}, longSide(), 44);
    view()->addSubview(topViewBG);

    // 2. Back.
    auto back = imageButton(Rect{0, 0, 100, 44}, "icon_back.png", {11, 24, 11, 56});
    back->accessibilityLabel = "返回";
    addAction(back, &KQRecoderViewController::doBack);
    topViewBG->addSubview(back);

    // 3. Related videos and the definition choice.
    if (collectRecoderFlag != 1) {
        relatedButton = std::make_shared<platform::Button>();
        relatedButton->setTitle("相关视频");
        relatedButton->setTitleColor(kGrey);
        relatedButton->titleLabel()->setFont(lightFont(15));
        relatedButton->contentHorizontalAlignment = platform::ContentHorizontalAlignment::Right;
        relatedButton->setTag(kRelatedButtonTag);
        double w = std::ceil(KQUtility::textRectToCalculateWidthWith("相关视频", lightFont(15), 44).width);
        relatedButton->setFrame(Rect{W - w - 15, 0, w, 44});
        addAction(relatedButton, &KQRecoderViewController::showSelectList);
        topViewBG->addSubview(relatedButton);

        definationTitleButton = std::make_shared<platform::Button>(
            Rect{relatedButton->frame().x() - 10 - 80, 0, 80, 44});
        definationTitleButton->titleLabel()->setFont(lightFont(15));
        definationTitleButton->setTitleColor(kGrey);
        definationTitleButton->setTitle("流畅");
        addAction(definationTitleButton, &KQRecoderViewController::showDefinationList);
        triangleButton = imageButton(Rect{80 - 22, 16, 12, 12}, "高清下拉箭头.png", {});
        addAction(triangleButton, &KQRecoderViewController::showDefinationList);
        definationTitleButton->addSubview(triangleButton);
        topViewBG->addSubview(definationTitleButton);

        bgDefinationView = bar(Rect{definationTitleButton->frame().x(), 44, 80, 0}, 80, 89);
        bgDefinationView->setClipsToBounds(true);
        if (highQuietyBtn) highQuietyBtn->removeFromSuperview();
        if (standardQuietyBtn) standardQuietyBtn->removeFromSuperview();
        highQuietyBtn = std::make_shared<platform::Button>(Rect{0, 0, 80, 44});
        highQuietyBtn->setTitle(kHighDefinition);
        addAction(highQuietyBtn, &KQRecoderViewController::switchtoSuperHightQuiety);
        standardQuietyBtn = std::make_shared<platform::Button>(Rect{0, 45, 80, 44});
        standardQuietyBtn->setTitle(kStandardDefinition);
        addAction(standardQuietyBtn, &KQRecoderViewController::switchtoHQuiety);
        for (auto& b : {highQuietyBtn, standardQuietyBtn}) {
            b->setTitleColor(kGrey);
            b->titleLabel()->setFont(lightFont(15));
            bgDefinationView->addSubview(b);
        }
        auto line = std::make_shared<platform::View>(Rect{5, 44, 70, 1});
        line->setBackgroundColor(Color(1, 1, 1, 0.2));
        bgDefinationView->addSubview(line);
        bgDefinationView->setBackgroundColor(Color::black());
        bgDefinationView->setAlpha(0.8);

        if (highQuietyUrl && standardQuietyUrl) {
            view()->addSubview(bgDefinationView);
        } else if (highQuietyUrl) {
            definationTitleButton->setTitle(kHighDefinition);
            triangleButton->setHidden(true);
        } else if (standardQuietyUrl) {
            definationTitleButton->setTitle(kStandardDefinition);
            triangleButton->setHidden(true);
        }
    }

    // 4. Title.
    name = std::make_shared<platform::Label>(Rect{54, 0, W - 194, 44});
    name->setFont(lightFont(15));
    name->setTextAlignment(platform::TextAlignment::Left);
    name->setTextColor(kGrey);
    setTitleLabel(videoModel);
    topViewBG->addSubview(name);
    return back;
}

// Steps 5 to 9 and 11 to 13: the bottom bar with play, next, the progress
// slider and times, download, favourite, share and their separators.
void KQRecoderViewController::buildBottomBar(platform::Button& back) {
    const double W = viewWidth(), H = viewHeight();
    bottomViewBG = bar(Rect{0, H - 55, W, 55}, longSide(), 55);
    bottomViewBG->setBackgroundColor(kBar);
    view()->addSubview(bottomViewBG);

    // 6. Play and next.
    playButton = imageButton(Rect{10, 5, 50, 50}, "暂停播放 .png", {15, 15, 15, 15});
    playButton->accessibilityLabel = "播放";
    addAction(playButton, &KQRecoderViewController::doPlay);
    bottomViewBG->addSubview(playButton);
    nextButton = imageButton(Rect{70, 5, 50, 50}, "切换下一个.png", {15, 15, 15, 15});
    nextButton->accessibilityLabel = "下一个";
    nextButton->setTag(kNextButtonTag);
    addAction(nextButton, &KQRecoderViewController::makeNextStadium);
    nextButton->setEnabled(true);
    nextButton->setAlpha(1);
    nextButton->setHidden(collectRecoderFlag == 1);
    bottomViewBG->addSubview(nextButton);
    showOrHiddenNextButton();

    // 7. Slider.
    if (mediaSlider) mediaSlider->removeFromSuperview();
    mediaSlider = std::make_shared<platform::Slider>(Rect{0, -5, W, 10});
    mediaSlider->continuous = true;
    mediaSlider->setValue(0);
    mediaSlider->setThumbImage(platform::Image::named("进度圆圈.png"));
    mediaSlider->minimumTrackTintColor = kAccent;
    mediaSlider->maximumTrackTintColor = kGrey;
    addAction(mediaSlider, &KQRecoderViewController::touchDownSlider, platform::ControlEventTouchDown);
    addAction(mediaSlider, &KQRecoderViewController::touchUpSlider, platform::ControlEventTouchUpInside);
    bottomViewBG->addSubview(mediaSlider);

    // 8. Time labels.
    double timeFont = KQUtility::isSystemBiggerThenEight() && platform::Device::systemVersionNumber() >= 9.0 ? 12 : 11;
    currentLabel = std::make_shared<platform::Label>(Rect{140, 5, 40, 50});
    currentLabel->setTextColor(Color::white());
    currentLabel->setTextAlignment(platform::TextAlignment::Right);
    endTime = std::make_shared<platform::Label>(Rect{180, 5, 40, 50});
    endTime->setTextColor(kGrey);
    endTime->setTextAlignment(platform::TextAlignment::Center);
    for (auto& l : {currentLabel, endTime}) {
        l->setFont(lightFont(timeFont));
        bottomViewBG->addSubview(l);
    }

    // 9. Download.
    downloadButton = imageButton(Rect{W - 60, 5, 60, 50}, "下载.png", {15, 20, 15, 20});
    downloadButton->accessibilityLabel = "下载";
    addAction(downloadButton, &KQRecoderViewController::downloadVideo);
    if (KQUtility::isLogined() && doesFileHasCached(platform::jsonText(ID))) {
        downloadButton->setEnabled(false);
    } else {
        bottomViewBG->addSubview(downloadButton);
        back.showsTouchWhenHighlighted = true;
    }

    // 11. Favourite.
    if (!isPlayBack) {
        collectButton = std::make_shared<platform::Button>(Rect{W - 180, 5, 60, 50});
        collectButton->layer()->setCornerRadius(10);
        collectButton->setImageEdgeInsets({16, 21, 16, 21});
        collectButton->showsTouchWhenHighlighted = true;
        collectButton->accessibilityLabel = "收藏";
        addAction(collectButton, &KQRecoderViewController::clickCollectVideo);
        bottomViewBG->addSubview(collectButton);
        checkVideoIsFavoriteWithOldIsFavorite(isFavorite_old);
    }

    // 12. Share.
    shareButton = imageButton(Rect{W - 120, 5, 60, 50}, "icon_share.png", {16, 16, 16, 16});
    shareButton->showsTouchWhenHighlighted = true;
    shareButton->accessibilityLabel = "分享";
    addAction(shareButton, &KQRecoderViewController::shareVideo);
    bottomViewBG->addSubview(shareButton);

    // 13. Separators.
    int n = isPlayBack ? 1 : 2;
    for (int i = 0; i < n; ++i) {
        auto line = std::make_shared<platform::View>(Rect{W - 60 - 60.0 * i, 15, 0.5, 55 - 30});
        line->setBackgroundColor(Color(1, 1, 1, 0.1));
        bottomViewBG->addSubview(line);
    }
}

// Steps 14 and 15: the lock panel at the left edge and the volume panel at
// the right, whose slider is the system volume view's.
void KQRecoderViewController::buildSideControls() {
    const double W = viewWidth(), H = viewHeight();

    // 14. Lock.
    lockButton = std::make_shared<platform::Button>(Rect{8, 0, 44, 50});
    lockButton->setImage(platform::Image::named("开启锁屏.png"));
    lockButton->setImage(platform::Image::named("关闭锁屏.png"), platform::ControlStateSelected);
    lockButton->accessibilityLabel = "锁屏";
    addAction(lockButton, &KQRecoderViewController::lockScreen);
    collectView = std::make_shared<platform::View>(Rect{-10, (H - 50) / 2, 54, 50});
    collectView->setBackgroundColor(kLockPanel);
    collectView->layer()->setCornerRadius(10);
    collectView->addSubview(lockButton);
    view()->addSubview(collectView);

    // 15. Volume: the system volume view, turned upright in its panel.
    auto holder = std::make_shared<platform::View>(Rect{0, 0, 110, 15});
    holder->setBackgroundColor(Color::clear());
    holder->setCenter({22, 72});
    holder->setTransform(platform::AffineTransform::makeRotation(-std::numbers::pi / 2));
    volumeView = std::make_shared<platform::VolumeView>(holder->bounds());
    volumeView->setTintColor(kAccent);
    holder->addSubview(volumeView);
    mpVolumeSlider.reset();
    for (const auto& sub : volumeView->subviews()) {
        if (sub->typeName() != "MPVolumeSlider") continue;
        mpVolumeSlider = std::dynamic_pointer_cast<platform::Slider>(sub);
        break;
    }
    if (mpVolumeSlider) {
        mpVolumeSlider->minimumTrackTintColor = kAccent;
        mpVolumeSlider->setThumbImage(platform::Image::named("进度圆圈.png"));
        addAction(mpVolumeSlider, &KQRecoderViewController::setVolumeLogoImage, platform::ControlEventValueChanged);
    }
    volumeBgView = bar(Rect{W - 44, (H - 170) / 2, 44, 170}, 44, 170);
    volumeBgView->addSubview(holder);
    view()->addSubview(volumeBgView);
    volumeLogoImage = std::make_shared<platform::ImageView>(Rect{12, 133, 20, 20});
    volumeBgView->addSubview(volumeLogoImage);
    setVolumeLogoImage();
}

void KQRecoderViewController::addMediaControllerViews() {
    for (auto v : {std::static_pointer_cast<platform::View>(mediaControl), topViewBG, bottomViewBG, collectView,
                   volumeBgView, std::static_pointer_cast<platform::View>(videoTableView_)})
        if (v && v->superview() == view()) view()->bringSubviewToFront(v.get());
}

// -------------------------------------------------------------- visibility

void KQRecoderViewController::stopHideTimer() {
    if (timer) timer->invalidate();
    timer.reset();
}

void KQRecoderViewController::restartHideTimer(double seconds) {
    stopHideTimer();
    auto weak = weakSelf();
    timer = platform::Timer::scheduled(seconds, false, [weak](platform::Timer&) {
        if (auto s = weak.lock()) {
            s->timer.reset();
            s->hide();
        }
    });
}

namespace {
void closeList(KQRecoderViewController& s) {
    if (s.isVideoTableHide) return;
    auto list = s.videoTableView();
    Rect target{s.viewWidth(), 0, 0, s.viewHeight()};
    platform::View::animate(0.3, [list, target] { list->setFrame(target); });
    s.isVideoTableHide = true;
}
}  // namespace

void KQRecoderViewController::showOrHide() {
    if (bgDefinationView) bgDefinationView->removeFromSuperview();
    if (mediaHide) {
        for (auto& v : {topViewBG, bottomViewBG, collectView, volumeBgView}) v->setHidden(false);
        restartHideTimer();
    } else {
        for (auto& v : {topViewBG, bottomViewBG, collectView, volumeBgView}) v->setHidden(true);
        closeList(*this);
        stopHideTimer();
    }
    mediaHide = !mediaHide;
}

void KQRecoderViewController::show() {
    for (auto& v : {topViewBG, bottomViewBG, collectView, volumeBgView}) v->setHidden(false);
    if (bgDefinationView) bgDefinationView->removeFromSuperview();
    mediaHide = false;
}

void KQRecoderViewController::hide() {
    if (bgDefinationView) bgDefinationView->removeFromSuperview();
    for (auto& v : {topViewBG, bottomViewBG, collectView, volumeBgView}) v->setHidden(true);
    closeList(*this);
    mediaHide = true;
}

// ------------------------------------------------------------------ progress

void KQRecoderViewController::cancelRefresh() {
    if (refreshTimer_) refreshTimer_->invalidate();
    refreshTimer_.reset();
}

void KQRecoderViewController::refreshMediaControl() {
    try {
        double d = recordStreamingEngine ? recordStreamingEngine->mediaDuration() : 0;
        double p = recordStreamingEngine ? recordStreamingEngine->currentMediaPlayTime() : 0;
        if (recordStreamingEngine) lastMediaPlayTime = p;
        videoDuration = static_cast<long>(d);
        if (currentLabel) currentLabel->setText(clockText(p, true));
        if (videoDuration > 0) {
            if (endTime) endTime->setText(clockText(static_cast<double>(videoDuration), false));
            if (mediaSlider) {
                mediaSlider->setValue(p);
                mediaSlider->maximumValue = d;
            }
        }
        cancelRefresh();
        if (!(recordStreamingEngine && recordStreamingEngine->isPlayCompleted())) {
            auto weak = weakSelf();
            refreshTimer_ = platform::Timer::scheduled(kRefreshInterval, false, [weak](platform::Timer&) {
                if (auto s = weak.lock()) {
                    s->refreshTimer_.reset();
                    s->refreshMediaControl();
                }
            });
        }
        double remaining = d - p;
        if (isLastVideoBegin && remaining > 2.5 && remaining < 3.0) showToast(view(), "精彩节目即将结束");
    } catch (const std::exception& e) {
        // Nothing here is meant to throw (a failed allocation can): the
        // refresh stops rather than meet the same fault at every tick, and
        // says so once.
        cancelRefresh();
        platform::logError(std::string("replay: the progress refresh stopped: ") + e.what());
    }
}

// ------------------------------------------------------------------- seeking

void KQRecoderViewController::touchDownSlider() {
    cancelRefresh();
    stopHideTimer();
}

void KQRecoderViewController::touchUpSlider() {
    if (!reachable()) return;
    double d = recordStreamingEngine ? recordStreamingEngine->mediaDuration() : 0;
    double target = std::clamp(mediaSlider->value(), 0.0, std::max(d, 0.0));
    if (recordStreamingEngine) recordStreamingEngine->seekTo(target);
    if (isPlaying) refreshMediaControl();
    restartHideTimer();
}

void KQRecoderViewController::seekByStep(bool forward) {
    double d = recordStreamingEngine ? recordStreamingEngine->mediaDuration() : 0;
    double p = recordStreamingEngine ? recordStreamingEngine->currentMediaPlayTime() : 0;
    double step = 0.1 * d > 1.0 ? 0.1 * d : 1.0;
    double target = forward ? std::min(p + step, d) : p - step;
    if (recordStreamingEngine) recordStreamingEngine->seekTo(std::clamp(target, 0.0, std::max(d, 0.0)));
}

void KQRecoderViewController::panDirection(platform::GestureRecognizer& recogniser) {
    auto* panRecogniser = dynamic_cast<platform::PanGestureRecognizer*>(&recogniser);
    if (!panRecogniser) return;
    platform::Point v = panRecogniser->velocityInView(mediaControl.get());
    switch (recogniser.state()) {
        case platform::GestureState::Began:
            if (mediaHide) show();
            stopHideTimer();
            panDirectionValue = std::fabs(v.x) >= std::fabs(v.y) ? 0 : 1;
            break;
        case platform::GestureState::Changed:
            if (panDirectionValue == 1) verticalMoved(v.y);
            break;
        case platform::GestureState::Ended:
            if (panDirectionValue == 0) {
                if (!reachable()) return;
                seekByStep(v.x > 0);
            }
            mediaHide = true;
            showOrHide();
            break;
        default: break;
    }
}

void KQRecoderViewController::verticalMoved(double velocityY) {
    if (!mpVolumeSlider) return;
    mpVolumeSlider->setValue(mpVolumeSlider->value() - velocityY / 10000);
    // As a finger on the slider: the system volume and the icon follow.
    mpVolumeSlider->sendActionsForControlEvents(platform::ControlEventValueChanged);
}

void KQRecoderViewController::setVolumeLogoImage() {
    if (volumeLogoImage && mpVolumeSlider)
        volumeLogoImage->setImage(platform::Image::named(mpVolumeSlider->value() > 0 ? "音量.png" : "无音量 .png"));
}

void KQRecoderViewController::lockScreen() {
    lockButton->setSelected(!lockButton->isSelected());
    currentInterfaceOrientation = lockButton->isSelected()
                                      ? static_cast<int>(platform::Application::shared().statusBarOrientation())
                                      : -1;
}

// ------------------------------------------------------------------- leaving

void KQRecoderViewController::doBack() {
    if (videoBgImageView) videoBgImageView->removeFromSuperview();
    KQUtility::setVideoViewController(nullptr);
    endMediaPlayer();
    auto weak = weakSelf();
    dismissViewControllerAnimated(true, [weak] {
        KQUtility::setShouldOrientationAll(false);
        auto s = weak.lock();
        if (s && (s->isSucessCancleCollect || s->isSucessCollect))
            platform::NotificationCenter::defaultCenter().post("collectReloadHome", nullptr);
    });
}

bool KQRecoderViewController::doesFileHasCached(const std::string& videoId) {
    return KQCacheCatalogue::shared().contains(videoId);
}

// ---------------------------------------------------------------- first use

void KQRecoderViewController::addNewbieImageView() {
    auto& defaults = platform::UserDefaults::standard();
    std::string stored = defaults.string(kNewbieKey);
    const long long count = platform::jsonInt(platform::Json(stored), 0);
    if (count >= 5) return;
    defaults.set(kNewbieKey, std::to_string(count + 1));
    removeNewbieImageView();
    Rect f = view()->frame();
    double W = std::max(f.width(), f.height()), H = std::min(f.width(), f.height());
    double h1 = 82.0 * 148 / 166, w2 = 82.0 * 61 / 110;
    newbieProgressImageView = std::make_shared<platform::ImageView>(Rect{45, H - 66 - h1, 82, h1});
    newbieProgressImageView->setImage(platform::Image::named("横屏进度指引.png"));
    newbieVolumeImageView = std::make_shared<platform::ImageView>(Rect{W - 90, H - 66 - 82, w2, 82});
    newbieVolumeImageView->setImage(platform::Image::named("横屏音量指引.png"));
    mediaControl->addSubview(newbieProgressImageView);
    mediaControl->addSubview(newbieVolumeImageView);
}

void KQRecoderViewController::removeNewbieImageView() {
    if (newbieProgressImageView) newbieProgressImageView->removeFromSuperview();
    if (newbieVolumeImageView) newbieVolumeImageView->removeFromSuperview();
    newbieProgressImageView.reset();
    newbieVolumeImageView.reset();
}

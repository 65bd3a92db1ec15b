// The replay player's core: view loading, the end of the presentation, the
// engine and its callbacks, appearing and disappearing, orientation, the
// release of its resources, and the network and application-state handling
// with play, pause and the engine reload.

#include "replay/KQRecoderViewController.h"

#include <algorithm>
#include <any>
#include <exception>

#include "api/KQHttpHelper.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "playback/KelvoMediaPlayer.h"
#include "shell/AppDelegate.h"
#include "widgets/ToastInfo.h"
#include "widgets/VNAlertView.h"

using platform::Json;
using platform::Rect;

namespace {

// As the callers read it, 0 is no network, 1 mobile data and anything else Wi-Fi.
int localWiFiStatus() { return platform::Reachability::localWiFi().currentStatus(); }

}  // namespace

KQRecoderViewController::KQRecoderViewController() = default;

KQRecoderViewController::~KQRecoderViewController() {
    // A player dropped without having disappeared still stops its engine and timers here; after
    // releaseResource the pointers are already empty and this does nothing.
    if (recordStreamingEngine_) recordStreamingEngine_->releaseResource();
    for (auto* t : {&foregroundTimer_, &nextButtonTimer_, &noNetTimer_})
        if (*t) (*t)->invalidate();
}

KQRecoderViewController::Ptr KQRecoderViewController::self() {
    // Needs a shared_ptr that already owns the player, so neither this nor weakSelf may be used in
    // the constructor or the destructor.
    return std::static_pointer_cast<KQRecoderViewController>(shared_from_this());
}

std::weak_ptr<KQRecoderViewController> KQRecoderViewController::weakSelf() { return self(); }

std::string KQRecoderViewController::videoId() const { return platform::jsonText(ID_); }

void KQRecoderViewController::showToast(const std::shared_ptr<platform::View>& on, const std::string& text) {
    // Without a view to show it on, the text goes on the player's own view.
    ToastInfo::showInfo(on ? on : view(), text, true);
}

// ------------------------------------------------------------------ loading

void KQRecoderViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    cover_ = Cover::None;
    KQUtility::setVideoViewController(self());
    statisticsBlowseVideoCount();
    related_.reset();
    videoIsFavoriteDic_.clear();
    view()->setBackgroundColor(platform::Color::black());
    platform::Application::shared().setDeviceOrientation(platform::DeviceOrientationLandscapeRight);
    lastMediaPlayTime_ = 0;
    // The state flags return to their starting values before the control views and the related
    // list are built below.
    isLastVideoBegin_ = isSucessCollect_ = isSucessCancleCollect_ = isStayingBackGround = isHasBackGround_ = false;
    isPlaying_ = true;
    handleMediaControllerViews();
    fillRelatedList();
    canPlay_forWWAN_ = true;
    canSlider = true;
    auto screen = platform::Device::screenSize();
    // The longer side becomes the width whichever way the device reports its screen: 375 x 812
    // gives a background of 812 x 375.
    double l = std::max(screen.width, screen.height), s = std::min(screen.width, screen.height);
    videoBgImageView = std::make_shared<platform::ImageView>(Rect{0, 0, l, s});
    videoBgImageView->setImage(platform::Image::named("video_background.jpg"));
    // The picture takes no touches, so it does not swallow taps and pans meant for the player.
    videoBgImageView->setUserInteractionEnabled(false);
    view()->addSubview(videoBgImageView);
}

void KQRecoderViewController::presentFinished() {
    presentationFinished_ = true;
    // The turn to landscape may come after the presentation sized the view.
    if (auto parent = view()->superview()) view()->setFrame(parent->bounds());
    // Comes before the engine is built, because the choice may change both url_ and
    // lastChooseHDDefintion_, which are handed to the engine.
    configDefinationText();
    int status = localWiFiStatus();
    // Without a network a streamed video gets no engine here; a later checkNet notice can build
    // one through checkNetWork. A local file needs no network and goes ahead.
    if (isLocalPath || status == 2 || status == 1) {
        if (recordStreamingEngine_) recordStreamingEngine_->releaseResource();
        recordStreamingEngine_.reset();
        recordStreamingEngine_ = VNRecordStreamingEngine::initWithRecordStreamingUrl(
            url_, false, view(), 0, std::weak_ptr<VNRecordStreamingEngineDelegate>(self()),
            lastChooseHDDefintion_.value_or(""), videoId(), isLocalPath);
    }
    related_.slideOut(Rect{viewWidth(), 0, 0, viewHeight()}, false);
    // Play stays off until mediaPreparedToPlay turns it on again.
    controls_.setPlayEnabled(false);
    addNewbieImageView();
}

// ------------------------------------------------------------ engine events

void KQRecoderViewController::reLayoutInterface(VNRecordStreamingEngine*) { addMediaControllerViews(); }

void KQRecoderViewController::mediaPreparedToPlay(VNRecordStreamingEngine*) {
    download_.forgetShown();
    removeNewbieImageView();
    refreshMediaControl();
    controls_.setPlayEnabled(true);
    auto& app = platform::Application::shared();
    if (!app.isStatusBarHidden()) app.setStatusBarHidden(true);
}

void KQRecoderViewController::mediaPlayerError(VNRecordStreamingEngine*) {
    mediaFailed_ = true;
    download_.forgetShown();
    // Takes the larger of the two times, so an engine that failed early does not lose the place:
    // with 120 s stored and 0 s reported, 120 s stays and doPlay resumes from there.
    if (recordStreamingEngine_)
        lastMediaPlayTime_ = std::max(lastMediaPlayTime_, recordStreamingEngine_->currentMediaPlayTime());
    // doPlay looks at mediaFailed_ before this flag, so the next press of play loads the video
    // again rather than just resuming.
    isPlaying_ = false;
    controls_.showCannotPlay();
    KQUtility::showAlertInfo(view(), "抱歉，视频不能播放~", false, 40000);
}

void KQRecoderViewController::mediaPlayBackDidFinish(VNRecordStreamingEngine*) {
    // The next reload starts from this time, so without the reset the following video would begin
    // where this one ended.
    lastMediaPlayTime_ = 0;
    controls_.cancelRefresh();
    // The ended video stays on screen until the next one shows.
    const std::string ended = videoId();
    // The id and the entry are taken before makeNextStadium, which may make another video current.
    // If the id is unchanged, there is no earlier video to keep, and keepShown is left out;
    // mediaPreparedToPlay and mediaPlayerError forget the kept entry.
    auto shown = cacheEntry();
    makeNextStadium();
    if (videoId() != ended) download_.keepShown(shown);
}

// ------------------------------------------------- appearing, disappearing

void KQRecoderViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    KelvoMediaPlayer::preloadMediaLibraries();
    // A local file depends on neither the network nor a stream to rebuild, so it listens to
    // neither notice.
    if (!isLocalPath) {
        observeCheckNet();
        addBackAndForeGroundObserver();
    }
    // On the first appearance cover_ is None and this is skipped. After a cover, the steps run
    // Covered, Back here, Refit in viewDidAppear, and None again in reloadMoviePlayer.
    if (cover_ == Cover::Covered) {
        // The screen over the player has gone: the engine comes back 1.0 s later.
        cover_ = Cover::Back;
        if (!isLocalPath) appEnterForeGround();
    }
}

void KQRecoderViewController::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView(kPageName);
    // Relies on viewWillAppear having set Back just before. The reload it scheduled waits 1.0 s,
    // which leaves time for the turn to landscape before the engine is built.
    if (cover_ == Cover::Back) {
        // The upright screen over the player has gone, however it closed
        // (the registration's cross tells no one): the player turns back to
        // landscape, its only way, and turns with the phone again; the next
        // engine fits its view to the turned screen.
        turnWithPhone(true);
        platform::Application::shared().attemptRotationToDeviceOrientation();
        cover_ = Cover::Refit;
    }
}

void KQRecoderViewController::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    cover_ = Cover::Covered;
    if (recordStreamingEngine_) recordStreamingEngine_->engineWillClosed();
    auto weak = weakSelf();
    // The release is put off to a later turn of the main run loop, and viewDidDisappear calls it
    // as well. Running it twice does no harm, as releaseResource checks and empties its pointers.
    // The weak pointer lets the player go away before the posted call runs.
    platform::RunLoop::main().post([weak] {
        if (auto s = weak.lock()) s->endMediaPlayer();
    });
}

void KQRecoderViewController::viewDidDisappear(bool animated) {
    platform::ViewController::viewDidDisappear(animated);
    KQUtility::pageStatisticsEndLogPageView(kPageName);
    endMediaPlayer();
}

void KQRecoderViewController::endMediaPlayer() {
    platform::Application::shared().setStatusBarHidden(false);
    releaseResource();
}

void KQRecoderViewController::releaseResource() {
    checkNetObserver_.reset();
    // The flag must fall together with the observer; left true, it would make observeCheckNet
    // return early when the player appears again.
    checkNetObserved_ = false;
    controls_.stopTimers();
    if (noNetTimer_) noNetTimer_->invalidate();
    noNetTimer_.reset();
    // Released explicitly before the pointer is dropped, so the engine stops even if something
    // else still holds a reference to it.
    if (recordStreamingEngine_) recordStreamingEngine_->releaseResource();
    recordStreamingEngine_.reset();
    if (collectHelper_) collectHelper_->cancelHttp(kqop::addBizFavorite);
    removeBackAndForeGroundObserver();
    // A closed player never builds an engine again.
    if (foregroundTimer_) foregroundTimer_->invalidate();
    foregroundTimer_.reset();
    if (nextButtonTimer_) nextButtonTimer_->invalidate();
    nextButtonTimer_.reset();
}

bool KQRecoderViewController::shouldAutorotate() const { return KQUtility::shouldOrientationAll(); }

unsigned KQRecoderViewController::supportedInterfaceOrientations() const {
    // A lock allows just the one side it holds, 4 for left and 3 for right; any other value, -1
    // included, allows both landscape sides.
    const int locked = currentInterfaceOrientation_;
    if (locked == 4) return platform::InterfaceOrientationMaskLandscapeLeft;
    if (locked == 3) return platform::InterfaceOrientationMaskLandscapeRight;
    return platform::InterfaceOrientationMaskLandscape;
}

std::optional<std::string> KQRecoderViewController::dataWithDict(const platform::Json& dictionary) {
    return KQHttpHelper::dataWithDict(dictionary.is_null() ? nullptr : &dictionary);
}

void KQRecoderViewController::disableVideoControlButtons() { controls_.setPlaybackEnabled(false); }

void KQRecoderViewController::enableVideoControlButtons() { controls_.setPlaybackEnabled(true); }

void KQRecoderViewController::turnWithPhone(bool turns) { KQUtility::setShouldOrientationAll(turns); }

void KQRecoderViewController::coverWith(const std::shared_ptr<platform::ViewController>& screen) {
    // An upright screen: the player stops turning with the phone until it
    // has gone (viewDidAppear turns it back).
    turnWithPhone(false);
    presentViewController(screen, true);
}

void KQRecoderViewController::addBackAndForeGroundObserver() {
    auto weak = weakSelf();
    auto& center = platform::NotificationCenter::defaultCenter();
    // viewWillAppear comes here each time the player appears, so the flag keeps a single pair of
    // observers until removeBackAndForeGroundObserver clears it.
    if (appStateObserved_) return;
    appStateObserved_ = true;
    becomeActiveObserver_ = platform::ObserverToken(
        center.addObserver("VN_APP_BECOMEACTIVE", nullptr, [weak](const platform::Notification&) {
            if (auto s = weak.lock()) s->appEnterForeGround();
        }));
    resignActiveObserver_ = platform::ObserverToken(
        center.addObserver("VN_APP_RESIGNACTIVE", nullptr, [weak](const platform::Notification&) {
            if (auto s = weak.lock()) s->appEnterBackGround();
        }));
}

void KQRecoderViewController::removeBackAndForeGroundObserver() {
    becomeActiveObserver_.reset();
    resignActiveObserver_.reset();
    appStateObserved_ = false;
}

void KQRecoderViewController::observeCheckNet() {
    if (checkNetObserved_) return;
    checkNetObserved_ = true;
    auto weak = weakSelf();
    checkNetObserver_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
        "checkNet", nullptr, [weak](const platform::Notification& n) {
            auto s = weak.lock();
            if (!s) return;
            int status = -1;
            // any_cast matches the exact type stored, so each integer type a sender may use is
            // tried in turn. Anything else leaves -1, which checkNetWork handles in its last
            // branch.
            if (auto p = std::any_cast<int>(&n.object)) status = *p;
            else if (auto q = std::any_cast<long>(&n.object)) status = static_cast<int>(*q);
            else if (auto r = std::any_cast<long long>(&n.object)) status = static_cast<int>(*r);
            s->checkNetWork(status);
        }));
}

// ----------------------------------------------------- application state

void KQRecoderViewController::appEnterBackGround() {
    controls_.cancelRefresh();
    int status = localWiFiStatus();
    // Kept for dealWithAppEnterForeGround, which compares it with the state found on return.
    lastNetState_ = status;
    if (recordStreamingEngine_) {
        // The position is saved unless the app has already been in the background since the last
        // checkNet notice and there is no network now; in that case the earlier saved position
        // stands.
        if (!(isHasBackGround_ && status == 0)) lastMediaPlayTime_ = recordStreamingEngine_->currentMediaPlayTime();
        recordStreamingEngine_->releaseResource();
        recordStreamingEngine_.reset();
    }
    isHasBackGround_ = true;
    // Network changes are not followed in the background; dealWithAppEnterForeGround subscribes
    // again and reads the state afresh.
    checkNetObserver_.reset();
    checkNetObserved_ = false;
}

void KQRecoderViewController::appEnterForeGround() {
    // Each call restarts the wait, so several notices close together lead to one reload: calls at
    // 0.0 s and 0.4 s give a single run at 1.4 s.
    if (foregroundTimer_) foregroundTimer_->invalidate();
    auto weak = weakSelf();
    foregroundTimer_ = platform::Timer::scheduled(kReloadDelay, false, [weak](platform::Timer&) {
        if (auto s = weak.lock()) {
            s->foregroundTimer_.reset();
            s->dealWithAppEnterForeGround();
        }
    });
}

void KQRecoderViewController::dealWithAppEnterForeGround() {
    controls_.closeDefinitionList();
    observeCheckNet();
    int status = localWiFiStatus();
    // An unchanged network resumes at once without repeating a notice the user has already seen. A
    // changed one goes through its own handler, so leaving on Wi-Fi (2) and returning on mobile
    // data (1) brings up the mobile data rule.
    if (status == lastNetState_) reloadMoviePlayer(url_);
    else if (status == 0) notReachability();
    else if (status == 1) wwmaNetwork();
    else wifiNetwork();
}

// ---------------------------------------------------------------- network

void KQRecoderViewController::checkNetWork(int status) {
    // Set before the branches, because wwmaNetwork may turn it off again while it waits for the
    // user's answer.
    canPlay_forWWAN_ = true;
    isHasBackGround_ = false;
    if (status == 0) {
        notReachability();
        disableVideoControlButtons();
    } else if (status == 1) {
        wwmaNetwork();
        enableVideoControlButtons();
    } else {
        wifiNetwork();
        enableVideoControlButtons();
    }
}

void KQRecoderViewController::notReachability() { delayNotifyNoReachabilityTimerCallBack(); }

void KQRecoderViewController::delayNotifyNoReachabilityTimerCallBack() {
    // Reads the state again instead of relying on the caller's, so a link that has come back in
    // the meantime raises no alert and pauses nothing.
    if (localWiFiStatus() != 0) return;
    auto alert = platform::AlertView::make("提示", "未连接到互联网，请检查网络配置", {}, "知道了");
    alert->show();
    isNetwwan = false;
    pauseVideoWithChangingPlayBtnImg();
    // Must follow the pause, which has just cleared the flag. Set to true, it makes the next
    // reload start playing when the network returns.
    isPlaying_ = true;
}

void KQRecoderViewController::wwmaNetwork() {
    std::string rule = platform::UserDefaults::standard().string("user_netState_key");
    auto weak = weakSelf();
    // The alert sits on the controls overlay when there is one, otherwise on the player's view.
    auto host = controls_.mediaControl() ? std::static_pointer_cast<platform::View>(controls_.mediaControl()) : view();
    // A setting that was never stored counts as Wi-Fi only. The video pauses, and answering the
    // alert closes the player.
    if (rule.empty() || rule == "KQ_Allow_Wifi_PlayVideo") {
        VNAlertView::showAlertWithTitle("提示", "已设置非WIFI网络，不允许播放视频！如需更改请进入我的的设置中进修改！",
                                        host, [weak](bool, long long) {
                                            if (auto s = weak.lock()) s->dismissViewControllerAnimated(true);
                                        });
        pauseVideoWithChangingPlayBtnImg();
    } else if (rule == "KQ_Allow_WWAN_PlayVideo") {
        // Until the user agrees, a reload triggered by anything else builds an engine that does
        // not start playing.
        canPlay_forWWAN_ = false;
        pauseVideoWithChangingPlayBtnImg();
        auto alert = VNAlertView::showAlertWithTitle(
            "提示", "当前网络无wifi，继续观看可能会被运营商收取流量费用", std::optional<std::string>("取消"),
            std::optional<std::string>("继续"), host, [weak](bool, long long buttonIndex) {
                auto s = weak.lock();
                if (!s) return;
                // Index 1 is the second button, to continue; every other answer leaves the player.
                if (buttonIndex == 1) {
                    s->controls_.showPlaying(true);
                    s->isPlaying_ = true;
                    // Set together with isPlaying_ before the reload below, which works out from
                    // both whether the new engine may start.
                    s->canPlay_forWWAN_ = true;
                    s->isNetwwan = true;
                    auto delegate = AppDelegate::shared();
                    int64_t last = delegate ? delegate->lastAppActiveNetworkStatus() : 0;
                    // The reload is left out just when both the stored state and the current one
                    // are 0. Without an app delegate the stored state counts as 0, and the current
                    // one decides alone.
                    if (last != 0 || localWiFiStatus() != 0) s->reloadMoviePlayer(s->url_);
                } else {
                    s->doBack();
                }
            });
        // A tap beside the alert must not close it, since the paused video waits for one of the
        // two answers.
        if (alert) alert->setTapToDismissEnabled(false);
    }
}

void KQRecoderViewController::wifiNetwork() {
    // Wi-Fi needs no consent for mobile data. The engine is rebuilt at lastMediaPlayTime_, whether
    // or not one was already running.
    isNetwwan = false;
    reloadMoviePlayer(url_);
}

// --------------------------------------------------------- play and pause

void KQRecoderViewController::doPlay() {
    if (mediaFailed_) {
        // Tries the video again where it stopped.
        mediaFailed_ = false;
        // mediaPlayerError cleared this flag; without setting it again the reloaded engine would
        // be built paused.
        isPlaying_ = true;
        reloadMoviePlayer(url_);
    } else if (isPlaying_) {
        pauseVideoWithChangingPlayBtnImg();
    } else {
        playVideoWithChangingPlayBtnImg();
    }
    controls_.machine().restart();
}

void KQRecoderViewController::playVideoWithChangingPlayBtnImg() {
    if (recordStreamingEngine_) recordStreamingEngine_->playRecordVideo();
    controls_.showPlaying(true);
    isPlaying_ = true;
    refreshMediaControl();
}

void KQRecoderViewController::pauseVideoWithChangingPlayBtnImg() {
    // Without an engine the button and the flag still change, and the next reload starts or holds
    // the video by that flag.
    if (recordStreamingEngine_) recordStreamingEngine_->pauseRecordVideo();
    controls_.showPlaying(false);
    isPlaying_ = false;
}

void KQRecoderViewController::reloadMoviePlayer(const std::optional<std::string>& address) {
    // Each reload turns play off, and the new engine's mediaPreparedToPlay turns it on, so play
    // cannot be pressed on an engine that is not ready.
    controls_.setPlayEnabled(false);
    // A newer reload cancels the pending wait, so dealWithNextButton runs once, 1.0 s after the
    // last of them. The timer starts before the address check, so it also runs when the address is
    // missing.
    if (nextButtonTimer_) nextButtonTimer_->invalidate();
    auto weak = weakSelf();
    nextButtonTimer_ = platform::Timer::scheduled(kReloadDelay, false, [weak](platform::Timer&) {
        if (auto s = weak.lock()) {
            s->nextButtonTimer_.reset();
            s->dealWithNextButton();
        }
    });
    if (!address) {
        showToast(view(), "视频地址出错");
        return;
    }
    mediaFailed_ = false;
    // A failure while building the engine is shown as a toast. The old engine has been released by
    // then and recordStreamingEngine_ may be empty, which is why the other methods test it before
    // use.
    try {
        if (isPlaying_) controls_.showPlaying(true);
        if (recordStreamingEngine_) recordStreamingEngine_->releaseResource();
        recordStreamingEngine_.reset();
        // The second argument holds the video back: it is false only when the player is playing
        // and the network rule allows it, so isPlaying_ true with canPlay_forWWAN_ false gives
        // true.
        recordStreamingEngine_ = VNRecordStreamingEngine::initWithRecordStreamingUrl(
            address, !(isPlaying_ && canPlay_forWWAN_), view(), lastMediaPlayTime_,
            std::weak_ptr<VNRecordStreamingEngineDelegate>(self()), lastChooseHDDefintion_.value_or(""), videoId(),
            isLocalPath);
        // Used up by the first engine after a cover. The sides are ordered again in case the view
        // still has its upright frame: 375 x 812 becomes 812 x 375.
        if (cover_ == Cover::Refit) {
            cover_ = Cover::None;
            Rect f = view()->frame();
            recordStreamingEngine_->resizeFrame(
                Rect{0, 0, std::max(f.width(), f.height()), std::min(f.width(), f.height())});
        }
        addMediaControllerViews();
    } catch (const std::exception& e) {
        showToast(view(), e.what());
    }
}

// ------------------------------------------------------- definition choice

void KQRecoderViewController::setSuperHightQuietyDefintion() {
    lastChooseHDDefintion_ = kHighDefinition;
    changeDefiniationButton(true);
    // url_ moves only to an address that is present and not empty; otherwise the current one stays
    // in use.
    if (highQuietyUrl_ && !highQuietyUrl_->empty()) url_ = highQuietyUrl_;
}

void KQRecoderViewController::setHDDefintion_() {
    lastChooseHDDefintion_ = kStandardDefinition;
    changeDefiniationButton(false);
    if (standardQuietyUrl_ && !standardQuietyUrl_->empty()) url_ = standardQuietyUrl_;
}

void KQRecoderViewController::changeDefiniationButton(bool high) {
    controls_.showDefinition(high ? kHighDefinition : kStandardDefinition, high);
}

void KQRecoderViewController::applyDefinitionChoice(const KQReplayDefinitionChoice& choice) {
    // A choice that picks neither leaves the definition and url_ as they are, and an unset
    // offerList leaves the list button alone.
    if (choice.pick == KQReplayDefinitionChoice::Pick::High) setSuperHightQuietyDefintion();
    else if (choice.pick == KQReplayDefinitionChoice::Pick::Standard) setHDDefintion_();
    if (choice.offerList) controls_.offerDefinitionList(*choice.offerList);
}

void KQRecoderViewController::configDefinationText() {
    // Weighs the last choice, the current network and the addresses the video has; presentFinished
    // calls it before the first engine.
    applyDefinitionChoice(KQReplayDefinitionChoice::forVideo(lastChooseHDDefintion_, localWiFiStatus(), highQuietyUrl_,
                                                             standardQuietyUrl_));
}

void KQRecoderViewController::setDefinitionWithLastChoosenDefinition(const std::string& definition) {
    applyDefinitionChoice(KQReplayDefinitionChoice::afterChoosing(definition, highQuietyUrl_, standardQuietyUrl_));
}

void KQRecoderViewController::showDefinationList() {
    controls_.openDefinitionList();
    controls_.machine().restart();
}

void KQRecoderViewController::switchtoSuperHightQuiety() { switchDefinition(true); }

void KQRecoderViewController::switchtoHQuiety() { switchDefinition(false); }

void KQRecoderViewController::switchDefinition(bool high) {
    controls_.closeDefinitionList();
    const char* name = high ? kHighDefinition : kStandardDefinition;
    // Stored before the reload, because reloadMoviePlayer hands this name to the new engine.
    lastChooseHDDefintion_ = name;
    changeDefiniationButton(high);
    if (recordStreamingEngine_) recordStreamingEngine_->setVideoDefinition(name);
    const auto& address = high ? highQuietyUrl_ : standardQuietyUrl_;
    // A video without an address for this definition reloads from url_ instead.
    reloadMoviePlayer(address ? address : url_);
    controls_.machine().restart();
}

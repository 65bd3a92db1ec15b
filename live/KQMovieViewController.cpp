// The live player: creation, stream addresses and qualities, the engine's
// life and callbacks, pause and resume, the network rules, release.

#include "live/KQMovieViewController.h"

#include <algorithm>
#include <any>

#include "api/models/Model.h"
#include "foundation/KQDebug.h"
#include "foundation/KQUtility.h"
#include "live/KQLandscapeForBasketballScoreView.h"
#include "live/KQLiveControls.h"
#include "live/KQLiveMarks.h"
#include "live/KQLiveOverlays.h"
#include "live/KQLivePolling.h"
#include "live/KQLiveQualityMenu.h"
#include "live/KQPortraitScoreView.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/KelvoMediaPlayerView.h"
#include "shell/KQMovieSuperViewController.h"
#include "widgets/VNAlertView.h"

using namespace platform;

// Plays one live game's stream: it takes three addresses from the game record, builds an engine
// for the quality in force, and rebuilds it on resume, on a Wi-Fi notice, on a quality change or
// after the stream ends. Resume, network and reopening meet in
// reloadMediaPlayersAndAdjustAccessoryView, and createEngine drops the old engine first, so the
// player holds one at a time. Network states 0, 1 and 2 stand for offline, mobile data and Wi-Fi.
// The player must already be owned by a shared_ptr when self() is called, because callbacks hold
// it weakly. releaseResource ends the engine, the network observer and the pending reopening.
std::shared_ptr<KQMovieViewController> KQMovieViewController::self() {
    return std::static_pointer_cast<KQMovieViewController>(shared_from_this());
}

int KQMovieViewController::networkStatus() { return Reachability::localWiFi().currentStatus(); }

// ---- The parts -------------------------------------------------------------------

KQMovieViewController::KQMovieViewController()
    : overlays_(std::make_unique<KQLiveOverlays>()),
      polling_(std::make_unique<KQLivePolling>()),
      marks_(std::make_unique<KQLiveMarks>()) {}

KQLiveOverlays& KQMovieViewController::overlays() {
    view();  // loading the view builds the controls
    return *overlays_;
}

KQLiveControls& KQMovieViewController::controls() { return overlays().controls(); }

// Goes to overlays_ directly, not through overlays(), so setting the mode does not load the view.
// initCompetitionVideo relies on this, since it sets half screen while the player is still being
// created.
void KQMovieViewController::setIsFullScreen(bool fullScreen) { overlays_->setFullScreen(fullScreen); }

bool KQMovieViewController::isFullScreen() const { return overlays_->isFullScreen(); }

// Each action holds the player weakly. The player owns the overlays and, through them, the
// controls, so a strong capture kept there would form a cycle and the player would never be
// destroyed. An action that fires after the player is gone does nothing.
KQLiveControls::Actions KQMovieViewController::controlsActions() {
    std::weak_ptr<KQMovieViewController> weak = self();
    auto with = [weak](void (KQMovieViewController::*action)()) {
        return [weak, action] {
            if (auto s = weak.lock()) ((*s).*action)();
        };
    };
    KQLiveControls::Actions actions;
    actions.back = with(&KQMovieViewController::doBack);
    actions.pause = with(&KQMovieViewController::pauseVideo);
    actions.praise = with(&KQMovieViewController::clickPraiseGame);
    actions.favourite = with(&KQMovieViewController::clickCollectVideo);
    actions.share = with(&KQMovieViewController::shareCompetition);
    actions.statistics = with(&KQMovieViewController::getTeamsPlayers);
    actions.pictureTapped = with(&KQMovieViewController::showOrHide);
    actions.qualityTapped = with(&KQMovieViewController::switchDefition);
    actions.qualityChosen = [weak](const std::string& quality) {
        if (auto s = weak.lock()) s->changeVideoDefition(quality);
    };
    actions.lockTapped = with(&KQMovieViewController::lockScreen);
    actions.volumeChanged = with(&KQMovieViewController::setVolumeLogoImage);
    // hideTopBottom is virtual, and a call through a member pointer still dispatches virtually, so
    // a subclass's override is the one that runs when the time is up.
    actions.timeUp = with(&KQMovieViewController::hideTopBottom);
    actions.panned = [weak](PanGestureRecognizer& pan) {
        if (auto s = weak.lock()) s->panDirection(pan);
    };
    return actions;
}

// Replaces the record and what the overlays show of it. The stream addresses, gameID_ and
// competitionModel_ keep the values initCompetitionVideo gave them, so the playing stream is not
// affected.
void KQMovieViewController::setModel(std::shared_ptr<Model> record) {
    model_ = std::move(record);
    overlays_->setGame(model_);
}

// ---- Creation ------------------------------------------------------------------

std::shared_ptr<KQMovieViewController> KQMovieViewController::initCompetitionVideoWithModel(
    const std::shared_ptr<Model>& model, DismissHandler dimissHandler, std::function<void()> refreshScoreHandler) {
    // The shared_ptr exists before any set-up runs, which is what lets self() work later;
    // shared_from_this throws on an object no shared_ptr owns.
    auto player = std::make_shared<KQMovieViewController>();
    player->initCompetitionVideo(model, std::move(dimissHandler), std::move(refreshScoreHandler));
    return player;
}

void KQMovieViewController::initCompetitionVideo(const std::shared_ptr<Model>& record, DismissHandler dimissHandler,
                                                 std::function<void()> refreshScore) {
    // Must come before the next line, because constructLowUrl builds on highUrl_. A null record
    // leaves all three addresses, the title and the game ID empty.
    highUrl_ = getLiveUrlWithModel(record);
    lowUrl_ = constructLowUrl();
    fluencyUrl_ = record ? record->livePullUrlLow() : std::string();
    dismissHandler_ = std::move(dimissHandler);
    refreshScoreHandler_ = std::move(refreshScore);
    mediaTitle = record ? record->gameName() : std::string();
    gameID_ = record ? record->ID() : std::string();
    model_ = record;
    overlays_->setGame(model_);
    competitionModel_ = record;
    shouldAutoReleaseResource = true;
    setIsFullScreen(false);
}

// The parts stop their own timers.
KQMovieViewController::~KQMovieViewController() {
    // recoderEngine() hands out shared ownership, so dropping the pointer alone might leave the
    // engine alive; its resources are therefore released explicitly.
    if (recoderEngine_) recoderEngine_->releaseResource();
}

std::string KQMovieViewController::getLiveUrlWithModel(const std::shared_ptr<Model>& model) {
    if (!model) return {};
    // Both conditions are needed: with the flag at "1" but no patch address, the main address is
    // still used, so the result is empty only when that one is empty too.
    if (model->useCloudPatch() == "1" && !model->livePullPatch().empty()) return model->livePullPatch();
    return model->livePullUrlHi();
}

// For example "live/game7" becomes "live/game7_550". The empty case is kept apart so that a
// missing address does not turn into the bare text "_550".
std::string KQMovieViewController::constructLowUrl() const { return highUrl_.empty() ? highUrl_ : highUrl_ + "_550"; }

// ---- The engine ----------------------------------------------------------------

void KQMovieViewController::releaseEngine() {
    // The engine releases its resources before the pointer goes. With no engine both steps do
    // nothing, so callers may release twice in a row.
    if (recoderEngine_) recoderEngine_->releaseResource();
    recoderEngine_.reset();
}

void KQMovieViewController::createEngine(const std::string& url) {
    // The old engine goes before the new one is built, so every caller gets a replacement and not
    // a second stream.
    releaseEngine();
    KQDebug::log("live " + gameID_ + ": a new stream, quality " + lastChooseHDDefintion_.value_or("not chosen"));
    // The engine receives the player only as a weak delegate, so the two do not keep each other
    // alive. With no quality chosen yet it gets an empty quality text.
    recoderEngine_ = VNRecordStreamingEngine::initWithLiveStreamingUrl(
        url, view(), std::weak_ptr<VNRecordStreamingEngineDelegate>(self()), lastChooseHDDefintion_.value_or(""),
        gameID_);
}

// ---- Starting playback -----------------------------------------------------------

void KQMovieViewController::presentFinished(bool isFullScreen) {
    // Half screen starts the stream here. This runs before the default quality is set below, so on
    // a first showing the engine is built with an empty quality text, though on the main address.
    if (!isFullScreen) instructLiveStreamingContainer();
    // The quality title: the one last chosen, or "超清" on a network.
    const int status = networkStatus();
    // Offline the choice stays unset. A later reload then takes its "nothing chosen" branch, which
    // uses the main address once there is a network.
    if (!lastChooseHDDefintion_ && (status == 2 || status == 1)) lastChooseHDDefintion_ = KQLiveQualityMenu::kHigh;
    controls().showQualityTitle(lastChooseHDDefintion_);
}

void KQMovieViewController::instructLiveStreamingContainer() {
    setupPauseVideoButton();
    setupBackHalfVideoButton();
    setupShareVideoButton();

    releaseEngine();
    const int status = networkStatus();
    // Offline no engine is made; a later Wi-Fi notice builds one through wifiNetwork.
    if (status == 2 || status == 1) createEngine(highUrl_);
}

void KQMovieViewController::reloadMediaPlayersAndAdjustAccessoryView(bool, const ViewPtr& superView) {
    // Set before the network is looked at, so it records that the player is meant to be playing,
    // not that an engine exists: offline with no quality chosen, it is true while recoderEngine_
    // is null.
    isPlaying_ = true;
    const int status = networkStatus();
    releaseEngine();
    // Without a choice the main address is opened only on a network (1 or 2). With a choice the
    // matching address is opened whatever the network state.
    if (!lastChooseHDDefintion_) {
        if (status == 1 || status == 2) createEngine(highUrl_);
    } else if (*lastChooseHDDefintion_ == KQLiveQualityMenu::kLow) {
        createEngine(lowUrl_);
    } else if (*lastChooseHDDefintion_ == KQLiveQualityMenu::kHigh) {
        createEngine(highUrl_);
    } else if (*lastChooseHDDefintion_ == KQLiveQualityMenu::kFluency) {
        createEngine(fluencyUrl_);
    }

    // Done after the engine is built, because the engine is given this same view and the strip has
    // to end up in front.
    overlays().bringModeStripToFront();
    setupLiveIconImageView();
    adjustSubViewFrame();
}

// ---- Choosing the quality ----------------------------------------------------------

const KQMovieViewController::ViewPtr& KQMovieViewController::definitionView() { return controls().qualityList(); }

// The quality title or arrow: the list opens, or closes when it is open.
void KQMovieViewController::switchDefition() { controls().showQualityList(!controls().qualityListOpen()); }

void KQMovieViewController::changeVideoDefition(const std::string& quality) {
    const std::string* url = quality == KQLiveQualityMenu::kHigh      ? &highUrl_
                             : quality == KQLiveQualityMenu::kLow     ? &lowUrl_
                             : quality == KQLiveQualityMenu::kFluency ? &fluencyUrl_
                                                                      : nullptr;
    // An unknown quality name changes nothing: the current stream, the stored choice and the title
    // all stay.
    if (!url) return;
    defitionVideoView(false, view(), *url);
    lastChooseHDDefintion_ = quality;
    // The engine was built one step earlier, while lastChooseHDDefintion_ still held the previous
    // choice. Going from "超清" to "标清", it is created with "超清" and needs this call to learn the
    // new quality.
    if (recoderEngine_) recoderEngine_->setVideoDefinition(quality);
    controls().showQuality(quality);
}

void KQMovieViewController::defitionVideoView(bool, const ViewPtr& superView, const std::string& url) {
    releaseEngine();
    mediaPlayerSuperView = superView;
    createEngine(url);
}

// ---- Pause and resume ----------------------------------------------------------------

void KQMovieViewController::networkDecision() {
    const int status = networkStatus();
    if (status == lastNetState_) {
        reloadMediaPlayersAndAdjustAccessoryView(false, view());
    } else if (status == 1) {
        // Resuming on mobile data goes through the user's stored rule; wwmaNetwork itself opens no
        // stream.
        wwmaNetwork();
    } else if (status == 2) {
        wifiNetwork();
    } else {
        notReacharility();
    }
}

// isPlaying_ decides the direction. Both branches change the flag and the button first, so stop
// and doBack already run with the player marked as paused, and networkDecision with it marked as
// playing.
void KQMovieViewController::pauseVideo() {
    if (isPlaying_) {
        hiddenLiveScorePanel();
        isPlaying_ = false;
        controls().showPlaying(false);
        stop();
        doBack();
        return;
    }
    isPlaying_ = true;
    controls().showPlaying(true);
    networkDecision();
}

void KQMovieViewController::stop() {
    // Unlike releaseEngine, this keeps the engine object in recoderEngine_; the next createEngine
    // replaces it.
    if (!recoderEngine_) return;
    recoderEngine_->releaseResource();
    recoderEngine_->pauseRecordVideo();
}

// ---- Network ---------------------------------------------------------------------------

void KQMovieViewController::observeCheckNet() {
    // The notification centre keeps the callback, so a strong capture would hold the player alive
    // for as long as it stayed registered.
    std::weak_ptr<KQMovieViewController> weak = self();
    checkNetObserver_ = ObserverToken(
        NotificationCenter::defaultCenter().addObserver("checkNet", nullptr, [weak](const Notification& n) {
            if (auto s = weak.lock()) s->checkNetWorkObserver(n);
        }));
}

void KQMovieViewController::checkNetWorkObserver(const Notification& notice) {
    long status = 2;
    // any_cast matches the exact type, so int and long are tried separately, and the pointer form
    // gives null instead of throwing. Any other payload leaves the status at 2: a long 0 shows the
    // offline alert, while an empty object counts as Wi-Fi.
    if (const auto* i = std::any_cast<int>(&notice.object)) status = *i;
    else if (const auto* l = std::any_cast<long>(&notice.object)) status = *l;
    KQDebug::log("live " + gameID_ + ": network status " + std::to_string(status));
    if (status == 0) notReacharility();
    else if (status == 1) wwmaNetwork();
    else wifiNetwork();
}

void KQMovieViewController::notReacharility() {
    // The engine is paused, not released, so it stays in place until a reload replaces it.
    if (recoderEngine_) recoderEngine_->pauseRecordVideo();
    VNAlertView::showAlertWithTitle("提示", "未连接到互联网请检查网络", std::optional<std::string>("知道了"), view(),
                                    nullptr);
}

void KQMovieViewController::wwmaNetwork() {
    const std::string rule = UserDefaults::standard().string("user_netState_key");
    // This value means Wi-Fi only: the user is told and playback is paused, with no way to
    // continue from the alert. The other rule below pauses and asks. With any other stored text,
    // neither a pause nor an alert happens.
    if (rule == "KQ_Allow_Wifi_PlayVideo") {
        VNAlertView::showAlertWithTitle("提示", "已设置非WIFI网络，不允许播放视频！如需更改请进入我的的设置中进修改！",
                                        std::optional<std::string>("确定"), view(), nullptr);
        if (recoderEngine_) recoderEngine_->pauseRecordVideo();
    } else if (rule == "KQ_Allow_WWAN_PlayVideo") {
        if (recoderEngine_) recoderEngine_->pauseRecordVideo();
        std::weak_ptr<KQMovieViewController> weak = self();
        wwanAlertView_ = VNAlertView::showAlertWithTitle(
            "提示", "当前网络无wifi，继续观看可能会被运营商收取流量费用", std::optional<std::string>("取消"),
            std::optional<std::string>("继续"), view(), [weak](bool, long long index) {
                // The player keeps the alert in wwanAlertView_, so a strong capture in the alert's
                // callback would tie the two in a cycle. The alert pointer is read when the answer
                // comes, after the assignment has been made.
                auto s = weak.lock();
                if (s) s->alertView(s->wwanAlertView_.get(), index);
            });
    }
}

// A Wi-Fi notice rebuilds the engine even if one is playing, so the stream starts afresh.
void KQMovieViewController::wifiNetwork() { reloadMediaPlayersAndAdjustAccessoryView(false, view()); }

// ---- Engine callbacks ------------------------------------------------------------------

void KQMovieViewController::reLayoutInterface(VNRecordStreamingEngine* engine) {
    // A new engine's picture lies beneath everything the player lays over
    // it (the controls, the lock, the strips, the live mark, the pasters and
    // boards), above only the background; those keep their own order.
    if (engine && engine->moviePlayer()) {
        // Only a picture lying directly in the player's view is moved, since the reordering works
        // among that view's own children. The layout below runs in every case, also for a null
        // engine.
        const auto& picture = engine->moviePlayer()->view();
        if (picture && picture->superviewPtr() == view().get()) {
            // The order of the two moves matters: the picture goes to the back first, then the
            // background goes behind it. Reversed, the picture would end up beneath the background
            // and be hidden.
            view()->sendSubviewToBack(picture.get());
            if (videoBgImageView && videoBgImageView->superviewPtr() == view().get())
                view()->sendSubviewToBack(videoBgImageView.get());
        }
    }
    adjustSubViewFrame();
}

void KQMovieViewController::mediaPreparedToPlay(VNRecordStreamingEngine*) {
    auto& app = Application::shared();
    if (!app.isStatusBarHidden()) app.setStatusBarHidden(true);
    // The shown strips take the first due event at once.
    const auto& first = polling().avaiableEventArrayfirstModel;
    // The event is recorded as the last one only when refreshShownStrips returns true; otherwise
    // lastAvaiableEventDescripsModel keeps its value.
    if (overlays().refreshShownStrips(first)) polling().lastAvaiableEventDescripsModel = first;
}

void KQMovieViewController::bufferingDone(VNRecordStreamingEngine*) {
    // The shown strips to the front.
    overlays().refreshShownStrips(nullptr);
}

void KQMovieViewController::mediaPlayBackDidFinish(VNRecordStreamingEngine*) {
    // An ended live stream is opened again, a moment later (a one-shot timer,
    // not a wait on the main thread).
    KQDebug::log("live " + gameID_ + ": the stream ended; it opens again");
    std::weak_ptr<KQMovieViewController> weak = self();
    // The reload looks at the network and the chosen quality when the timer fires, so a change
    // made during the wait is respected. releaseResource cancels the wait through cancelPending.
    polling_->reopenSoon([weak] {
        if (auto s = weak.lock()) s->reloadMediaPlayersAndAdjustAccessoryView(false, s->view());
    });
}

// In full screen (in the container) the container goes first.
void KQMovieViewController::mediaPlayerError(VNRecordStreamingEngine*) {
    const KQLivePlayerError error;
    KQDebug::log("live " + gameID_ + ": the stream failed");
    auto container = viewController();
    if (!container) {
        // In half screen there is no container to close, so the failure is reported at once. Both
        // paths pass a null first value and no second one, along with the error.
        if (dismissHandler_) dismissHandler_(nullptr, std::nullopt, error);
        return;
    }
    KQUtility::setShouldOrientationAll(false);
    std::weak_ptr<KQMovieViewController> weak = self();
    // The dismiss handler runs in the completion, so its owner hears of the failure only after
    // full screen has closed. The player may be destroyed in the meantime, hence the new lock; the
    // error is captured by value and outlives this method.
    container->dismissViewControllerAnimated(false, [weak, error] {
        auto s = weak.lock();
        if (!s) return;
        if (s->shouldAutoReleaseResource) Application::shared().setStatusBarHidden(false);
        if (s->dismissHandler_) s->dismissHandler_(nullptr, std::nullopt, error);
    });
}

// ---- Release ---------------------------------------------------------------------------

void KQMovieViewController::releaseResource() {
    isPlaying_ = false;
    // Reached through overlays_, not controls(), so that releasing a player whose view was never
    // loaded does not load it now.
    overlays_->controls().release();
    invalidateRefreshTimer();
    removeBackAndForeGroundObserver();
    releaseEngine();
    // Without this, a later Wi-Fi notice would reach wifiNetwork and build a new engine in a
    // released player.
    checkNetObserver_.reset();
    // A released player never plays again unseen: the pending rebuild after
    // becoming active and the reopening of an ended stream are cancelled.
    polling_->cancelPending();
}

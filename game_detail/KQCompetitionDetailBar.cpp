// The game detail's own top bar, what it starts and stops as it appears and
// disappears, the visit record of each opening, and leaving.

#include "api/KQLogUpload.h"
#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQDetailLook.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/core/NotificationCenter.h"
#include "shell/KQLivePlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/core/Device.h"
#include "playback/KelvoMediaPlayer.h"

using namespace platform;

namespace {

// Begin and end of the page statistics share this constant, so both pass exactly the same name,
// leading space included.
const char* kPageName = " team_match";

}  // namespace

// Builds the transparent bar with its back, favourite and share buttons. The bar is 64 points
// high, and the buttons fill its lower 44 points, starting at y = 20.
void KQCompetitionDetailViewController::createNavigationBar() {
    const double W = platform::Device::screenSize().width;
    navigationBar_ = std::make_shared<View>(Rect(0, 0, W, 64));
    navigationBar_->setBackgroundColor(Color::clear());
    view()->addSubview(navigationBar_);
    // The controller holds the buttons and the buttons hold these callbacks, so a strong reference
    // here would form a cycle and keep the controller alive. Each callback locks the weak one and
    // does nothing once the controller is gone.
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();

    leftItem = std::make_shared<Button>(Rect(0, 20, 44, 44));
    leftItem->accessibilityLabel = "返回";
    leftItem->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->doBack();
        },
        ControlEventTouchUpInside);
    navigationBar_->addSubview(leftItem);

    collectCompetition_ = std::make_shared<Button>(Rect(W - 44, 20, 44, 44));
    collectCompetition_->accessibilityLabel = "收藏";
    collectCompetition_->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->collectCompetition(s->collectCompetition_);
        },
        ControlEventTouchUpInside);
    navigationBar_->addSubview(collectCompetition_);

    // On a screen 375 wide this button starts at x = 289 and the favourite button at x = 331.
    shareButton = std::make_shared<Button>(Rect(W - 44 - 18 - 24, 20, 44, 44));
    shareButton->accessibilityLabel = "分享";
    shareButton->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->share();
        },
        ControlEventTouchUpInside);
    navigationBar_->addSubview(shareButton);

    // Must follow the creation of the buttons: the call skips those that are still null, which
    // would leave them without images.
    changeButtonImageWithIsVideoPlaying(false);
}

// Switches the bar between its white icons for use over a playing video and the normal set. Both
// favourite names are stored, and isFavorite_ chooses which one is shown. The names are set even
// before the buttons exist.
void KQCompetitionDetailViewController::changeButtonImageWithIsVideoPlaying(bool isPlaying) {
    backImageName_ = isPlaying ? "icon_back_white" : "icon_back";
    shareImageName = isPlaying ? "icon_share_white" : "icon_share";
    collectOnImageName_ = isPlaying ? "icon_favorite_red" : "icon_favorite_on";
    collectOffImageName_ = isPlaying ? "icon_favorite_white" : "icon_favorite";
    if (leftItem) leftItem->setImage(Image::named(backImageName_));
    if (shareButton) shareButton->setImage(Image::named(shareImageName));
    if (collectCompetition_)
        collectCompetition_->setImage(Image::named(isFavorite_ ? collectOnImageName_ : collectOffImageName_));
}

// Whether the bar is hidden is kept by the live area, not by this controller.
void KQCompetitionDetailViewController::doHideNavigationBar() { liveArea_.setBarHidden(true); }

void KQCompetitionDetailViewController::doShowNavigationBar() { liveArea_.setBarHidden(false); }

// ---- Appearing and disappearing ---------------------------------------------------

void KQCompetitionDetailViewController::viewWillAppear(bool animated) {
    KQRootViewController::viewWillAppear(animated);
    // The live area may play at once: the media libraries open meanwhile.
    KelvoMediaPlayer::preloadMediaLibraries();
    isChanging = false;
    stopFullTimePanelHiding();
    for (auto* part : parts_) part->pageAppearance(KQGameDetailPart::Appearance::Appearing);
}

// Starts what must run only while the page is on show: page statistics, the orientation observer
// and the event refresh. The parts are told last, when these are already running.
void KQCompetitionDetailViewController::viewDidAppear(bool animated) {
    KQRootViewController::viewDidAppear(animated);
    KQUtility::pageStatisticsBeginLogPageView(kPageName);
    Application::shared().setDeviceOrientation(DeviceOrientationPortrait);
    std::weak_ptr<KQCompetitionDetailViewController> weak = self();
    // The token is emptied in viewWillDisappear, so the two places belong together. The callback
    // holds the controller weakly, so the registration does not keep it alive.
    orientationObserver_ = ObserverToken(NotificationCenter::defaultCenter().addObserver(
        DeviceOrientationDidChangeNotification, nullptr, [weak](const Notification&) {
            if (auto s = weak.lock()) s->deviceOrientationDidChange();
        }));
    if (appGameEventDescripsEngine_) appGameEventDescripsEngine_->startAppEventDescripsRefresh();
    for (auto* part : parts_) part->pageAppearance(KQGameDetailPart::Appearance::Appeared);
}

void KQCompetitionDetailViewController::viewWillDisappear(bool animated) {
    // The observer goes before the rest, so a device rotation during the departure is no longer
    // handled by this page.
    orientationObserver_ = ObserverToken();
    KQRootViewController::viewWillDisappear(animated);
    view()->endEditing(true);
    for (auto* part : parts_) part->pageAppearance(KQGameDetailPart::Appearance::Disappearing);
    // The same request is made again in viewDidDisappear and in removeMoviePlayer, so the engine
    // can be told to end more than once for one start.
    endPollingUnlessFullScreen();
}

void KQCompetitionDetailViewController::viewDidDisappear(bool animated) {
    KQRootViewController::viewDidDisappear(animated);
    endPollingUnlessFullScreen();
    for (auto* part : parts_) part->pageAppearance(KQGameDetailPart::Appearance::Disappeared);
    // Gone for another screen (not into full screen): a playing live video
    // pauses and the top bar stops hiding.
    if (!liveArea_.willFullScreen()) {
        // The pause goes through pauseVideo with the live area's own button, the same route as a
        // call made for that button, rather than directly to the player.
        if (auto* live = livePlayer(); live && live->isPlaying()) pauseVideo(liveArea_.pauseButton());
        stopNavigationBarHiding();
    }
    // Logged on the way into full screen too, which balances the begin call made at every
    // viewDidAppear.
    KQUtility::pageStatisticsEndLogPageView(kPageName);
}

// ---- The visit record ----------------------------------------------------------------

std::optional<Json> KQCompetitionDetailViewController::visitRecordFor(const std::string& gameId) {
    // Builds the record of one visit, or nothing if a value in it is empty. The user id is added
    // only when logged in: a visitor without a login still gets a record, while a login with an
    // empty user id gives none.
    Json record = {
        {"recordtype", "game"}, {"appid", "1000000"}, {"clientid", KQUtility::clientId()}, {"dataid", gameId}};
    if (KQUtility::isLogined()) record["userid"] = KQUtility::userId();
    for (const auto& [key, value] : record.items()) {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) return std::nullopt;
    }
    return record;
}

// Appends this opening to the stored list and, on Wi-Fi, asks for an upload at once. The model
// must be set before the call, as its game id is read without a check.
void KQCompetitionDetailViewController::statisticsBlowseCompetitionCount() {
    auto record = visitRecordFor(model->gameId());
    if (!record) return;
    auto& defaults = UserDefaults::standard();
    Json list = defaults.object(KQLogUpload::kVisitStatisticsKey);
    // A missing entry, or one that is not an array, is replaced by an empty list, so that
    // push_back works on an array.
    if (!list.is_array()) list = Json::array();
    list.push_back(*record);
    defaults.set(KQLogUpload::kVisitStatisticsKey, list);
    // The list is stored before the upload is tried, so a visit made without Wi-Fi stays in it for
    // a later upload.
    defaults.synchronize();
    if (!list.empty() && KQUtility::isWifi()) uploadCompetitionDetailVisitStatisticsData();
}

void KQCompetitionDetailViewController::uploadCompetitionDetailVisitStatisticsData() {
    // Only the records sent leave the list when the log service takes them.
    KQLogUpload::uploadVisitRecords();
}

// ---- Leaving -----------------------------------------------------------------------------

void KQCompetitionDetailViewController::removeMoviePlayer() {
    // The player is stopped while the live area still has it, and released afterwards. The polling
    // is ended below whether or not there was a movie.
    if (liveArea_.movie()) {
        if (auto* live = livePlayer(); live && live->isPlaying()) live->stop();
        releaseMoviePlayer();
    }
    endPollingUnlessFullScreen();
}

// The live poller's refresh ends, unless the player is going to or is in
// full screen (the screen is then only hidden).
void KQCompetitionDetailViewController::endPollingUnlessFullScreen() {
    if (!liveArea_.willFullScreen() && appGameEventDescripsEngine_)
        appGameEventDescripsEngine_->endAppEventDescripsRefresh();
}

// Clears the player first, then leaves the way the page was opened: pushWay 1 means it is
// dismissed, other values pop it from the navigation controller. Without a navigation controller
// the pop is skipped.
void KQCompetitionDetailViewController::doBack() {
    removeMoviePlayer();
    if (pushWay == 1) {
        // Set before the dismissal starts, so the new orientation setting is already in place
        // while the page goes away.
        if (isFramePush) KQUtility::setShouldOrientationAll(true);
        dismissViewControllerAnimated(true, [] {});
        return;
    }
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

/*
 * Runs one stream from opening to release. A factory fills in the fields and calls openStreaming,
 * which creates the player, observes its state notification and shows the loading view. After that
 * mediaStateChanged drives the engine: the first state 3 goes through prepareToPlay, later ones
 * end a rebuffering, and the listener is told along the way. The monotonic start and loading times
 * these methods share become the durations of log records, which are stored in UserDefaults and
 * posted by engineWillClosed.
 */
#include "playback/VNRecordStreamingEngine.h"

#include <algorithm>
#include <cmath>
#include <any>
#include <cstdint>
#include <cstdio>

#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "playback/KelvoMediaPlayer.h"
#include "playback/LoadingAnimationView.h"

using platform::Json;

namespace {

// Milliseconds between two points in seconds, cut to a 32-bit whole number
// (a microsecond of slack, so 0.8 s of clock reads 800 and not 799).
int32_t millisecondsBetween(double from, double to) {
    return static_cast<int32_t>(std::floor((to - from) * 1000.0 + 1e-3));
}

}  // namespace

std::shared_ptr<VNRecordStreamingEngine> VNRecordStreamingEngine::initWithRecordStreamingUrl(
    const std::optional<std::string>& url, bool shouldPause, const ViewPtr& superView, double lastPlayTime,
    Delegate delegate, const std::string& definition, const std::string& videoId, bool isLocalPath) {
    // The engine must be held by a shared_ptr before openStreaming runs, because that takes
    // weak_from_this; a constructor could not do it. The fields are filled first since
    // openStreaming reads isLocalPath_ and may call the listener. startDate_ is taken before the
    // opening, so the start-up duration includes it.
    auto engine = std::make_shared<VNRecordStreamingEngine>();
    engine->isLive_ = false;
    engine->isLocalPath_ = isLocalPath;
    engine->definition_ = definition;
    engine->startDate_ = platform::monotonicNow();
    engine->videoId_ = videoId;
    engine->isInitForPlaying_ = true;
    engine->openStreaming(url, shouldPause, superView, lastPlayTime, std::move(delegate));
    return engine;
}

std::shared_ptr<VNRecordStreamingEngine> VNRecordStreamingEngine::initWithLiveStreamingUrl(
    const std::optional<std::string>& url, const ViewPtr& superView, Delegate delegate, const std::string& definition,
    const std::string& gameId) {
    auto engine = std::make_shared<VNRecordStreamingEngine>();
    engine->isLive_ = true;
    engine->isLocalPath_ = false;
    engine->definition_ = definition;
    engine->startDate_ = platform::monotonicNow();
    engine->gameId_ = gameId;
    engine->isInitForPlaying_ = true;
    // The pause flag and position have no effect on a live stream: prepareToPlay seeks and starts
    // or pauses recordings only.
    engine->openStreaming(url, false, superView, 0, std::move(delegate));
    return engine;
}

VNRecordStreamingEngine::~VNRecordStreamingEngine() {
    // A screen that forgot releaseResource still stops the player.
    stateObserver_.reset();
    if (moviePlayer_) moviePlayer_->shutdown();
}

void VNRecordStreamingEngine::openStreaming(const std::optional<std::string>& url, bool shouldPause,
                                            const ViewPtr& superView, double lastPlayTime, Delegate delegate) {
    shouldPause_ = shouldPause;
    lastMediaPlayTime_ = lastPlayTime;
    mediaUrl_ = url.value_or("");
    superView_ = superView;
    delegate_ = std::move(delegate);

    platform::Rect frame = superView ? superView->frame() : platform::Rect{};
    if (KQUtility::isSystemBiggerThenEight()) {
        pictureSize_ = {frame.width(), frame.height()};
    } else {
        // The longer side becomes the width here: a 375 x 667 host gives a 667 x 375 picture.
        pictureSize_ = {std::max(frame.width(), frame.height()), std::min(frame.width(), frame.height())};
    }

    isPlayCompleted_ = false;
    isPrepareToPlayFinished_ = false;
    // Must come before the new player is created, as it shuts down whatever moviePlayer_ holds; on
    // a fresh engine it finds nothing to do.
    releaseResource();

    if (url) {
        KelvoMediaPlayer::setCacheType(5000);
        moviePlayer_ = isLocalPath_ ? KelvoMediaPlayer::initWithContentPath(*url)
                                    : KelvoMediaPlayer::initWithContentURL(*url);
    }
    // Without a player the engine still exists, but playback calls do nothing, times read 0 and
    // the listener hears nothing.
    if (!moviePlayer_) return;
    auto view = moviePlayer_->view();
    view->setFrame({0, 0, pictureSize_.width, pictureSize_.height});

    // A weak pointer, so the registration does not keep the engine alive. Once locked, self holds
    // it until mediaStateChanged returns, even if the listener lets go of it. Observing starts
    // before prepareToPlay so that an early state change is not missed.
    std::weak_ptr<VNRecordStreamingEngine> weak = weak_from_this();
    stateObserver_ = platform::ObserverToken(platform::NotificationCenter::defaultCenter().addObserver(
        "KLMediaStateChangedNotification", moviePlayer_.get(), [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->mediaStateChanged();
        }));
    moviePlayer_->prepareToPlay();
    showLoadingView();
    if (superView) superView->addSubview(view);
    // This runs before the factory returns, so the screen's own pointer to the engine is not set
    // yet; the listener has to use the one passed in.
    if (auto l = listener()) l->reLayoutInterface(this);
}

void VNRecordStreamingEngine::mediaStateChanged() {
    if (!moviePlayer_) return;
    switch (moviePlayer_->mediaPlayerState()) {
        case 0:
            lastMediaPlayTime_ = 0;
            isPlayCompleted_ = true;
            if (auto l = listener()) l->mediaPlayBackDidFinish(this);
            break;
        case 2:
            isMediaLoading_ = true;
            showLoadingView();
            startLoadingDate_ = platform::monotonicNow();
            // If the loading view was already up, showLoadingView returned early, so the rate is
            // refreshed here.
            if (bpsLabel_) bpsLabel_->setText(bpsText(moviePlayer_->getBps()));
            break;
        case 3:
            // The first state 3 means the stream can start; after prepareToPlay has set the flag,
            // the same state ends a rebuffering. State 2 at 20.0 s and state 3 at 21.5 s log a "3"
            // record of 1500 ms.
            if (!isPrepareToPlayFinished_) {
                prepareToPlay();
                removeLoadingView();
            } else {
                isMediaLoading_ = false;
                endLoadingDate_ = platform::monotonicNow();
                addvideoTransferLogWithSubType(
                    "3", millisecondsBetween(startLoadingDate_.value_or(startDate_), endLoadingDate_));
                if (auto l = listener()) l->bufferingDone(this);
                removeLoadingView();
            }
            break;
        case 5:
            endLoadingDate_ = platform::monotonicNow();
            // An error can come before any loading period was noted; the duration then counts from
            // startDate_.
            addvideoTransferLogWithSubType(
                "5", millisecondsBetween(startLoadingDate_.value_or(startDate_), endLoadingDate_));
            removeLoadingView();
            if (auto l = listener()) l->mediaPlayerError(this);
            break;
        default: break;
    }
}

void VNRecordStreamingEngine::prepareToPlay() {
    auto self = shared_from_this();  // the listener may drop the engine
    if (!isLive_) {
        // The seek comes before play, so that a recording starts at its resume position and not at
        // its beginning.
        moviePlayer_->setCurrentPlaybackTime(lastMediaPlayTime_);
        if (shouldPause_) pauseRecordVideo();
        else playRecordVideo();
    }
    if (auto l = listener()) l->mediaPreparedToPlay(this);
    // These two flags change together: from here on engineWillClosed writes no "2" record but may
    // write a "4".
    isInitForPlaying_ = false;
    isPrepareToPlayFinished_ = true;
    // The first "buffering done" ends the loading period that opened the
    // stream, as every later one ends its own.
    isMediaLoading_ = false;
    double now = platform::monotonicNow();
    // Gives later records a starting point even if no state 2 precedes them. A stream opened at
    // 10.0 s and ready at 11.25 s logs 1250 ms.
    startLoadingDate_ = now;
    addvideoTransferLogWithSubType("1", millisecondsBetween(startDate_, now));
}

void VNRecordStreamingEngine::showLoadingView() {
    // activity_ doubles as the sign that the loading view is up, so a repeated call adds no second
    // one.
    if (activity_ || !moviePlayer_ || !moviePlayer_->view()) return;
    auto pictureView = moviePlayer_->view();
    platform::Rect pf = pictureView->frame();
    // Centres a 160 x 160 square: in a 667 x 375 picture at the origin it lies at (253.5, 107.5).
    // The box, animation and label below are placed in this square's coordinates.
    activity_ = std::make_shared<platform::View>(
        platform::Rect{(pf.width() - 160) / 2, (pf.height() - 160) / 2 + pf.y(), 160, 160});
    activity_->setBackgroundColor(platform::Color(0, 0, 0, 0));
    pictureView->addSubview(activity_);
    pictureView->bringSubviewToFront(activity_.get());

    auto box = std::make_shared<platform::View>(platform::Rect{40, 40, 80, 80});
    box->setBackgroundColor(platform::Color(0, 0, 0, 0.6));
    box->layer()->setCornerRadius(5);
    activity_->addSubview(box);

    // The sport's animation; its pictures are read as it reaches them, so
    // the opening shows the first one without decoding the whole series.
    std::string sport = KQUtility::getCurrentSportType();
    std::vector<std::string> names;
    double duration = 0;
    if (sport == "basketball") {
        names = KQUtility::basketballViewAnimationImageNames();
        duration = 1.64;
    } else if (sport == "football") {
        names = KQUtility::footballViewAnimationImageNames();
        duration = 1.48;
    } else if (sport == "other") {
        names = KQUtility::otherViewAnimationImageNames();
        duration = 1.52;
    }
    auto animation = std::make_shared<LoadingAnimationView>(platform::Rect{30, 0, 100, 100}, std::move(names),
                                                            duration);
    activity_->addSubview(animation);
    animation->start();

    bpsLabel_ = std::make_shared<platform::Label>(platform::Rect{40, 90, 80, 30});
    bpsLabel_->setTextAlignment(platform::TextAlignment::Center);
    bpsLabel_->setTextColor(platform::Color(1, 1, 1, 1));
    bpsLabel_->setFont(KQUtility::fontWithName("PingFangSC-Light", 10));
    bpsLabel_->setText(bpsText(moviePlayer_->getBps()));
    activity_->addSubview(bpsLabel_);
}

void VNRecordStreamingEngine::removeLoadingView() {
    if (activity_) activity_->removeFromSuperview();
    // Clearing the pointer as well lets the next showLoadingView build a new view.
    activity_.reset();
    bpsLabel_.reset();
}

std::string VNRecordStreamingEngine::bpsText(int bytesPerSecond) {
    char text[32];
    // Integer division drops the remainder: 6143 gives "5KB/S" and 1023 gives "0KB/S".
    std::snprintf(text, sizeof text, "%dKB/S", bytesPerSecond / 1024);
    return text;
}

std::string VNRecordStreamingEngine::paddedAbsoluteTime(const std::string& text) {
    // Milliseconds since local midnight written HHMMSSmmm: any positive
    // value gets its leading zeros back, so hours 0 to 9 read right too.
    if (text.empty() || text.size() >= 9 || text == "0") return text;
    // Text with a non-digit, such as "-1", goes back unchanged.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return text;
    // "93005250" has eight digits and becomes "093005250", that is 09:30:05.250.
    return std::string(9 - text.size(), '0') + text;
}

void VNRecordStreamingEngine::seekTo(double seconds) {
    if (moviePlayer_) moviePlayer_->setCurrentPlaybackTime(seconds);
}

double VNRecordStreamingEngine::mediaDuration() { return moviePlayer_ ? moviePlayer_->duration() : 0; }

double VNRecordStreamingEngine::currentMediaPlayTime() {
    return moviePlayer_ ? moviePlayer_->currentPlaybackTime() : 0;
}

void VNRecordStreamingEngine::pauseRecordVideo() {
    if (moviePlayer_) moviePlayer_->pause();
}

void VNRecordStreamingEngine::playRecordVideo() {
    if (moviePlayer_) moviePlayer_->play();
}

std::optional<std::string> VNRecordStreamingEngine::currentMediaAbsoluteTime() {
    if (!moviePlayer_) return std::nullopt;
    auto text = moviePlayer_->absoluteTimeStamp();
    if (!text) return std::nullopt;
    return paddedAbsoluteTime(*text);
}

void VNRecordStreamingEngine::resizeFrame(const platform::Rect& frame) {
    if (!moviePlayer_ || !moviePlayer_->view()) return;
    double w = frame.width(), h = frame.height();
    moviePlayer_->view()->setFrame({0, 0, w, h});
    if (activity_) activity_->setCenter({w / 2, h / 2});
}

void VNRecordStreamingEngine::releaseResource() {
    // The order matters: with the observer gone first, state changes during shutdown no longer
    // reach the engine, and moving the player out leaves moviePlayer_ null before shutdown runs. A
    // second call returns at the check below.
    stateObserver_.reset();
    if (!moviePlayer_) return;
    auto player = std::move(moviePlayer_);
    player->shutdown();  // takes its picture view, and the loading view in it, out of the host view
    activity_.reset();
    bpsLabel_.reset();
}

// ---------------------------------------------------------------- transfer log

void VNRecordStreamingEngine::addvideoTransferLogWithSubType(const std::string& subType, double dur) {
    // The SubType values this class writes: "1" ready to play, "2" left before that, "3" a
    // rebuffering ended, "4" left during one, "5" a player error.
    Json record = Json::object();
    record["@timestamp"] = KQUtility::utcTimeStampFromDate(platform::wallNow());
    record["@version"] = "1";
    record["LogLevel"] = "3";
    record["AppId"] = "1000000";
    record["PhoneM"] = KQUtility::currentDeviceModel();
    record["ClientId"] = KQUtility::clientId();
    record["Type"] = "lag";
    record["SubType"] = subType;
    record["Duration"] = static_cast<int32_t>(dur);
    record["UserId"] = KQUtility::userId();
    record["VideoType"] = isLive_ ? "1" : "2";
    record["TraceId"] = isLive_ ? gameId_ : videoId_;
    // A definition or network name outside these lists leaves its field out of the record.
    if (definition_ == "超清") record["VideoStd"] = "1";
    else if (definition_ == "高清") record["VideoStd"] = "2";
    else if (definition_ == "标清") record["VideoStd"] = "3";
    std::string network = KQUtility::currentNetWorkType();
    if (network == "Wifi") record["Network"] = 1;
    else if (network == "WWAN") record["Network"] = 2;
    else if (network == "Unknown") record["Network"] = 3;

    auto& defaults = platform::UserDefaults::standard();
    Json list = defaults.object(kTransferKey);
    // A missing or non-array value is replaced by a fresh list; otherwise the new record goes
    // behind the earlier ones, including those of other streams.
    if (!list.is_array()) list = Json::array();
    list.push_back(std::move(record));
    defaults.set(kTransferKey, std::move(list));
    // On disk before the call returns: a process killed right after loses
    // no record.
    defaults.synchronize();
}

void VNRecordStreamingEngine::engineWillClosed() {
    double now = platform::monotonicNow();
    // At most one of the two closing records is written, since prepareToPlay clears this flag when
    // it sets isPrepareToPlayFinished_. A stream closed 3.2 s after opening and never ready logs a
    // "2" of 3200 ms.
    if (isInitForPlaying_) addvideoTransferLogWithSubType("2", millisecondsBetween(startDate_, now));
    if (isPrepareToPlayFinished_ && isMediaLoading_) {
        endLoadingDate_ = now;
        addvideoTransferLogWithSubType("4",
                                       millisecondsBetween(startLoadingDate_.value_or(startDate_), endLoadingDate_));
    }
    Json list = platform::UserDefaults::standard().object(kTransferKey);
    if (list.is_array() && !list.empty()) {
        // The shell gets its own copy: records written while it uploads stay
        // in the store for the next upload.
        platform::NotificationCenter::defaultCenter().post(kTransferNotification, this, std::any(list));
    }
}

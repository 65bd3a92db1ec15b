// The replay player's favourite button and share panel; its caching request
// (the player fills the catalogue entry, KQReplayDownload checks and queues
// it) and the visit record of each opening.

#include "api/KQHttpHelper.h"
#include "api/KQLogUpload.h"
#include "api/models/KQCachedFileModel.h"
#include "api/models/KQResultModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Control.h"
#include "replay/KQRecoderViewController.h"
#include "widgets/KQShareView.h"
#include "widgets/ToastInfo.h"
#include "widgets/VNAlertView.h"

using platform::Json;

namespace {

// A status of 0 means that no network is reachable.
bool notReachable() { return platform::Reachability::localWiFi().currentStatus() == 0; }

}  // namespace

// ----------------------------------------------------------------- favourite

Json KQRecoderViewController::favouriteParameters() const {
    // The same parameters serve the check, the adding and the removal. The user id goes along only
    // when someone is logged in; the client id is always sent.
    Json params = {{"bizId", ID_}, {"bizType", "2"}, {"clientId", clientId_}};
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    return params;
}

// Only draws the flag, so code that changes isCollect_ has to call this afterwards.
void KQRecoderViewController::changeFavoriteButtonState() { controls_.showFavourite(isCollect_); }

// Sets the mark for the current video. An answer already stored for its id is used at once,
// without a request; otherwise the service is asked, and fallback serves when no answer comes.
void KQRecoderViewController::checkVideoIsFavoriteWithOldIsFavorite(bool fallback) {
    std::string key = videoId();
    auto known = videoIsFavoriteDic_.find(key);
    if (known != videoIsFavoriteDic_.end()) {
        if (known->second == "1") isCollect_ = true;
        else if (known->second == "0") isCollect_ = false;
        changeFavoriteButtonState();
        return;
    }
    // The local helper goes out of scope when this method returns; the copies held by the two
    // handlers keep it.
    auto helper = KQHttpHelper::create();
    auto weak = weakSelf();
    helper->send(
        kqop::checkIsFavorite, favouriteParameters(),
        [weak, helper, key](std::shared_ptr<KQResultModel>& check) {
            auto s = weak.lock();
            if (!s) return;
            const std::string has = check->hasFavorite();
            // The answer is stored even if the player has moved on, since it belongs to key and
            // saves a later request. Only the mark must wait for the check below, or it would show
            // another video's state.
            s->videoIsFavoriteDic_[key] = has;
            if (s->videoId() != key) return;
            s->isCollect_ = has == "1";
            s->changeFavoriteButtonState();
        },
        [weak, helper, fallback, key](const KQApiError& error) {
            if (error.answered()) return;  // a refusal leaves the mark as it is
            auto s = weak.lock();
            if (!s || s->videoId() != key) return;
            // The fallback is not stored in videoIsFavoriteDic_, so the next check of this video
            // asks the service again.
            s->isCollect_ = fallback;
            s->changeFavoriteButtonState();
        });
}

void KQRecoderViewController::clickCollectVideo() {
    if (notReachable()) {
        VNAlertView::showAlertWithTitle("提示", "未连接到互联网，请检查网络配置", controls_.mediaControl());
        return;
    }
    // The mark as shown decides the direction: a marked video is removed, an unmarked one added.
    if (isCollect_) cancelCollect();
    else clickCollect();
}

// Asks the service to add or remove the favourite; the mark and the
// caller's handler change only once it confirms.
void KQRecoderViewController::changeFavourite(bool add) {
    if (!collectHelper_) collectHelper_ = KQHttpHelper::create();
    std::weak_ptr<KQRecoderViewController> weak = weakSelf();
    // The id is taken now because the player may show another video by the time the reply comes.
    // The steps below that record the change use this id, not the current one.
    const std::string id = videoId();
    // Both outcomes of the request end here. The player is held weakly, so a reply after it has
    // gone is dropped.
    auto done = [weak, add, id](bool ok) {
        auto s = weak.lock();
        if (!s) return;
        if (!ok) {
            // A failure only shows a message. The mark was not touched when the request was sent,
            // so nothing has to be undone.
            ToastInfo::showInfo(s->view(), add ? "未收藏成功" : "取消收藏失败", true);
            return;
        }
        ToastInfo::showInfo(s->view(), add ? "已收藏当前视频" : "已取消收藏", true);
        if (s->favoriteHandler_) s->favoriteHandler_(id, add);
        // Stored before the check at the end, which then finds it and redraws the mark without
        // asking the service. If the player has moved on, that check concerns the video now
        // playing.
        s->videoIsFavoriteDic_[id] = add ? "1" : "0";
        // Every related entry with this id is updated, so duplicates agree. The flag set after the
        // loop is read by doBack, which posts "collectReloadHome" once the player is dismissed if
        // a favourite was added or removed.
        for (const auto& m : s->related_.entries())
            if (m && platform::jsonText(m->videoID()) == id) m->setIsFavorite(Json(add ? 1 : 0));
        (add ? s->isSucessCollect_ : s->isSucessCancleCollect_) = true;
        s->checkVideoIsFavoriteWithOldIsFavorite(s->isFavorite_old_);
    };
    // A change counts only when the service confirms it.
    auto success = [done](bool& confirmed) { done(confirmed); };
    // A failed request and an answer of false end alike, in the failure message.
    auto failure = [done](const KQApiError&) { done(false); };
    if (add) collectHelper_->send(kqop::addBizFavorite, favouriteParameters(), success, failure);
    else collectHelper_->send(kqop::removeBizFavorite, favouriteParameters(), success, failure);
}

void KQRecoderViewController::clickCollect() { changeFavourite(true); }

void KQRecoderViewController::cancelCollect() { changeFavourite(false); }

// ------------------------------------------------------------------- sharing

std::string KQRecoderViewController::shareLink(const Json& videoId, bool playBack) {
    // For id 123 and a playback the link is the host followed by /v/123?h_source=2&maketype=3;
    // otherwise it ends in maketype=0. The query is already open, so openSharePanel can append its
    // channel with an ampersand.
    std::string host = platform::Settings::shared().string("share.videoHost");
    return host + "/v/" + platform::jsonText(videoId) + "?h_source=2" + (playBack ? "&maketype=3" : "&maketype=0");
}

void KQRecoderViewController::shareVideo() {
    if (notReachable()) {
        VNAlertView::showAlertWithTitle("提示", "未连接到互联网，请检查网络配置", controls_.mediaControl());
        return;
    }
    // The link must be set before the panel opens, because openSharePanel builds its texts from
    // shortUrl_.
    shortUrl_ = shareLink(ID_, isPlayBack_);
    openSharePanel();
}

void KQRecoderViewController::openSharePanel() {
    auto panel = KQShareView::initWithFrame(view()->bounds(), std::weak_ptr<platform::ViewController>(self()), 4);
    view()->addSubview(panel);
    // These two links carry their channel and are written into the message text itself; the
    // panel's own linkUrl stays without one.
    std::string qqZoneLink = shortUrl_ + "&channel=qq_space";
    std::string sinaLink = shortUrl_ + "&channel=sina_weibo";
    std::string downloadPage = platform::Settings::shared().string("share.mobileSite") + "/download";
    const std::string& t = recoderTitle_;
    std::string watching = "我在看来自青岚运动馆的《" + t + "》";
    panel->setShareImageUrl("icon57.png");
    panel->linkUrl = shortUrl_;
    panel->wechatTitle = t;
    panel->wechatTimeLineContext = watching;
    panel->wechatSessionContext = watching;
    panel->qqTitle = t;
    panel->qqContext = "我正在看《" + t + "》" + qqZoneLink;
    panel->qqZoneContext = watching;
    panel->sinaContext = "我正在青岚运动馆观看《" + t + "》,查看完整视频:" + sinaLink +
                         " @青岚运动馆 。更多青岚运动馆精彩视频请戳：" + downloadPage;
}

// ------------------------------------------------- caching and visit record

std::shared_ptr<KQCachedFileModel> KQRecoderViewController::cacheEntry() const {
    // A fresh entry is filled from the player's present state on each call, so later changes in
    // the player do not reach an entry already made.
    auto e = std::make_shared<KQCachedFileModel>();
    e->setVideoId(videoId());
    // The current address is the default. The high-definition one replaces it only if that
    // definition was chosen last and its address is present and not empty.
    std::string address = url_.value_or("");
    if (lastChooseHDDefintion_ == std::string(kHighDefinition) && highQuietyUrl_ && !highQuietyUrl_->empty())
        address = *highQuietyUrl_;
    e->setVideoUrl(address);
    e->setScreenshotUrl(snapShot_.value_or(""));
    e->setScreenshotName(recoderTitle_);
    e->setVideoTitle(recoderTitle_);
    e->setVideoType(videoType_);
    e->setMakeType(makeType_);
    e->setCutVideoType(cutVideoType_);
    e->setManualVideoType(manualVideoType_);
    e->setIsFavorite(isCollect_);
    // The video type serves as the sport too; an empty one leaves the entry's sport type as it was
    // created.
    if (!videoType_.empty()) e->setSportType(videoType_);
    e->setVideoResolution(lastChooseHDDefintion_.value_or(""));
    e->setVideoTime(videoTime_.value_or(""));
    // Nothing has been fetched yet, so both sizes start at 0.
    e->setFileTotalSize(0);
    e->setFileWrittenSize(0);
    // refreshMediaControl cuts the duration to a whole number, so 125.8 is stored as "125".
    e->setDuration(std::to_string(videoDuration_));
    e->setDownPosition("0");
    e->setDownStatus(2);
    e->setGameId(gameID_);
    e->setStadiumId(stadiumId_.value_or(""));
    e->setStadiumName(stadiumName_);
    return e;
}

// Takes the entry at the moment of the call, whereas downloadVideo passes one it took earlier.
void KQRecoderViewController::sendDownloadMsg() { sendDownloadMsg(cacheEntry()); }

void KQRecoderViewController::sendDownloadMsg(const std::shared_ptr<KQCachedFileModel>& entry) {
    download_.queue(entry, this);
    ToastInfo::showInfo(controls_.mediaControl(), "已加到缓存队列中", true);
}

void KQRecoderViewController::downloadVideo() {
    auto weak = weakSelf();
    // The entry is taken now: the player may move on while the network gate
    // or the registration screen asks.
    auto entry = download_.entryOnScreen(cacheEntry());
    // The callbacks hold the player weakly, as it may be closed while a question is open. The
    // first puts a screen over the player, the second queues the entry and updates the overlay,
    // and the third tells whether the player still exists.
    download_.start(
        controls_.mediaControl(),
        [weak](const std::shared_ptr<platform::ViewController>& screen) {
            if (auto s = weak.lock()) s->coverWith(screen);
        },
        [weak, entry] {
            if (auto s = weak.lock()) {
                // Uses the captured entry; calling cacheEntry() here could queue a video the
                // player has since moved to.
                s->sendDownloadMsg(entry);
                s->controls_.showDownloadQueued();
            }
        },
        [weak] {
            auto s = weak.lock();
            // The registration screen over the player has gone: the next
            // engine fits its view again (the uncovering does it when the
            // player was covered).
            if (s && s->cover_ == Cover::None) s->cover_ = Cover::Refit;
            return s != nullptr;
        });
}

void KQRecoderViewController::statisticsBlowseVideoCount() {
    auto pending = KQReplayDownload::recordVisit(videoId());
    // The visit is recorded on any network, but the pending records are sent only over Wi-Fi and
    // only if there are some.
    if (pending && !pending->empty() && KQUtility::isWifi()) uploadVideoDetailVisitStatisticsData(*pending);
}

void KQRecoderViewController::uploadVideoDetailVisitStatisticsData(const Json& records) {
    KQLogUpload::uploadVisitRecords(records);
}

// Joins an object's members into one body: {"a": 1, "b": "x"} gives a=1&b=x. Anything but an
// object gives an empty body.
std::string KQRecoderViewController::_postboadFromParamsArray(const Json& params) {
    std::string body;
    if (!params.is_object()) return body;
    for (const auto& [key, value] : params.items()) {
        // The body is empty only before the first pair, so the separator stands between pairs and
        // never at the start.
        if (!body.empty()) body += '&';
        std::string text;
        // A plain value is written as its text, an array or object as its JSON. If that cannot be
        // written, the key stays with an empty value.
        if (!value.is_structured()) text = platform::jsonText(value);
        else if (!platform::jsonDump(value, text)) text.clear();
        body += key + "=" + text;
    }
    return body;
}

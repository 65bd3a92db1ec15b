// The live player's smaller services: the bottom bar's praise, favourite
// and share (the requests in KQLiveMarks); the visit record; the first-use
// tip; the volume pan; the answer to the mobile-data alert.

#include <algorithm>
#include <cmath>

#include "api/KQLogUpload.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveControls.h"
#include "live/KQLiveLook.h"
#include "live/KQLiveMarks.h"
#include "live/KQLiveOverlays.h"
#include "live/KQMovieViewController.h"
#include "platform/core/Json.h"
#include "platform/core/Numbers.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "widgets/KQShareView.h"
#include "widgets/ToastInfo.h"
#include "widgets/VNAlertView.h"

using namespace platform;

namespace {

// The first `count` characters of a text.
std::string firstCharacters(const std::string& text, size_t count) { return kqlive::prefixUtf16(text, count); }

// The game's page on the service's mobile web site.
std::string gamePage(const std::string& gameId) { return KQUtility::mobileSiteUrl("game/" + gameId + "?h_source=2"); }

// The "not connected" alert over the controls' touch layer, or over the
// player's view before there is one.
void showNotConnected(const std::shared_ptr<Control>& touchLayer, const std::shared_ptr<View>& view) {
    VNAlertView::showAlertWithTitle("提示", "未连接到互联网，请检查网络配置",
                                    touchLayer ? std::static_pointer_cast<View>(touchLayer) : view);
}

std::string countPlus(const std::string& count, long long delta) {
    return std::to_string(platform::addClamped(std::atoll(count.c_str()), delta));
}

}  // namespace

// ---- The bottom bar ----------------------------------------------------------------------

void KQMovieViewController::setupShareVideoButton() {
    controls().showFavourite(isFavorited_);
    dealWithPraiseItems();
}

void KQMovieViewController::dealWithPraiseItems() { controls().showPraise(isPraised_, praiseCount_); }

// ---- Praise ----------------------------------------------------------------------------------

void KQMovieViewController::clickPraiseGame() {
    // Praise, favourite and share ask the local Wi-Fi check: on mobile data
    // alone the alert shows as it does without any network.
    if (!KQUtility::isWifi()) {
        showNotConnected(controls().touchLayer(), view());
        return;
    }
    if (isPraised_) {
        removePraiseRequest();
    } else {
        addPraiseRequest();
    }
}

void KQMovieViewController::addPraiseRequest() {
    std::weak_ptr<KQMovieViewController> weak = self();
    marks_->praise(gameID_, true, [weak](bool agreed) {
        auto s = weak.lock();
        if (!s) return;
        if (agreed) {
            s->isPraised_ = true;
            s->praiseCount_ = countPlus(s->praiseCount_, 1);
            if (s->praiseHander) s->praiseHander(s->gameID_, true, s->praiseCount_);
        }
        s->dealWithPraiseItems();
    });
}

void KQMovieViewController::removePraiseRequest() {
    std::weak_ptr<KQMovieViewController> weak = self();
    marks_->praise(gameID_, false, [weak](bool agreed) {
        auto s = weak.lock();
        if (!s) return;
        if (agreed) {
            s->isPraised_ = false;
            s->praiseCount_ = countPlus(s->praiseCount_, -1);
            if (s->praiseHander) s->praiseHander(s->gameID_, false, s->praiseCount_);
        }
        s->dealWithPraiseItems();
    });
}

// ---- Favourite -------------------------------------------------------------------------------

void KQMovieViewController::clickCollectVideo() {
    if (!KQUtility::isWifi()) {
        showNotConnected(controls().touchLayer(), view());
        return;
    }
    if (isFavorited_) {
        cancleCollect();
    } else {
        clickCollect();
    }
}

void KQMovieViewController::clickCollect() {
    std::weak_ptr<KQMovieViewController> weak = self();
    marks_->favourite(gameID_, true, [weak](bool agreed) {
        auto s = weak.lock();
        if (!s) return;
        if (!agreed) {
            ToastInfo::showInfo(s->view(), "未收藏成功", nullptr, true);
            return;
        }
        s->controls().showFavourite(true);
        ToastInfo::showInfo(s->view(), "收藏成功", nullptr, true);
        s->isFavorited_ = true;
        if (s->favoriteHandler_) s->favoriteHandler_(s->gameID_, true);
    });
}

void KQMovieViewController::cancleCollect() {
    std::weak_ptr<KQMovieViewController> weak = self();
    marks_->favourite(gameID_, false, [weak](bool agreed) {
        auto s = weak.lock();
        if (!s) return;
        if (!agreed) {
            ToastInfo::showInfo(s->view(), "取消收藏失败", nullptr, true);
            return;
        }
        ToastInfo::showInfo(s->view(), "取消收藏", nullptr, true);
        s->controls().showFavourite(false);
        s->isFavorited_ = false;
        if (s->favoriteHandler_) s->favoriteHandler_(s->gameID_, false);
    });
}

// ---- Sharing ---------------------------------------------------------------------------------

void KQMovieViewController::shareCompetition() {
    // Off Wi-Fi the alert shows, the link stays the last one made, and the
    // panel follows.
    if (KQUtility::isWifi()) {
        shortUrl_ = gamePage(gameID_);
    } else {
        showNotConnected(controls().touchLayer(), view());
    }
    showSharePanel();
}

void KQMovieViewController::showSharePanel() {
    KQUtility::pageStatisticsBeginLogPageView("share");
    KQUtility::pageStatisticsEndLogPageView("share");
    auto panel = KQShareView::initWithFrame(view()->bounds(), std::weak_ptr<ViewController>(shared_from_this()), 4);
    view()->addSubview(panel);

    const std::string home = model_ ? model_->homeTeamName() : std::string();
    const std::string guest = model_ ? model_->guestTeamName() : std::string();
    const std::string stadium = model_ ? model_->stadiumName() : std::string();
    const std::string venue = firstCharacters(stadium, 6);
    const std::string league = model_ ? model_->leagueName() : std::string();
    const std::string stage = model_ ? model_->leagueScheduleIdSectionLevel() : std::string();

    // Before any link was made (the first share off Wi-Fi) the panel
    // carries the game's page all the same, so that what it shares leads
    // somewhere.
    const std::string link = shortUrl_.empty() ? gamePage(gameID_) : shortUrl_;
    panel->setShareImageUrl("icon57.png");
    panel->linkUrl = link;
    panel->wechatTitle = KQUtility::filledFormat("%@ vs %@-青岚运动馆为您直播", {home, guest});
    panel->wechatTimeLineContext = KQUtility::filledFormat("%@ %@ vs %@-青岚运动馆正在为您直播", {venue, home, guest});
    panel->wechatSessionContext =
        league.empty()
            ? KQUtility::filledFormat("%@ %@ vs %@ 正在青岚运动馆进行直播，快来和我一起看", {venue, home, guest})
            : KQUtility::filledFormat("%@%@ %@ vs %@,%@ 快来和我一起看！", {league, stage, home, guest, venue});
    panel->qqTitle = "青岚运动馆正在直播";
    panel->qqContext = KQUtility::filledFormat("%@ %@ vs %@,快来和我一起看！", {stadium, home, guest});
    panel->qqZoneContext = panel->qqContext;
    panel->sinaContext = KQUtility::filledFormat(
        "@青岚运动馆 正在直播:%@ %@ vs %@ 直播链接:%@下载青岚运动馆，关注更多精彩赛事：%@",
        {venue, home, guest, link + "&channel=sina_weibo", KQUtility::mobileSiteUrl("download")});
}

// ---- Visit record ------------------------------------------------------------------------------

void KQMovieViewController::statisticsBlowseCompetitionCountRecoder() {
    Json record = {
        {"dataid", gameID_}, {"clientid", KQUtility::clientId()}, {"appid", "1000000"}, {"recordtype", "game"}};
    const bool loggedIn = KQUtility::isLogined().has_value();
    if (loggedIn) record["userid"] = KQUtility::userId();
    // A record with a missing value is dropped.
    for (const auto& [key, value] : record.items())
        if (!value.is_string() || value.get<std::string>().empty()) return;
    auto& defaults = UserDefaults::standard();
    Json list = defaults.object(KQLogUpload::kVisitStatisticsKey);
    if (!list.is_array()) list = Json::array();
    list.push_back(record);
    defaults.set(KQLogUpload::kVisitStatisticsKey, list);
    defaults.synchronize();
    if (!list.empty() && KQUtility::isWifi()) uploadMovieDetailVisitStatisticsData(list);
}

void KQMovieViewController::uploadMovieDetailVisitStatisticsData(const Json& records) {
    KQLogUpload::uploadVisitRecords(records);
}

// ---- First-use tip -------------------------------------------------------------------------------

// The tip stands in the one dimming layer with the controls' top bar; its
// end (a tap, half screen, a board taking the layer) takes its layer, its
// bar and the hidden statistics button away at once.
void KQMovieViewController::addNewbieTip() {
    std::weak_ptr<KQMovieViewController> weak = self();
    overlays().showTip([weak] {
        if (auto s = weak.lock()) s->removeNewbieImageView();
    });
}

void KQMovieViewController::removeNewbieImageView() { overlays().removeMask(); }

// ---- Volume -------------------------------------------------------------------------------------------

// The volume picture: sound while the slider is above nothing.
void KQMovieViewController::setVolumeLogoImage() { controls().machine().followVolume(); }

// A pan over the picture: a vertical one moves the volume with each change.
void KQMovieViewController::panDirection(PanGestureRecognizer& pan) {
    pan_.follow(pan.state(), pan.velocityInView(controls().touchLayer().get()),
                [this](double velocityY) { verticalMoved(velocityY); });
}

void KQMovieViewController::verticalMoved(double velocity) { controls().machine().verticalMoved(velocity); }

// ---- The mobile-data alert -----------------------------------------------------------------------------

void KQMovieViewController::alertView(const VNAlertView* alert, long long buttonIndex) {
    if (!alert || alert != wwanAlertView_.get()) return;
    if (buttonIndex == 0) {
        if (recoderEngine_) recoderEngine_->pauseRecordVideo();
    } else if (buttonIndex == 1) {
        reloadMediaPlayersAndAdjustAccessoryView(false, view());
    }
}

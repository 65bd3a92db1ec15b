// The live player's smaller services: the bottom bar with praise,
// favourite and share; the visit record; the first-use tip; the volume and
// lock panels with the vertical volume pan; the answer to the mobile-data
// alert.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "api/KQHttpHelper.h"
#include "api/KQLogUpload.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveLook.h"
#include "live/KQMovieViewController.h"
#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/VolumeView.h"
#include "widgets/KQShareView.h"
#include "widgets/ToastInfo.h"
#include "widgets/VNAlertView.h"

using namespace platform;

namespace {

const Color kBarColor = Color(4 / 255.0, 4 / 255.0, 4 / 255.0, 0.75);
const Color kPraisedRed = Color::rgb(255, 60, 60);
const Color kActionsGrey = Color::rgb(136, 136, 136);

double actionsLongSide() {
    const Rect b = Application::shared().screenBounds();
    return std::max(b.width(), b.height());
}

double actionsShortSide() {
    const Rect b = Application::shared().screenBounds();
    return std::min(b.width(), b.height());
}

void addBlurLayers(const std::shared_ptr<View>& panel, double width, double height) {
    auto shade = std::make_shared<View>(Rect(0, 0, width, height));
    if (KQUtility::isSystemBiggerThenEight()) {
        panel->addSubview(KQUtility::creatBlurEffectWithFrame(Rect(0, 0, width, height), 1));
        shade->setBackgroundColor(Color(0, 0, 0, 0.55));
    } else {
        shade->setBackgroundColor(kBarColor);
    }
    panel->addSubview(shade);
}

// The first `count` characters of a text.
std::string firstCharacters(const std::string& text, size_t count) { return kqlive::prefixUtf16(text, count); }

std::string mobileSite() {
    std::string site = Settings::shared().string("share.mobileSite");
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site;
}

bool onWifi() { return Reachability::localWiFi().currentStatus() == Reachability::ReachableViaWiFi; }

}  // namespace

// ---- The bottom bar ----------------------------------------------------------------------

const KQMovieViewController::ViewPtr& KQMovieViewController::bottomViewBG() {
    if (bottomViewBG_) return bottomViewBG_;
    bottomViewBG_ = std::make_shared<View>(Rect(0, actionsLongSide() - 55, viewWidth(), 55));
    bottomViewBG_->setBackgroundColor(kBarColor);
    bottomViewBG_->setClipsToBounds(true);
    addBlurLayers(bottomViewBG_, actionsLongSide(), 55);
    return bottomViewBG_;
}

void KQMovieViewController::setupShareVideoButton() {
    auto bar = bottomViewBG();
    const double X = backToHalfScreenButton ? backToHalfScreenButton->frame().x() : actionsLongSide() - 60;
    for (const auto& old : {std::static_pointer_cast<View>(praiseView), std::static_pointer_cast<View>(collectButton),
                            std::static_pointer_cast<View>(shareButton)})
        if (old) old->removeFromSuperview();
    std::weak_ptr<KQMovieViewController> weak = self();

    collectButton = std::make_shared<Button>(Rect(X - 120, 0, 60, 48));
    collectButton->setImageEdgeInsets(EdgeInsets(9, 15, 9, 15));
    collectButton->showsTouchWhenHighlighted = true;
    collectButton->accessibilityLabel = "收藏";
    collectButton->setImage(Image::named(isFavorited ? "icon_favorite_on" : "icon_favorite"));
    collectButton->addTarget(
        this,
        [weak](Control* sender, unsigned) {
            if (auto s = weak.lock()) s->clickCollectVideo(dynamic_cast<Button*>(sender));
        },
        ControlEventTouchUpInside);
    bar->addSubview(collectButton);

    shareButton = std::make_shared<Button>(Rect(X - 60, 0, 60, 50));
    shareButton->setImage(Image::named("icon_share.png"));
    shareButton->showsTouchWhenHighlighted = true;
    shareButton->accessibilityLabel = "分享";
    shareButton->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto s = weak.lock()) s->shareCompetition();
        },
        ControlEventTouchUpInside);
    bar->addSubview(shareButton);

    praiseView = std::make_shared<View>(Rect(X - 190, 0, 70, 50));
    praiseButton = std::make_shared<Button>(Rect(0, 0, 70, 50));
    praiseButton->setImageEdgeInsets(EdgeInsets(0, -40, 0, 0));
    praiseButton->showsTouchWhenHighlighted = true;
    praiseButton->accessibilityLabel = "赞";
    praiseButton->addTarget(
        this,
        [weak](Control* sender, unsigned) {
            if (auto s = weak.lock()) s->clickPraiseGame(dynamic_cast<Button*>(sender));
        },
        ControlEventTouchUpInside);
    praiseView->addSubview(praiseButton);
    praiseLabel = std::make_shared<Label>(Rect(30, 0, 40, 50));
    praiseLabel->setFont(KQUtility::fontWithName("PingFangSC-Regular", 13));
    if (!praiseCount.empty()) praiseLabel->setText(praiseCount);
    praiseView->addSubview(praiseLabel);
    bar->addSubview(praiseView);
    dealWithPraiseItems();

    for (int i = 0; i < 3; ++i) {
        auto line = std::make_shared<View>(Rect(X - 120 + 60 * i, 10, 0.5, bar->frame().height() - 30));
        line->setBackgroundColor(Color(1, 1, 1, 0.1));
        bar->addSubview(line);
    }
}

void KQMovieViewController::dealWithPraiseItems() {
    if (!praiseButton || !praiseLabel) return;
    if (isPraised) {
        praiseButton->setImage(Image::named("横屏已赞-红"));
        praiseButton->setUserInteractionEnabled(false);
        praiseLabel->setTextColor(kPraisedRed);
    } else {
        praiseButton->setImage(Image::named("赞-灰"));
        praiseButton->setUserInteractionEnabled(true);
        praiseLabel->setTextColor(kActionsGrey);
    }
    praiseLabel->setText(std::atoll(praiseCount.c_str()) > 999 ? "999+" : praiseCount);
}

// ---- Praise ----------------------------------------------------------------------------------

namespace {

void showNotConnected(const std::shared_ptr<View>& inside) {
    VNAlertView::showAlertWithTitle("提示", "未连接到互联网，请检查网络配置", inside);
}

}  // namespace

void KQMovieViewController::clickPraiseGame(Button*) {
    // Praise, favourite and share are refused only without any network.
    if (networkStatus() == Reachability::NotReachable) {
        showNotConnected(mediaControl ? std::static_pointer_cast<View>(mediaControl) : view());
        return;
    }
    if (isPraised) {
        removePraiseRequest();
    } else {
        addPraiseRequest();
    }
}

namespace {

std::string countPlus(const std::string& count, long long delta) {
    return std::to_string(std::atoll(count.c_str()) + delta);
}

}  // namespace

void KQMovieViewController::addPraiseRequest() {
    if (!praiseHelper) praiseHelper = KQHttpHelper::create();
    const Json params = {{"bizId", gameID}, {"clientId", KQUtility::clientId()}, {"bizType", "2"}};
    std::weak_ptr<KQMovieViewController> weak = self();
    praiseHelper->send(
        kqop::addBizPraise, params,
        [weak](int, Json& answer) {
            auto s = weak.lock();
            if (!s) return;
            if (jsonText(answer, "code") == "0") {
                s->isPraised = true;
                s->praiseCount = countPlus(s->praiseCount, 1);
                if (s->praiseHander) s->praiseHander(s->gameID, true, s->praiseCount);
            }
            s->dealWithPraiseItems();
        },
        [](int, const URLError&) {});
}

void KQMovieViewController::removePraiseRequest() {
    if (!praiseHelper) praiseHelper = KQHttpHelper::create();
    const Json params = {{"bizId", gameID}, {"clientId", KQUtility::clientId()}, {"bizType", "2"}};
    std::weak_ptr<KQMovieViewController> weak = self();
    praiseHelper->send(
        kqop::removeBizPraise, params,
        [weak](int, Json& answer) {
            auto s = weak.lock();
            if (!s) return;
            if (jsonText(answer, "code") == "0") {
                s->isPraised = false;
                s->praiseCount = countPlus(s->praiseCount, -1);
                if (s->praiseHander) s->praiseHander(s->gameID, false, s->praiseCount);
            }
            s->dealWithPraiseItems();
        },
        [](int, const URLError&) {});
}

// ---- Favourite -------------------------------------------------------------------------------

void KQMovieViewController::clickCollectVideo(Button* button) {
    if (networkStatus() == Reachability::NotReachable) {
        showNotConnected(mediaControl ? std::static_pointer_cast<View>(mediaControl) : view());
        return;
    }
    if (isFavorited) {
        cancleCollect(button);
    } else {
        clickCollect(button);
    }
}

namespace {

Json favouriteParams(const std::string& gameId) {
    Json params = {{"bizId", gameId}, {"bizType", "3"}, {"clientId", KQUtility::clientId()}};
    if (KQUtility::isLogined()) params["userId"] = KQUtility::userId();
    return params;
}

// Success only when "code" is the number 0.
bool codeIsNumberZero(const Json& answer) {
    const Json* code = jsonFind(answer, "code");
    return code && code->is_number() && jsonInt(*code, -1) == 0;
}

}  // namespace

void KQMovieViewController::clickCollect(Button*) {
    if (!collectHelper) collectHelper = KQHttpHelper::create();
    std::weak_ptr<KQMovieViewController> weak = self();
    collectHelper->send(
        kqop::addBizFavorite, favouriteParams(gameID),
        [weak](int, Json& answer) {
            auto s = weak.lock();
            if (!s) return;
            if (!codeIsNumberZero(answer)) {
                ToastInfo::showInfo(s->view(), "未收藏成功", nullptr, true);
                return;
            }
            if (s->collectButton) s->collectButton->setImage(Image::named("icon_favorite_on"));
            ToastInfo::showInfo(s->view(), "收藏成功", nullptr, true);
            s->isFavorited = true;
            if (s->favoriteHandler) s->favoriteHandler(s->gameID, true);
        },
        [weak](int, const URLError& error) {
            if (error.code == kURLErrorCancelled) return;
            if (auto s = weak.lock()) ToastInfo::showInfo(s->view(), "未收藏成功", nullptr, true);
        });
}

void KQMovieViewController::cancleCollect(Button*) {
    if (!collectHelper) collectHelper = KQHttpHelper::create();
    std::weak_ptr<KQMovieViewController> weak = self();
    collectHelper->send(
        kqop::removeBizFavorite, favouriteParams(gameID),
        [weak](int, Json& answer) {
            auto s = weak.lock();
            if (!s) return;
            if (!codeIsNumberZero(answer)) {
                ToastInfo::showInfo(s->view(), "取消收藏失败", nullptr, true);
                return;
            }
            ToastInfo::showInfo(s->view(), "取消收藏", nullptr, true);
            if (s->collectButton) s->collectButton->setImage(Image::named("icon_favorite"));
            s->isFavorited = false;
            if (s->favoriteHandler) s->favoriteHandler(s->gameID, false);
        },
        [weak](int, const URLError& error) {
            if (error.code == kURLErrorCancelled) return;
            if (auto s = weak.lock()) ToastInfo::showInfo(s->view(), "取消收藏失败", nullptr, true);
        });
}

// ---- Sharing ---------------------------------------------------------------------------------

void KQMovieViewController::shareCompetition() {
    // The link needs no network: it is made at every tap; without a
    // connection the alert shows and the panel follows.
    shortUrl = mobileSite() + "/game/" + gameID + "?h_source=2";
    if (networkStatus() == Reachability::NotReachable)
        showNotConnected(mediaControl ? std::static_pointer_cast<View>(mediaControl) : view());
    showSharePanel();
}

void KQMovieViewController::showSharePanel() {
    KQUtility::pageStatisticsBeginLogPageView("share");
    KQUtility::pageStatisticsEndLogPageView("share");
    auto panel = KQShareView::initWithFrame(view()->bounds(), std::weak_ptr<ViewController>(shared_from_this()), 4);
    view()->addSubview(panel);

    const std::string home = model ? model->homeTeamName() : std::string();
    const std::string guest = model ? model->guestTeamName() : std::string();
    const std::string stadium = model ? model->stadiumName() : std::string();
    const std::string venue = firstCharacters(stadium, 6);
    const std::string league = model ? model->leagueName() : std::string();
    const std::string stage = model ? model->leagueScheduleIdSectionLevel() : std::string();

    panel->setShareImageUrl("icon57.png");
    panel->linkUrl = shortUrl;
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
        {venue, home, guest, shortUrl + "&channel=sina_weibo", mobileSite() + "/download"});
}

// ---- Visit record ------------------------------------------------------------------------------

void KQMovieViewController::statisticsBlowseCompetitionCountRecoder() {
    Json record = {
        {"dataid", gameID}, {"clientid", KQUtility::clientId()}, {"appid", "1000000"}, {"recordtype", "game"}};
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
    if (!list.empty() && onWifi()) KQLogUpload::uploadVisitRecords();
}

// ---- First-use tip -------------------------------------------------------------------------------

void KQMovieViewController::addNewbieTip() {
    if (bgFullScreenMask) bgFullScreenMask->removeFromSuperview();
    const double L = actionsLongSide(), S = actionsShortSide();
    newbieImageView_ = std::make_shared<ImageView>(Rect(L - 102 - 320, 15, 320, 5800.0 / 41));
    newbieImageView_->setImage(Image::named("新手指引.png"));
    newbieImageView_->setUserInteractionEnabled(true);
    std::weak_ptr<KQMovieViewController> weak = self();
    newbieImageView_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto s = weak.lock()) s->removeNewbieImageView();
    }));
    bgFullScreenMask = std::make_shared<View>(Rect(0, 0, L, S));
    bgFullScreenMask->setBackgroundColor(Color::black());
    bgFullScreenMask->setAlpha(0.6);
    bgFullScreenMask->addSubview(newbieImageView_);
    view()->addSubview(bgFullScreenMask);
    topViewBG()->setHidden(false);
    if (batterButton) batterButton->setHidden(true);
    if (iconLiveImageView) iconLiveImageView->setHidden(true);
}

void KQMovieViewController::removeNewbieImageView() {
    if (bgFullScreenMask) bgFullScreenMask->removeFromSuperview();
    topViewBG()->setHidden(true);
    if (batterButton) batterButton->setHidden(false);
    if (iconLiveImageView) iconLiveImageView->setHidden(false);
}

// ---- Volume and lock panels ------------------------------------------------------------------------

const KQMovieViewController::ViewPtr& KQMovieViewController::volumeViewBG() {
    if (volumeViewBG_) return volumeViewBG_;
    volumeViewBG_ = std::make_shared<View>(Rect(viewWidth() - 44, (viewHeight() - 170) / 2, 44, 170));
    volumeViewBG_->setBackgroundColor(kBarColor);
    volumeViewBG_->layer()->setCornerRadius(10);
    volumeViewBG_->setClipsToBounds(true);
    addBlurLayers(volumeViewBG_, actionsLongSide(), 170);
    return volumeViewBG_;
}

void KQMovieViewController::buildVolumePanelContent() {
    auto panel = volumeViewBG();
    auto holder = std::make_shared<View>(Rect(0, 0, 110, 15));
    holder->setBackgroundColor(Color::clear());
    holder->layer()->setCornerRadius(10);
    holder->setCenter(Point(22, 72));
    holder->setTransform(AffineTransform::makeRotation(-M_PI / 2));
    auto volume = std::make_shared<VolumeView>(holder->bounds());
    volume->setTintColor(kPraisedRed);
    holder->addSubview(volume);
    panel->addSubview(holder);
    for (const auto& sub : volume->subviews()) {
        if (sub->typeName() != "MPVolumeSlider") continue;
        mpVolumeSlider = std::dynamic_pointer_cast<Slider>(sub);
        break;
    }
    if (mpVolumeSlider) {
        mpVolumeSlider->setThumbImage(Image::named("进度圆圈.png"));
        mpVolumeSlider->minimumTrackTintColor = kPraisedRed;
        std::weak_ptr<KQMovieViewController> weak = self();
        mpVolumeSlider->addTarget(
            this,
            [weak](Control*, unsigned) {
                if (auto s = weak.lock()) s->setVolumeLogoImage();
            },
            ControlEventValueChanged);
    }
    volumeLogoImage = std::make_shared<ImageView>(Rect(12, 133, 20, 20));
    panel->addSubview(volumeLogoImage);
    setVolumeLogoImage();
    panel->setHidden(true);
}

void KQMovieViewController::setVolumeLogoImage() {
    if (!volumeLogoImage) return;
    const bool sound = mpVolumeSlider && mpVolumeSlider->value() > 0;
    volumeLogoImage->setImage(Image::named(sound ? "音量.png" : "无音量 .png"));
}

void KQMovieViewController::panDirection(PanGestureRecognizer& pan) {
    const Point velocity = pan.velocityInView(mediaControl.get());
    if (pan.state() == GestureState::Began) {
        panDirection_ = std::fabs(velocity.x) < std::fabs(velocity.y) ? 1 : 0;
    } else if (pan.state() == GestureState::Changed) {
        if (panDirection_ == 1) verticalMoved(velocity.y);
    }
}

void KQMovieViewController::verticalMoved(double velocity) {
    if (!mpVolumeSlider) return;
    mpVolumeSlider->setValue(mpVolumeSlider->value() - velocity / 10000);
    mpVolumeSlider->sendActionsForControlEvents(ControlEventValueChanged);
}

const KQMovieViewController::ViewPtr& KQMovieViewController::collectView() {
    if (!collectView_) {
        collectView_ = std::make_shared<View>(Rect(-10, (viewHeight() - 50) / 2, 54, 50));
        collectView_->setBackgroundColor(Color(5 / 255.0, 5 / 255.0, 5 / 255.0, 0.75));
    }
    collectView_->layer()->setCornerRadius(10);
    return collectView_;
}

// ---- The mobile-data alert -----------------------------------------------------------------------------

void KQMovieViewController::alertView(VNAlertView* alert, long long buttonIndex) {
    if (!alert || alert != wwanAlertView.get()) return;
    if (buttonIndex == 0) {
        if (recoderEngine) recoderEngine->pauseRecordVideo();
    } else if (buttonIndex == 1) {
        reloadMediaPlayersAndAdjustAccessoryView(false, view());
    }
}

// The replay player's related list: filled once by the origin's request (or
// from what the opener handed over), the playing video found and marked, the
// list view opened from the right edge, a tapped row played, and the next
// video at the end of each video or on the next button.

#include <algorithm>

#include "api/KQHttpHelper.h"
#include "api/models/KQGameClipsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "replay/KQRecoderViewController.h"
#include "replay/KQRelatedVideoSource.h"
#include "widgets/VNAlertView.h"

using platform::Json;
using platform::Rect;

namespace {

bool relatedSameId(const Json& a, const Json& b) {
    std::string x = platform::jsonText(a);
    return !x.empty() && x == platform::jsonText(b);
}

bool relatedNotReachable() { return platform::Reachability::localWiFi().currentStatus() == 0; }

bool relatedIsNumberOne(const Json& value) { return value.is_number() && value.get<double>() == 1; }

}  // namespace

const std::shared_ptr<KQRecoderTableView>& KQRecoderViewController::videoTableView() {
    if (!videoTableView_) {
        videoTableView_ = KQRecoderTableView::initWithFrame(Rect{}, platform::TableViewStyle::Plain, dataArray,
                                                            Json("1"));
        videoTableView_->selectDelegate = std::weak_ptr<NSVideoTableViewDelegate>(self());
        videoTableView_->setBackgroundColor(platform::Color::black());
        videoTableView_->setAlpha(0.8);
        videoTableView_->setHidden(false);
    }
    return videoTableView_;
}

void KQRecoderViewController::fillRelatedList() {
    if (collectRecoderFlag == 1) {
        if (videoModel) {
            dataArray->push_back(videoModel);
            isLastVideoBegin = true;
        }
    } else if (isVideoBillboard) {
        if (!videoBillboardArray_.empty()) {
            dataArray->assign(videoBillboardArray_.begin(), videoBillboardArray_.end());
            getCurrentVideo(*dataArray);
            videoTableView()->reloadData();
        } else if (videoModel) {
            dataArray->push_back(videoModel);
        }
    } else if (!fromSearch) {
        requestRecoder();
    }
}

KQRelatedVideoSource KQRecoderViewController::relatedSource() const {
    KQRelatedVideoSource source;
    source.kind = KQRelatedVideoSource::kindOf(origin, isCompetitionRecoder, isTeamVideo, isLeague, isPlayBack);
    source.gameId = gameID;
    source.teamId = teamId;
    source.leagueId = leagueId.value_or("");
    source.stadiumId = stadiumId.value_or("");
    source.clientId = clientId;
    if (KQUtility::isLogined()) source.userId = KQUtility::userId();
    return source;
}

void KQRecoderViewController::requestRecoder() {
    auto source = relatedSource();
    if (source.kind == KQRelatedVideoSource::Kind::Game && gameID.empty()) {
        // A clip without its game: the list is the clip alone.
        if (auto record = copyGameClipsModel2Model(clipModel)) {
            dataArray->clear();
            dataArray->push_back(record);
            getCurrentVideo(*dataArray);
            videoTableView()->reloadData();
        }
        return;
    }
    if (source.kind == KQRelatedVideoSource::Kind::League && !leagueId) leagueId = std::string();
    if (getStadiumOverviewHelper) getStadiumOverviewHelper->cancelHttp(kqop::getStadiumOverview);
    getStadiumOverviewHelper = KQHttpHelper::create();
    // An answer for a player that is gone does nothing.
    auto weak = weakSelf();
    getStadiumOverviewHelper->send(
        source.operation(), source.params(),
        [weak](int, Json& answer) {
            if (auto s = weak.lock()) s->readRelatedAnswer(answer);
        },
        [weak](int, const platform::URLError&) {
            if (auto s = weak.lock()) s->showOrHiddenNextButton();
        });
}

void KQRecoderViewController::readRelatedAnswer(Json& answer) {
    if (!answer.is_object()) {
        showOrHiddenNextButton();
        return;
    }
    auto list = relatedSource().read(answer);
    dataArray->assign(list.begin(), list.end());
    if (dataArray->empty() && videoModel) dataArray->push_back(videoModel);
    getCurrentVideo(*dataArray);
    videoTableView()->reloadData();
    showOrHiddenNextButton();
}

std::optional<std::string> KQRecoderViewController::lastEntryId() const {
    if (dataArray->empty() || !dataArray->back()) return std::nullopt;
    const auto& last = *dataArray->back();
    if (last.clips().is_array() && !last.clips().empty()) {
        const Json& clip = last.clips().back();
        return clip.is_object() && clip.contains("id") ? platform::jsonText(clip["id"]) : std::string();
    }
    return platform::jsonText(last.videoID());
}

void KQRecoderViewController::setNextButtonActive(bool active) {
    auto next = view()->viewWithTag(kNextButtonTag);
    if (!next) return;
    next->setAlpha(active ? 1.0 : 0.6);
    next->setUserInteractionEnabled(active);
}

void KQRecoderViewController::getCurrentVideo(const Models& list) {
    index = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i] || !relatedSameId(list[i]->videoID(), ID)) continue;
        if (collectView) collectView->setHidden(false);
        index = static_cast<long>(i);
        buttonID = ID = list[i]->videoID();
        videoTableView()->ButtonID(buttonID);
        isFavorite_old = relatedIsNumberOne(list[i]->isFavorite());
        checkVideoIsFavoriteWithOldIsFavorite(isFavorite_old);
        break;
    }
    auto last = lastEntryId();
    bool isLast = last && !buttonID.is_null() && platform::jsonText(buttonID) == *last;
    if (isLast) isLastVideoBegin = true;
    setNextButtonActive(!isLast);
}

void KQRecoderViewController::dealWithNextButton() {
    auto last = lastEntryId();
    if (last && !buttonID.is_null() && platform::jsonText(buttonID) == *last) isLastVideoBegin = true;
    else setNextButtonActive(true);
}

void KQRecoderViewController::showOrHiddenNextButton() {
    auto next = view()->viewWithTag(kNextButtonTag);
    if (!next) return;
    bool several = dataArray->size() > 1;
    next->setHidden(!several);
    if (auto related = view()->viewWithTag(kRelatedButtonTag)) related->setHidden(!several);
}

void KQRecoderViewController::setTitleLabel(const std::shared_ptr<Model>& entry) {
    if (!name) return;
    if (!entry) {
        name->setText(recoderTitle);
        return;
    }
    name->setText(entry->stadiumName().empty() ? entry->title() : entry->stadiumName() + " " + entry->title());
}

void KQRecoderViewController::makeEntryCurrent(const std::shared_ptr<Model>& entry) {
    url = entry->path();
    // Both addresses are read afresh, so a video without one of them never
    // plays the previous video's stream.
    standardQuietyUrl.reset();
    highQuietyUrl.reset();
    readDefinitionAddresses(entry->videoPaths(), standardQuietyUrl, highQuietyUrl);
    if (lastChooseHDDefintion && !lastChooseHDDefintion->empty())
        setDefinitionWithLastChoosenDefinition(*lastChooseHDDefintion);
    setTitleLabel(entry);
}

void KQRecoderViewController::makeNextStadium() {
    if (relatedNotReachable()) return;
    if (isLastVideoBegin) {
        isLastVideoBegin = false;
        index = -1;
    }
    index += 1;
    bool inList = index >= 0 && index < static_cast<long>(dataArray->size()) &&
                  (*dataArray)[static_cast<size_t>(index)];
    if (inList) {
        auto entry = (*dataArray)[static_cast<size_t>(index)];
        makeEntryCurrent(entry);
        buttonID = ID = entry->videoID();
        timeLength = entry->timeLength();
        isFavorite_old = relatedIsNumberOne(entry->isFavorite());
        updateVideoInfo(entry);
        checkVideoIsFavoriteWithOldIsFavorite(isFavorite_old);
    }
    videoTableView()->ButtonID(buttonID);
    videoTableView()->reloadData();
    playVideoWithChangingPlayBtnImg();
    if (inList) {
        setNextButtonActive(false);
        cancelRefresh();
        lastMediaPlayTime = 0;
        reloadMoviePlayer(url);
        restartHideTimer();
    }
}

void KQRecoderViewController::videoTableViewDidSelectModel(const std::shared_ptr<Model>& entry, int) {
    if (!entry) return;
    if (relatedNotReachable()) {
        VNAlertView::showAlertWithTitle("提示", "未连接到互联网，请检查网络配置", mediaControl);
        return;
    }
    isLastVideoBegin = false;
    if (auto next = view()->viewWithTag(kNextButtonTag)) next->setAlpha(1.0);
    if (collectView) collectView->setHidden(false);
    ID = entry->videoID();
    auto it = std::find(dataArray->begin(), dataArray->end(), entry);
    if (it != dataArray->end()) {
        index = static_cast<long>(it - dataArray->begin());
        buttonID = entry->videoID();
    }
    if (playButton) playButton->setImage(platform::Image::named("暂停播放 .png"));
    isFavorite_old = relatedIsNumberOne(entry->isFavorite());
    checkVideoIsFavoriteWithOldIsFavorite(isFavorite_old);
    videoTableView()->ButtonID(buttonID);
    videoTableView()->reloadData();
    model = entry;
    timeLength = entry->timeLength();
    makeEntryCurrent(entry);
    recoderTitle = entry->title();
    for (auto& v : {topViewBG, bottomViewBG, volumeBgView})
        if (v) v->setHidden(false);
    lastMediaPlayTime = 0;
    isPlaying = true;
    updateVideoInfo(entry);
    reloadMoviePlayer(url);
    restartHideTimer();
}

void KQRecoderViewController::draggingView(KQRecoderTableView*) { stopHideTimer(); }

void KQRecoderViewController::showSelectList() {
    if (bgDefinationView) bgDefinationView->removeFromSuperview();
    stopHideTimer();
    Rect f = view()->frame();
    double L = KQUtility::isSystemBiggerThenEight() ? f.width() : f.height();
    auto list = videoTableView();
    if (isVideoTableHide) {
        if (!dataArray->empty()) {
            for (auto& v : {topViewBG, bottomViewBG, volumeBgView})
                if (v) v->setHidden(true);
            isVideoTableHide = false;
            double w = L * 280 / 667;
            Rect target{viewWidth() - w, 0, w, viewHeight()};
            platform::View::animate(0.3, [list, target] { list->setFrame(target); });
            list->reloadData();
        }
    } else {
        isVideoTableHide = true;
        Rect target{viewWidth(), 0, 0, viewHeight()};
        platform::View::animate(0.3, [list, target] { list->setFrame(target); });
    }
    restartHideTimer();
    scrollCurrentVideo();
}

void KQRecoderViewController::scrollCurrentVideo() {
    auto list = videoTableView();
    int rows = list->numberOfRowsInSection(0);
    // A current row past the end of the list is not scrolled to.
    if (rows > 0 && index >= 0 && index < rows)
        list->scrollToRowAtIndexPath(platform::IndexPath(0, static_cast<int>(index)),
                                     platform::TableViewScrollPosition::Middle, true);
}

// The replay player's related list at work: filled once by the origin's
// request (or from what the opener handed over), the playing video found and
// marked, the list view opened from the right edge, a tapped row played, and
// the next video at the end of each video or on the next button. The list
// itself is KQReplayRelatedList.

#include <algorithm>

#include "api/models/KQGameClipsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Control.h"
#include "replay/KQRecoderViewController.h"
#include "replay/KQRelatedVideoSource.h"
#include "widgets/VNAlertView.h"

using platform::Json;
using platform::Rect;

namespace {

bool relatedNotReachable() { return platform::Reachability::localWiFi().currentStatus() == 0; }

bool relatedIsNumberOne(const Json& value) { return value.is_number() && value.get<double>() == 1; }

}  // namespace

const std::shared_ptr<KQRecoderTableView>& KQRecoderViewController::videoTableView() {
    return related_.tableView(std::weak_ptr<NSVideoTableViewDelegate>(self()));
}

void KQRecoderViewController::fillRelatedList() {
    if (collectRecoderFlag == 1) {
        if (videoModel_) {
            related_.add(videoModel_);
            isLastVideoBegin_ = true;
        }
    } else if (isVideoBillboard_) {
        if (related_.takeChartEntries(videoModel_)) {
            getCurrentVideo(related_.entries());
            videoTableView()->reloadData();
        }
    } else if (!fromSearch) {
        requestRecoder();
    }
}

KQRelatedVideoSource KQRecoderViewController::relatedSource() const {
    KQRelatedVideoSource source;
    source.kind = KQRelatedVideoSource::kindOf(origin_, isCompetitionRecoder_, isTeamVideo_, isLeague_, isPlayBack_);
    source.gameId = gameID_;
    source.teamId = teamId_;
    source.leagueId = leagueId_.value_or("");
    source.stadiumId = stadiumId_.value_or("");
    source.clientId = clientId_;
    if (KQUtility::isLogined()) source.userId = KQUtility::userId();
    return source;
}

void KQRecoderViewController::requestRecoder() {
    auto source = relatedSource();
    if (source.kind == KQRelatedVideoSource::Kind::Game && gameID_.empty()) {
        // A clip without its game: the list is the clip alone.
        if (auto record = copyGameClipsModel2Model(clipModel_)) {
            related_.replace({record});
            getCurrentVideo(related_.entries());
            videoTableView()->reloadData();
        }
        return;
    }
    if (source.kind == KQRelatedVideoSource::Kind::League && !leagueId_) leagueId_ = std::string();
    // An answer for a player that is gone does nothing.
    auto weak = weakSelf();
    related_.request(
        source,
        [weak](Models& list) {
            if (auto s = weak.lock()) s->takeRelatedList(list);
        },
        [weak] {
            if (auto s = weak.lock()) s->showOrHiddenNextButton();
        });
}

void KQRecoderViewController::takeRelatedList(Models& list) {
    related_.replace(list, videoModel_);
    getCurrentVideo(related_.entries());
    videoTableView()->reloadData();
    showOrHiddenNextButton();
}

void KQRecoderViewController::getCurrentVideo(const Models& list) {
    videoTableView();
    if (auto entry = related_.markVideo(list, ID_)) {
        ID_ = entry->videoID();
        isFavorite_old_ = relatedIsNumberOne(entry->isFavorite());
        checkVideoIsFavoriteWithOldIsFavorite(isFavorite_old_);
    }
    bool isLast = related_.markedIsLast();
    if (isLast) isLastVideoBegin_ = true;
    controls_.setNextAvailable(!isLast);
}

void KQRecoderViewController::dealWithNextButton() {
    if (related_.markedIsLast()) isLastVideoBegin_ = true;
    else controls_.setNextAvailable(true);
}

void KQRecoderViewController::showOrHiddenNextButton() { controls_.setRelatedOffered(related_.entries().size() > 1); }

void KQRecoderViewController::makeEntryCurrent(const std::shared_ptr<Model>& entry) {
    url_ = entry->path();
    // Both addresses are read afresh, so a video without one of them never
    // plays the previous video's stream.
    standardQuietyUrl_.reset();
    highQuietyUrl_.reset();
    KQReplayDefinitionChoice::readAddresses(entry->videoPaths(), standardQuietyUrl_, highQuietyUrl_);
    if (lastChooseHDDefintion_ && !lastChooseHDDefintion_->empty())
        setDefinitionWithLastChoosenDefinition(*lastChooseHDDefintion_);
    controls_.showTitle(entry, recoderTitle_);
}

void KQRecoderViewController::makeNextStadium() {
    if (relatedNotReachable()) return;
    download_.forgetShown();
    const bool fromStart = isLastVideoBegin_;
    isLastVideoBegin_ = false;
    auto entry = related_.advance(fromStart);
    bool inList = entry != nullptr;
    if (inList) {
        makeEntryCurrent(entry);
        ID_ = entry->videoID();
        timeLength_ = entry->timeLength();
        isFavorite_old_ = relatedIsNumberOne(entry->isFavorite());
        updateVideoInfo(entry);
        checkVideoIsFavoriteWithOldIsFavorite(isFavorite_old_);
    }
    videoTableView();
    related_.showPlayingMark();
    playVideoWithChangingPlayBtnImg();
    if (inList) {
        controls_.showNextStarting();
        lastMediaPlayTime_ = 0;
        reloadMoviePlayer(url_);
        controls_.machine().restart();
    }
}

void KQRecoderViewController::videoTableViewDidSelectModel(const std::shared_ptr<Model>& entry, int) {
    if (!entry) return;
    if (relatedNotReachable()) {
        VNAlertView::showAlertWithTitle("提示", "未连接到互联网，请检查网络配置", controls_.mediaControl());
        return;
    }
    isLastVideoBegin_ = false;
    download_.forgetShown();
    controls_.showChosenVideo();
    ID_ = entry->videoID();
    related_.markPlaying(entry);
    isFavorite_old_ = relatedIsNumberOne(entry->isFavorite());
    checkVideoIsFavoriteWithOldIsFavorite(isFavorite_old_);
    related_.showPlayingMark();
    model_ = entry;
    timeLength_ = entry->timeLength();
    makeEntryCurrent(entry);
    recoderTitle_ = entry->title();
    lastMediaPlayTime_ = 0;
    isPlaying_ = true;
    updateVideoInfo(entry);
    reloadMoviePlayer(url_);
    controls_.machine().restart();
}

// Dragging the list stops the controls' time; nothing starts it again until
// the next tap or step that does.
void KQRecoderViewController::draggingView(KQRecoderTableView*) { controls_.machine().stop(); }

void KQRecoderViewController::showSelectList() {
    controls_.closeDefinitionList();
    Rect f = view()->frame();
    double L = KQUtility::isSystemBiggerThenEight() ? f.width() : f.height();
    double w = L * 280 / 667;
    videoTableView();
    // The list over the bars hides them.
    if (related_.toggle(Rect{viewWidth() - w, 0, w, viewHeight()}, Rect{viewWidth(), 0, 0, viewHeight()}))
        controls_.machine().cover(true);
    controls_.machine().restart();
    scrollCurrentVideo();
}

void KQRecoderViewController::scrollCurrentVideo() {
    auto list = videoTableView();
    int rows = list->numberOfRowsInSection(0);
    // A current row past the end of the list is not scrolled to.
    const long row = related_.index();
    if (rows > 0 && row >= 0 && row < rows)
        list->scrollToRowAtIndexPath(platform::IndexPath(0, static_cast<int>(row)),
                                     platform::TableViewScrollPosition::Middle, true);
}

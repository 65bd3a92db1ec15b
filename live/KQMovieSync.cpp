// The live player's synchronisation with the picture: the due test the
// poller asks (KQLiveTimeBase), the feed of events into the table of future
// events and their 1 s refresh (KQLivePolling), the game clock, and the
// score strips and event overlays (KQLiveOverlays) of a due event.

#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "live/KQLiveControls.h"
#include "live/KQLiveOverlays.h"
#include "live/KQLivePolling.h"
#include "live/KQLiveTimeBase.h"
#include "live/KQMovieViewController.h"
#include "live/KQPasterView.h"
#include "platform/core/Clock.h"
#include "platform/ui/Label.h"

using namespace platform;

// ---- Time base -------------------------------------------------------------------------

double KQMovieViewController::convertDateIntoNumber(const std::string& text) {
    return KQLiveTimeBase::dateSecond(text);
}

// The picture's "HHMMSSmmm" as today's second (the milliseconds dropped).
double KQMovieViewController::convertVideoAbsoluteTimeIntoNumber(const std::optional<std::string>& text) {
    if (!text || text->size() <= 6) return 0;
    const std::string today = KQUtility::stringFromDate(wallNow(), "yyyy-MM-dd").value_or("");
    const std::string& t = *text;
    return convertDateIntoNumber(today + " " + t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2));
}

double KQMovieViewController::displaySecond(const std::optional<std::string>& pictureTime, double now) {
    if (pictureTime && *pictureTime == "0") return now - static_cast<double>(KQLiveTimeBase::exceptionDelay());
    return convertVideoAbsoluteTimeIntoNumber(pictureTime) - static_cast<double>(KQLiveTimeBase::normalDelay());
}

// Strictly before the threshold: an event at the threshold second is not yet due.
bool KQMovieViewController::eventIsDue(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                       const std::optional<std::string>& pictureTime, double now) {
    if (!event) return false;
    const double E = convertDateIntoNumber(event->eventAbsoluteTime());
    if (!pictureTime) return true;
    if (*pictureTime == "0") return E < now - static_cast<double>(KQLiveTimeBase::exceptionDelay());
    return E < convertVideoAbsoluteTimeIntoNumber(pictureTime) - 1;
}

bool KQMovieViewController::doesEventShouldDisplay(const std::shared_ptr<KQGameEventDescripsModel>& event,
                                                   const std::shared_ptr<ViewController>& mediaPlayer) {
    if (!event) return false;
    auto player = std::dynamic_pointer_cast<KQMovieViewController>(mediaPlayer);
    if (!player) return true;
    return eventIsDue(event, player->currentMediaAbsoluteTime(), wallNow());
}

std::optional<std::string> KQMovieViewController::currentMediaAbsoluteTime() {
    if (!recoderEngine_) return std::nullopt;
    return recoderEngine_->currentMediaAbsoluteTime();
}

// ---- The event feed ----------------------------------------------------------------------

void KQMovieViewController::appEventDescripsAvaiableIncreaseArray(const Events&, const Events& future,
                                                                  const Events& total) {
    if (model_ && model_->gameModel() == "1") return;
    auto& feed = *polling_;
    if (!total.empty() && total.front()) {
        const Event& first = total.front();
        feed.avaiableEventArrayfirstModel = first;
        if (!feed.lastAvaiableEventDescripsModel) {
            feed.lastAvaiableEventDescripsModel = first;
            if (first->eventId() == "100") {
                first->setCompetitionNode("全场结束");
                feed.currentGameStatus = "100";
            }
            showBottomPaster(first);
            if (KQUtility::isShowPasterEventView(first->eventId())) addPasterEventView(first);
        }
    }
    feed.keepFuture(future);
}

void KQMovieViewController::updateInterface() {
    for (const Event& event : polling_->takeDue(displaySecond(currentMediaAbsoluteTime(), wallNow()))) {
        polling_->lastAvaiableEventDescripsModel = event;
        addPaster(event);
    }
    overlays().bringTeamCardToFront();
}

void KQMovieViewController::invalidateRefreshTimer() { polling_->stopRefresh(); }

std::string KQMovieViewController::gameStatus() const { return polling_->currentGameStatus; }

// ---- The game clock ----------------------------------------------------------------------

void KQMovieViewController::refreshNodeDuration(const Events& total) {
    if (total.empty() || !total.front()) return;
    polling_->followClock(total);
    const Event& first = total.front();
    const bool pause = first->eventId() == "24" || first->eventId() == "26" || first->eventId() == "81" ||
                       first->eventId() == "83";
    overlays().setClock(first, durationForOneGameNode(first, pause));
}

std::string KQMovieViewController::durationForOneGameNode(const Event& event, bool shouldPause) {
    if (!event || event->eventId() == "100") return polling_->clockText(event, shouldPause, false, 0);
    // The seconds the displayed picture is past the event.
    const double elapsed = displaySecond(currentMediaAbsoluteTime(), wallNow()) -
                           convertDateIntoNumber(event->eventAbsoluteTime());
    return polling_->clockText(event, shouldPause, model_ && model_->sportType() == "basketball", elapsed);
}

// ---- Score strips ---------------------------------------------------------------------------

bool KQMovieViewController::needTips() const { return model_ && model_->useCloudPatch() == "0"; }

void KQMovieViewController::showLiveScorePanel(const Event& event) {
    if (!needTips() || !event) return;
    overlays().showScore(event);
    zIndexscoreViewLayer();
}

void KQMovieViewController::zIndexscoreViewLayer() {
    overlays().layoutStrips(polling_->lastAvaiableEventDescripsModel);
}

void KQMovieViewController::bringScorePanelToFront() { overlays().bringStripsToFront(); }

void KQMovieViewController::hiddenLiveScorePanel() { overlays().hideStrips(); }

void KQMovieViewController::hiddenBasketballScorePanel() { overlays().hideBasketballStrip(); }

void KQMovieViewController::setupLiveIconImageView() {
    if (needTips()) overlays().placeLiveIcon();
}

void KQMovieViewController::ShowTipsView() {
    showLiveScorePanel(polling_->lastAvaiableEventDescripsModel);
    setupLiveIconImageView();
    addBattleButton();
}

// ---- Overlays of a due event ---------------------------------------------------------------

void KQMovieViewController::addPaster(const Event& event) {
    if (!event) return;
    if (event->eventId() == "100") {
        event->setCompetitionNode("全场结束");
        polling_->currentGameStatus = "100";
    }
    showLiveScorePanel(event);
    showBottomPaster(event);
    if (KQUtility::isShowPasterEventView(event->eventId())) addPasterEventView(event);
}

void KQMovieViewController::showBottomPaster(const Event& event) {
    if (!needTips() || !event) return;
    overlays().showCaption(event);
}

// A team event: its card in half screen; where no card shows (full
// screen), the head-to-head board of the sport.
void KQMovieViewController::addPasterEventView(const Event& event) {
    if (!event) return;
    if (overlays().showTeamCard(event, std::weak_ptr<KQPasterViewDelegate>(self()))) return;
    if (model_ && model_->sportType() == "basketball") {
        getbasketballStatictics(event);
    } else {
        getfootballStatictics(event);
    }
}

void KQMovieViewController::removePasterView() { overlays().forgetTeamCard(); }

// The game page's header scores are the service's latest; the strips show
// the score of the picture on screen, which may be behind them, so no view of
// the player takes them.
void KQMovieViewController::updateSocreWithTeamAScore(const std::string&, const std::string&) {}

void KQMovieViewController::liveStreamingEventDescripsEnd() {
    polling_->currentGameStatus = "-10000";
    controls().streamEnded();
    hiddenLiveScorePanel();
}

/*
 * Keeps a live game's events up to date through a chain of one-shot timers and HTTP polls. When
 * the timer fires, the poll first moves waiting events that have become due, then requests the
 * ones after its cursor; the answer or failure calls the owner's handlers and arms the next timer.
 * Events move one way, from the future list to the total, and the increase list holds what the
 * current poll added. isRunning_ keeps the chain going.
 */
#include "game_events/KQGetAppGameEventDescripsEngine.h"

#include "api/KQApiError.h"
#include "api/KQHttpHelper.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQGameEventListModel.h"
#include "platform/core/RunLoop.h"
#include "shell/KQShellScreens.h"
#include "shell/KQShellTexts.h"

using platform::Json;

std::shared_ptr<KQGetAppGameEventDescripsEngine> KQGetAppGameEventDescripsEngine::initWithCompetitionModel(
    std::shared_ptr<KQCompetitionModel> competitionModel, EventsHandler appEventDescripsHandler) {
    // The constructor is private, so make_shared cannot reach it. Shared ownership is still
    // required, since polling uses weak_from_this and shared_from_this.
    std::shared_ptr<KQGetAppGameEventDescripsEngine> engine(new KQGetAppGameEventDescripsEngine());
    engine->competitionModel_ = std::move(competitionModel);
    engine->eventDescripsHandler_ = std::move(appEventDescripsHandler);
    return engine;
}

KQGetAppGameEventDescripsEngine::~KQGetAppGameEventDescripsEngine() {
    if (pollTimer_) pollTimer_->invalidate();
}

// Does nothing while running, without a game, or in a state other than these four codes. The state
// is tested here alone; later polls go on whatever the answers report, until
// endAppEventDescripsRefresh.
void KQGetAppGameEventDescripsEngine::startAppEventDescripsRefresh() {
    if (isRunning_ || !competitionModel_) return;
    const std::string& state = competitionModel_->gameMixStatus();
    if (state != "11" && state != "12" && state != "13" && state != "14") return;
    const std::string& sport = competitionModel_->sportType();
    // Set before scheduleNextPoll, which reads it as the delay; the first request goes out one
    // full interval after the start.
    appEventDescripsRefreshInterval_ = (sport == "basketball" || sport == "football") ? 3.0 : 10.0;
    scheduleNextPoll();
    isRunning_ = true;
}

// A request already sent is not cancelled: its answer still reaches the handlers but arms no
// further timer.
void KQGetAppGameEventDescripsEngine::endAppEventDescripsRefresh() {
    if (pollTimer_) pollTimer_->invalidate();
    pollTimer_.reset();
    isRunning_ = false;
}

// The timer does not repeat, so a slow answer delays the next poll instead of letting requests
// pile up. It holds the engine weakly and does not keep a dropped one alive.
void KQGetAppGameEventDescripsEngine::scheduleNextPoll() {
    if (pollTimer_) pollTimer_->invalidate();
    std::weak_ptr<KQGetAppGameEventDescripsEngine> weak = weak_from_this();
    pollTimer_ = platform::Timer::scheduled(appEventDescripsRefreshInterval_, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) {
            self->pollTimer_.reset();
            self->doAppEventDescripsHttp();
        }
    });
}

bool KQGetAppGameEventDescripsEngine::isDue(const std::shared_ptr<KQGameEventDescripsModel>& event) const {
    // The live player decides, also when none is attached (it then counts
    // every event as due); with no live player installed every event is.
    auto& test = KQShellScreens::eventShouldDisplay();
    return !test || test(event, movieView_);
}

void KQGetAppGameEventDescripsEngine::doAppEventDescripsHttp() {
    avaiableIncreaseArray_.clear();
    // Shared with both callbacks, so events moved by the catch-up are reported even when the
    // answer is empty or the request fails.
    auto changed = std::make_shared<bool>(false);

    // Catching up: future events the picture has reached, oldest first, each
    // put at the front so the moved ones stay newest first.
    if (!futureEventArray_.empty()) {
        // A copy, because std::erase alters futureEventArray_ inside the loop.
        const Events snapshot = futureEventArray_;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            const auto& event = *it;
            if (!isDue(event)) continue;
            *changed = true;
            avaiableTotalEventArray.insert(avaiableTotalEventArray.begin(), event);
            avaiableIncreaseArray_.insert(avaiableIncreaseArray_.begin(), event);
            std::erase(futureEventArray_, event);
        }
    }

    if (appEventDescripsHttp_) appEventDescripsHttp_->cancelHttp(kqop::getAppGameEventDescrips);

    Json params = Json::object();
    params["gameId"] = competitionModel_ ? competitionModel_->gameId() : std::string();
    params["pageSize"] = "100";
    params["pageIndex"] = "1";
    // -1 leaves the cursor out; the starting value 0 is sent as "0".
    if (appEventDescripsAutoId != -1) params["autoId"] = std::to_string(appEventDescripsAutoId);
    params["orderBy"] = KQShellTexts::localized("KQ_SortBy_Desc");

    appEventDescripsHttp_ = std::make_shared<KQHttpHelper>();
    std::weak_ptr<KQGetAppGameEventDescripsEngine> weak = weak_from_this();
    std::shared_ptr<KQGetAppGameEventDescripsEngine> strong = shared_from_this();
    appEventDescripsHttp_->send(
        kqop::getAppGameEventDescrips, params,
        [weak, strong, changed](std::shared_ptr<KQGameEventListModel>& answer) mutable {
            auto keep = std::move(strong);  // held until the answer has run
            if (auto self = weak.lock()) self->handleAnswer(*answer, changed);
        },
        [weak, changed](const KQApiError& error) {
            // A request superseded by a newer poll is not a failure.
            if (error.cancelled()) return;
            if (auto self = weak.lock()) self->handleFailure(changed);
        });
}

void KQGetAppGameEventDescripsEngine::handleAnswer(const KQGameEventListModel& answer,
                                                   const std::shared_ptr<bool>& changed) {
    // An answer without data holds no events and no state: like a failed
    // poll, it is asked again from the same cursor, so one bad answer never
    // stops a live game.
    const std::string& state = answer.gameMixStatus();
    const Events& list = answer.eventDescrips();
    if (!list.empty()) {
        *changed = true;
        Events notYet;
        // The answer is newest first, so the walk starts at the oldest and the cursor takes the id
        // at index 0. With ids 9, 8, 7 and just 7 due, 7 goes to the front of the total, notYet
        // becomes 9, 8, and these go ahead of the older future events.
        for (size_t i = list.size(); i-- > 0;) {
            const auto& event = list[i];
            if (i == 0) appEventDescripsAutoId = event->autoId();
            if (isDue(event)) {
                avaiableTotalEventArray.insert(avaiableTotalEventArray.begin(), event);
                avaiableIncreaseArray_.insert(avaiableIncreaseArray_.begin(), event);
            } else {
                notYet.insert(notYet.begin(), event);
            }
        }
        futureEventArray_.insert(futureEventArray_.begin(), notYet.begin(), notYet.end());
    }

    if (*changed && eventDescripsHandler_)
        eventDescripsHandler_(avaiableTotalEventArray, avaiableIncreaseArray_, futureEventArray_);
    if (nodeDurationHandler_) nodeDurationHandler_(avaiableTotalEventArray, state);
    // Tested after the handlers, so an owner that ends the refresh from inside one stops the
    // chain.
    if (isRunning_) scheduleNextPoll();
}

// Reports an empty state and leaves the cursor alone, so the next poll asks for the same events.
void KQGetAppGameEventDescripsEngine::handleFailure(const std::shared_ptr<bool>& changed) {
    if (*changed && eventDescripsHandler_)
        eventDescripsHandler_(avaiableTotalEventArray, avaiableIncreaseArray_, futureEventArray_);
    if (nodeDurationHandler_) nodeDurationHandler_(avaiableTotalEventArray, std::string());
    if (isRunning_) scheduleNextPoll();
}

// The head-to-head boards' statistics.

#include "live/KQHeadToHeadFetch.h"

#include <string>

#include "api/KQHttpHelper.h"
#include "api/models/KQBasketballBoxScoreModel.h"
#include "api/models/KQBasketballStatisticsModel.h"
#include "api/models/KQFootballBoxScoreModel.h"
#include "api/models/KQFootballStaticsModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/Model.h"

using platform::Json;

namespace {

// A null game is sent as an empty gameId, but the event is read without a check and must not be
// null.
Json statisticsParams(const std::shared_ptr<Model>& model, const std::shared_ptr<KQGameEventDescripsModel>& event) {
    return {{"gameId", model ? model->ID() : std::string()}, {"gameEventSequenceNo", std::to_string(event->autoId())}};
}

}  // namespace

void KQHeadToHeadFetch::football(KQHttpHelper& helper, const std::shared_ptr<Model>& game,
                                 const std::shared_ptr<KQGameEventDescripsModel>& event, FootballDone done) {
    // The callback holds its own copy of done, so the caller's function object need not outlive
    // this call. A failed request does not call done, so a caller must not wait for it to end a
    // loading state.
    helper.send(
        kqop::getFootBallStatistics, statisticsParams(game, event),
        [done](std::shared_ptr<KQFootballBoxScoreModel>& answer) {
            // Without data, without the squads or with a squad given as null,
            // the boards show nothing; a squad merely left out is an empty side.
            if (!answer || !answer->hasBothSquads()) {
                // Still calls done, with three empty lists, so boards filled earlier are cleared.
                done({}, {}, {});
                return;
            }
            done(answer->teamAPlayers(), answer->teamBPlayers(), answer->footBallEventsStatistics());
        },
        [](const KQApiError&) {});
}

void KQHeadToHeadFetch::basketball(KQHttpHelper& helper, const std::shared_ptr<Model>& game,
                                   const std::shared_ptr<KQGameEventDescripsModel>& event, BasketballDone done) {
    helper.send(
        kqop::getBasketballStatistics, statisticsParams(game, event),
        [done](std::shared_ptr<KQBasketballBoxScoreModel>& answer) {
            // Unlike the football fetch, data without members leaves done uncalled, and the caller
            // keeps what it had.
            if (answer->hasMembers()) done(answer->statisticsList());
        },
        [](const KQApiError&) {});
}

// The head-to-head boards' statistics.

#include "live/KQHeadToHeadFetch.h"

#include <string>

#include "api/KQHttpHelper.h"
#include "api/models/KQBasketballStatisticsModel.h"
#include "api/models/KQFootballStaticsModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQPlayerModel.h"
#include "api/models/Model.h"

using platform::Json;

namespace {

template <typename T>
std::vector<std::shared_ptr<T>> boardListOf(const Json* array) {
    std::vector<std::shared_ptr<T>> out;
    if (!array || !array->is_array()) return out;
    for (const Json& element : *array) out.push_back(T::initWithDictionary(element));
    return out;
}

Json statisticsParams(const std::shared_ptr<Model>& model, const std::shared_ptr<KQGameEventDescripsModel>& event) {
    return {{"gameId", model ? model->ID() : std::string()}, {"gameEventSequenceNo", std::to_string(event->autoId())}};
}

}  // namespace

void KQHeadToHeadFetch::football(KQHttpHelper& helper, const std::shared_ptr<Model>& game,
                                 const std::shared_ptr<KQGameEventDescripsModel>& event, FootballDone done) {
    helper.send(
        kqop::getFootBallStatistics, statisticsParams(game, event),
        [done](int, Json& answer) {
            if (platform::jsonText(answer, "code") != "0") return;
            Players teamA, teamB;
            std::vector<std::shared_ptr<KQFootballStaticsModel>> statistics;
            const Json* data = platform::jsonFind(answer, "data");
            const Json* players = data ? platform::jsonFind(*data, "teamPlayer") : nullptr;
            if (players) {
                const Json* a = platform::jsonFind(*players, "teamAPlayers");
                const Json* b = platform::jsonFind(*players, "teamBPlayers");
                if (a && !a->is_null() && b && !b->is_null()) {
                    teamA = boardListOf<KQPlayerModel>(a);
                    teamB = boardListOf<KQPlayerModel>(b);
                    statistics = boardListOf<KQFootballStaticsModel>(
                        platform::jsonFind(*data, "footBallEventsStatistics"));
                }
            }
            done(teamA, teamB, statistics);
        },
        [](int, const platform::URLError&) {});
}

void KQHeadToHeadFetch::basketball(KQHttpHelper& helper, const std::shared_ptr<Model>& game,
                                   const std::shared_ptr<KQGameEventDescripsModel>& event, BasketballDone done) {
    helper.send(
        kqop::getBasketballStatistics, statisticsParams(game, event),
        [done](int, Json& answer) {
            if (platform::jsonText(answer, "code") != "0") return;
            const Json* data = platform::jsonFind(answer, "data");
            if (!data || !data->is_object() || data->empty()) return;
            done(boardListOf<KQBasketballStatisticsModel>(platform::jsonFind(*data, "statisticsList")));
        },
        [](int, const platform::URLError&) {});
}

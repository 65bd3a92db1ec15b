#pragma once
// The statistics the live player's head-to-head boards show, fetched for one
// game event: the football squads with their statistics, the basketball
// statistics list. An answer that is not a success gives none.

#include <functional>
#include <memory>
#include <vector>

class KQBasketballStatisticsModel;
class KQFootballStaticsModel;
class KQGameEventDescripsModel;
class KQHttpHelper;
class KQPlayerModel;
class Model;

namespace KQHeadToHeadFetch {
using Players = std::vector<std::shared_ptr<KQPlayerModel>>;
using FootballDone = std::function<void(const Players& teamA, const Players& teamB,
                                        const std::vector<std::shared_ptr<KQFootballStaticsModel>>& statistics)>;
using BasketballDone = std::function<void(const std::vector<std::shared_ptr<KQBasketballStatisticsModel>>& list)>;

// Both squads and the statistics (all empty unless the answer holds both
// squads).
void football(KQHttpHelper& helper, const std::shared_ptr<Model>& game,
              const std::shared_ptr<KQGameEventDescripsModel>& event, FootballDone done);
// The statistics list, when the answer's data is an object with something in it.
void basketball(KQHttpHelper& helper, const std::shared_ptr<Model>& game,
                const std::shared_ptr<KQGameEventDescripsModel>& event, BasketballDone done);
}  // namespace KQHeadToHeadFetch

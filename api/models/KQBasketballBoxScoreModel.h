#pragma once
// The box score of a basketball game: the points of each period, the
// columns of the players' table the service shows, and every player's row.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQBasketballStatisticsModel.h"
#include "api/models/KQGameNodeScoresModel.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQRulesModel.h"

class KQBasketballBoxScoreModel {
public:
    KQBasketballBoxScoreModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQBasketballBoxScoreModel> initWithDictionary(const platform::Json& dict);

    // Whether the object had any member at all.
    KQ_FIELD(bool, hasMembers, setHasMembers)
    // The lists below hold every item in its order, an item that is not an
    // object as an empty record.
    KQ_FIELD(std::vector<std::shared_ptr<KQGameNodeScoresModel>>, nodesScore, setNodesScore)
    KQ_FIELD(std::vector<std::shared_ptr<KQRulesModel>>, basketballShowColumnList, setBasketballShowColumnList)
    // The players' rows: a column of the table reads its statistic by the
    // column's key (KQBasketballStatisticsModel::statistic).
    KQ_FIELD(std::vector<std::shared_ptr<KQBasketballStatisticsModel>>, statisticsList, setStatisticsList)
};

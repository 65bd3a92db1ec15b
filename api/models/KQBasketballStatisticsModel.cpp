#include "api/models/KQBasketballStatisticsModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQBasketballStatisticsModel> KQBasketballStatisticsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQBasketballStatisticsModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQBasketballStatisticsModel> table = {
        {"assist", read::text<&KQBasketballStatisticsModel::assist_>},
        {"backboard", read::text<&KQBasketballStatisticsModel::backboard_>},
        {"beFoul", read::text<&KQBasketballStatisticsModel::beFoul_>},
        {"blocking", read::text<&KQBasketballStatisticsModel::blocking_>},
        {"efficiency", read::text<&KQBasketballStatisticsModel::efficiency_>},
        {"fieldGoalPercentage", read::text<&KQBasketballStatisticsModel::fieldGoalPercentage_>},
        {"foul", read::text<&KQBasketballStatisticsModel::foul_>},
        {"freeThrow", read::text<&KQBasketballStatisticsModel::freeThrow_>},
        {"freeThrowPercentage", read::text<&KQBasketballStatisticsModel::freeThrowPercentage_>},
        {"isFirst", read::text<&KQBasketballStatisticsModel::isFirst_>},
        {"onePointShot", read::text<&KQBasketballStatisticsModel::onePointShot_>},
        {"playerId", read::text<&KQBasketballStatisticsModel::playerId_>},
        {"playerName", read::text<&KQBasketballStatisticsModel::playerName_>},
        {"playerNumber", read::text<&KQBasketballStatisticsModel::playerNumber_>},
        {"score", read::text<&KQBasketballStatisticsModel::score_>},
        {"steal", read::text<&KQBasketballStatisticsModel::steal_>},
        {"teamId", read::text<&KQBasketballStatisticsModel::teamId_>},
        {"teamName", read::text<&KQBasketballStatisticsModel::teamName_>},
        {"threePointShot", read::text<&KQBasketballStatisticsModel::threePointShot_>},
        {"threePointShotPercentage", read::text<&KQBasketballStatisticsModel::threePointShotPercentage_>},
        {"turnover", read::text<&KQBasketballStatisticsModel::turnover_>},
        {"twoPointShot", read::text<&KQBasketballStatisticsModel::twoPointShot_>},
    };
    table.fill(*r, dict);
    return r;
}

#include "api/models/KQGameStatisticModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQGameStatisticModel> KQGameStatisticModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameStatisticModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQGameStatisticModel> table = {
        {"assist", read::integer<&KQGameStatisticModel::assist_>},
        {"backboard", read::integer<&KQGameStatisticModel::backboard_>},
        {"beBlocking", read::integer<&KQGameStatisticModel::beBlocking_>},
        {"beFoul", read::integer<&KQGameStatisticModel::beFoul_>},
        {"blocking", read::integer<&KQGameStatisticModel::blocking_>},
        {"efficiency", read::real<&KQGameStatisticModel::efficiency_>},
        {"fieldGoalPercentage", read::real<&KQGameStatisticModel::fieldGoalPercentage_>},
        {"foul", read::integer<&KQGameStatisticModel::foul_>},
        {"freeThrow", read::text<&KQGameStatisticModel::freeThrowShot_>},
        {"freeThrowPercentage", read::real<&KQGameStatisticModel::freeThrowPercentage_>},
        {"isFirst", read::flag<&KQGameStatisticModel::isFirst_>},
        {"onePointShot", read::text<&KQGameStatisticModel::onePointShot_>},
        {"playerId", read::text<&KQGameStatisticModel::playerId_>},
        {"playerName", read::text<&KQGameStatisticModel::playerName_>},
        {"playerNumber", read::text<&KQGameStatisticModel::playerNumber_>},
        {"score", read::integer<&KQGameStatisticModel::score_>},
        {"steal", read::integer<&KQGameStatisticModel::steal_>},
        {"teamId", read::text<&KQGameStatisticModel::teamId_>},
        {"teamName", read::text<&KQGameStatisticModel::teamName_>},
        {"threePointShot", read::text<&KQGameStatisticModel::threePointShot_>},
        {"threePointShotPercentage", read::real<&KQGameStatisticModel::threePointShotPercentage_>},
        {"turnover", read::integer<&KQGameStatisticModel::turnover_>},
        {"twoPointShot", read::text<&KQGameStatisticModel::twoPointShot_>},
    };
    table.fill(*r, dict);
    return r;
}

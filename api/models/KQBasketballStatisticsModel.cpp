#include "api/models/KQBasketballStatisticsModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& basketballStatisticsKeyTable() {
    static const KeyTable table = {
        {"teamName", 0},
        {"teamId", 1},
        {"playerId", 2},
        {"playerName", 3},
        {"playerNumber", 4},
        {"isFirst", 5},
        {"onePointShot", 6},
        {"twoPointShot", 7},
        {"threePointShot", 8},
        {"freeThrow", 9},
        {"backboard", 10},
        {"assist", 11},
        {"steal", 12},
        {"turnover", 13},
        {"foul", 14},
        {"beFoul", 15},
        {"blocking", 16},
        {"score", 17},
        {"efficiency", 18},
        {"freeThrowPercentage", 19},
        {"fieldGoalPercentage", 20},
        {"threePointShotPercentage", 21},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQBasketballStatisticsModel> KQBasketballStatisticsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQBasketballStatisticsModel>();
    if (!dict.is_object()) return r;
    const auto& table = basketballStatisticsKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "teamName"
                r->teamName_ = asText(*v);
                break;
            case 1:  // "teamId"
                r->teamId_ = asText(*v);
                break;
            case 2:  // "playerId"
                r->playerId_ = asText(*v);
                break;
            case 3:  // "playerName"
                r->playerName_ = asText(*v);
                break;
            case 4:  // "playerNumber"
                r->playerNumber_ = asText(*v);
                break;
            case 5:  // "isFirst"
                r->isFirst_ = asText(*v);
                break;
            case 6:  // "onePointShot"
                r->onePointShot_ = asText(*v);
                break;
            case 7:  // "twoPointShot"
                r->twoPointShot_ = asText(*v);
                break;
            case 8:  // "threePointShot"
                r->threePointShot_ = asText(*v);
                break;
            case 9:  // "freeThrow"
                r->freeThrow_ = asText(*v);
                break;
            case 10:  // "backboard"
                r->backboard_ = asText(*v);
                break;
            case 11:  // "assist"
                r->assist_ = asText(*v);
                break;
            case 12:  // "steal"
                r->steal_ = asText(*v);
                break;
            case 13:  // "turnover"
                r->turnover_ = asText(*v);
                break;
            case 14:  // "foul"
                r->foul_ = asText(*v);
                break;
            case 15:  // "beFoul"
                r->beFoul_ = asText(*v);
                break;
            case 16:  // "blocking"
                r->blocking_ = asText(*v);
                break;
            case 17:  // "score"
                r->score_ = asText(*v);
                break;
            case 18:  // "efficiency"
                r->efficiency_ = asText(*v);
                break;
            case 19:  // "freeThrowPercentage"
                r->freeThrowPercentage_ = asText(*v);
                break;
            case 20:  // "fieldGoalPercentage"
                r->fieldGoalPercentage_ = asText(*v);
                break;
            case 21:  // "threePointShotPercentage"
                r->threePointShotPercentage_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

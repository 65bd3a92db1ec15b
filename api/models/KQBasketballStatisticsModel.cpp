#include "api/models/KQBasketballStatisticsModel.h"

using namespace kqmodel;

std::shared_ptr<KQBasketballStatisticsModel> KQBasketballStatisticsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQBasketballStatisticsModel>();
    if (const Json* v = present(dict, "teamName")) {
        r->teamName_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamId")) {
        r->teamId_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerId")) {
        r->playerId_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerName")) {
        r->playerName_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerNumber")) {
        r->playerNumber_ = asText(*v);
    }
    if (const Json* v = present(dict, "isFirst")) {
        r->isFirst_ = asText(*v);
    }
    if (const Json* v = present(dict, "onePointShot")) {
        r->onePointShot_ = asText(*v);
    }
    if (const Json* v = present(dict, "twoPointShot")) {
        r->twoPointShot_ = asText(*v);
    }
    if (const Json* v = present(dict, "threePointShot")) {
        r->threePointShot_ = asText(*v);
    }
    if (const Json* v = present(dict, "freeThrow")) {
        r->freeThrow_ = asText(*v);
    }
    if (const Json* v = present(dict, "backboard")) {
        r->backboard_ = asText(*v);
    }
    if (const Json* v = present(dict, "assist")) {
        r->assist_ = asText(*v);
    }
    if (const Json* v = present(dict, "steal")) {
        r->steal_ = asText(*v);
    }
    if (const Json* v = present(dict, "turnover")) {
        r->turnover_ = asText(*v);
    }
    if (const Json* v = present(dict, "foul")) {
        r->foul_ = asText(*v);
    }
    if (const Json* v = present(dict, "beFoul")) {
        r->beFoul_ = asText(*v);
    }
    if (const Json* v = present(dict, "blocking")) {
        r->blocking_ = asText(*v);
    }
    if (const Json* v = present(dict, "score")) {
        r->score_ = asText(*v);
    }
    if (const Json* v = present(dict, "efficiency")) {
        r->efficiency_ = asText(*v);
    }
    if (const Json* v = present(dict, "freeThrowPercentage")) {
        r->freeThrowPercentage_ = asText(*v);
    }
    if (const Json* v = present(dict, "fieldGoalPercentage")) {
        r->fieldGoalPercentage_ = asText(*v);
    }
    if (const Json* v = present(dict, "threePointShotPercentage")) {
        r->threePointShotPercentage_ = asText(*v);
    }
    return r;
}

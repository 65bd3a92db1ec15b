#include "api/models/KQGameStatisticModel.h"

using namespace kqmodel;

std::shared_ptr<KQGameStatisticModel> KQGameStatisticModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameStatisticModel>();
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
        r->isFirst_ = asFlag(*v);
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
        r->freeThrowShot_ = asText(*v);
    }
    if (const Json* v = present(dict, "backboard")) {
        r->backboard_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "assist")) {
        r->assist_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "steal")) {
        r->steal_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "turnover")) {
        r->turnover_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "foul")) {
        r->foul_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "beFoul")) {
        r->beFoul_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "blocking")) {
        r->blocking_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "beBlocking")) {
        r->beBlocking_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "score")) {
        r->score_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "efficiency")) {
        r->efficiency_ = asReal(*v);
    }
    if (const Json* v = present(dict, "freeThrowPercentage")) {
        r->freeThrowPercentage_ = asReal(*v);
    }
    if (const Json* v = present(dict, "fieldGoalPercentage")) {
        r->fieldGoalPercentage_ = asReal(*v);
    }
    if (const Json* v = present(dict, "threePointShotPercentage")) {
        r->threePointShotPercentage_ = asReal(*v);
    }
    return r;
}

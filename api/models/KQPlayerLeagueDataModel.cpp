#include "api/models/KQPlayerLeagueDataModel.h"

using namespace kqmodel;

std::shared_ptr<KQPlayerLeagueDataModel> KQPlayerLeagueDataModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPlayerLeagueDataModel>();
    if (const Json* v = present(dict, "autoOrderId")) {
        r->autoOrderId_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerLogoUrl")) {
        r->playerLogoUrl_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerName")) {
        r->playerName_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamName")) {
        r->teamName_ = asText(*v);
    }
    if (const Json* v = present(dict, "rankingValue")) {
        r->rankingValue_ = asText(*v);
    }
    if (const Json* v = present(dict, "rankingValueAvg")) {
        r->rankingValueAvg_ = asText(*v);
    }
    return r;
}

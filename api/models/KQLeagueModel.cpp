#include "api/models/KQLeagueModel.h"

using namespace kqmodel;

std::shared_ptr<KQLeagueModel> KQLeagueModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQLeagueModel>();
    if (const Json* v = present(dict, "leagueId")) {
        r->leagueId_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueName")) {
        r->leagueName_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueState")) {
        r->leagueState_ = asText(*v);
    }
    if (const Json* v = present(dict, "logoUrl")) {
        r->logoUrl_ = escapedAddress(asText(*v));
    }
    if (const Json* v = present(dict, "startDate")) {
        r->startDate_ = asText(*v);
    }
    if (const Json* v = present(dict, "endDate")) {
        r->endDate_ = asText(*v);
    }
    if (const Json* v = present(dict, "sportType")) {
        r->sportType_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamCount")) {
        r->teamCount_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueDesc")) {
        r->leagueDesc_ = asText(*v);
    }
    if (const Json* v = present(dict, "citys")) {
        r->citys_ = *v;
    }
    if (const Json* v = present(dict, "leagueScheduleGroupName")) {
        r->leagueScheduleGroupName_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueScheduleSectionName")) {
        r->leagueScheduleSectionName_ = asText(*v);
    }
    if (const Json* v = present(dict, "gamesGoingCount")) {
        r->gamesGoingCount_ = asText(*v);
    }
    if (const Json* v = present(dict, "videoIsOnShelf")) {
        r->videoIsOnShelf_ = asText(*v);
    }
    if (const Json* v = present(dict, "gameType")) {
        r->gameType_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueCompetitionRules")) {
        r->leagueCompetitionRules_ = asText(*v);
    }
    return r;
}

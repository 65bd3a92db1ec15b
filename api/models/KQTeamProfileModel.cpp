#include "api/models/KQTeamProfileModel.h"

using namespace kqmodel;

std::shared_ptr<KQTeamProfileModel> KQTeamProfileModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQTeamProfileModel>();
    if (const Json* v = present(dict, "teamId")) {
        r->teamId_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamName")) {
        r->teamName_ = asText(*v);
        // A name sent as an empty text reads as an unknown team.
        if (r->teamName_.empty()) r->teamName_ = "未知球队";
    }
    if (const Json* v = present(dict, "teamNameBrief")) {
        r->teamNameBrief_ = asText(*v);
    }
    if (const Json* v = present(dict, "logoUrl")) {
        r->logoUrl_ = asText(*v);
    }
    if (const Json* v = present(dict, "logoId")) {
        r->logoId_ = asText(*v);
    }
    if (const Json* v = present(dict, "playerCount")) {
        r->playerCount_ = asText(*v);
    }
    if (const Json* v = present(dict, "proName")) {
        r->proName_ = asText(*v);
    }
    if (const Json* v = present(dict, "cityName")) {
        r->cityName_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamColor")) {
        r->teamColor_ = asText(*v);
    }
    if (const Json* v = present(dict, "countyName")) {
        r->countyName_ = asText(*v);
    }
    if (const Json* v = present(dict, "isManager")) {
        r->isManager_ = flagUnlessZero(*v);
    }
    if (const Json* v = present(dict, "isCreator")) {
        r->isCreator_ = flagUnlessZero(*v);
    }
    if (const Json* v = present(dict, "sportType")) {
        r->sportType_ = asText(*v);
    }
    return r;
}

#include "api/models/KQGameNodeScoresModel.h"

using namespace kqmodel;

std::shared_ptr<KQGameNodeScoresModel> KQGameNodeScoresModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameNodeScoresModel>();
    if (const Json* v = present(dict, "competitionNode")) {
        r->competitionNode_ = asText(*v);
    }
    if (const Json* v = present(dict, "startTime")) {
        r->startTime_ = asReal(*v);
    }
    if (const Json* v = present(dict, "endTime")) {
        r->endTime_ = asReal(*v);
    }
    if (const Json* v = present(dict, "startAbsoluteTime")) {
        r->startAbsoluteTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "endAbsoluteTime")) {
        r->endAbsoluteTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamAScore")) {
        r->teamAScore_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "teamBScore")) {
        r->teamBScore_ = asInteger(*v);
    }
    return r;
}

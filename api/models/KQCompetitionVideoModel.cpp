#include "api/models/KQCompetitionVideoModel.h"

using namespace kqmodel;

std::shared_ptr<KQCompetitionVideoModel> KQCompetitionVideoModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCompetitionVideoModel>();
    if (const Json* v = present(dict, "videoId")) {
        r->videoId_ = asText(*v);
    }
    if (const Json* v = present(dict, "makeType")) {
        r->makeType_ = asText(*v);
    }
    if (const Json* v = present(dict, "videoPaths")) {
        r->videoPaths_ = *v;
    }
    if (const Json* v = present(dict, "title")) {
        r->title_ = asText(*v);
    }
    if (const Json* v = present(dict, "cutVideoType")) {
        r->cutVideoType_ = asText(*v);
    }
    if (const Json* v = present(dict, "manualVideoType")) {
        r->manualVideoType_ = asText(*v);
    }
    if (const Json* v = present(dict, "date")) {
        r->date_ = asText(*v);
    }
    if (const Json* v = present(dict, "viewCount")) {
        r->viewCount_ = asText(*v);
    }
    if (const Json* v = present(dict, "startTime")) {
        r->startTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "screenshot")) {
        r->screenshot_ = asText(*v);
    }
    return r;
}

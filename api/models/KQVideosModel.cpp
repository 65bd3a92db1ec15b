#include "api/models/KQVideosModel.h"

using namespace kqmodel;

std::shared_ptr<KQVideosModel> KQVideosModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQVideosModel>();
    if (const Json* v = present(dict, "clips")) {
        r->clips_ = *v;
    }
    if (const Json* v = present(dict, "courtId")) {
        r->courtId_ = asText(*v);
    }
    if (const Json* v = present(dict, "courtName")) {
        r->courtName_ = asText(*v);
    }
    if (const Json* v = present(dict, "custActionType")) {
        r->custActionType_ = asText(*v);
    }
    if (const Json* v = present(dict, "date")) {
        r->date_ = asText(*v);
    }
    if (const Json* v = present(dict, "endTime")) {
        r->endTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "hotValue")) {
        r->hotValue_ = asText(*v);
    }
    if (const Json* v = present(dict, "id")) {
        r->ID_ = asText(*v);
    }
    if (const Json* v = present(dict, "isFavourite")) {
        r->isFavourite_ = asFlag(*v);
    }
    if (const Json* v = present(dict, "path")) {
        r->path_ = asText(*v);
    }
    if (const Json* v = present(dict, "snapshot")) {
        r->snapshot_ = asText(*v);
    }
    if (const Json* v = present(dict, "startTime")) {
        r->startTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "timeLength")) {
        r->timeLength_ = asText(*v);
    }
    if (const Json* v = present(dict, "title")) {
        r->title_ = asText(*v);
    }
    if (const Json* v = present(dict, "top")) {
        r->top_ = asText(*v);
    }
    if (const Json* v = present(dict, "type")) {
        r->type_ = asText(*v);
    }
    if (const Json* v = present(dict, "videoType")) {
        r->videoType_ = asText(*v);
    }
    if (const Json* v = present(dict, "viewCount")) {
        r->viewCount_ = asText(*v);
    }
    if (const Json* v = present(dict, "videoPaths")) {
        r->videoPaths_ = *v;
    }
    if (const Json* v = present(dict, "makeType")) {
        r->makeType_ = asText(*v);
    }
    if (const Json* v = present(dict, "cutVideoType")) {
        r->cutVideoType_ = asText(*v);
    }
    if (const Json* v = present(dict, "manualVideoType")) {
        r->manualVideoType_ = asText(*v);
    }
    if (const Json* v = present(dict, "screenshot")) {
        r->screenshot_ = asText(*v);
    }
    return r;
}

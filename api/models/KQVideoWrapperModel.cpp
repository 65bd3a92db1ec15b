#include "api/models/KQVideoWrapperModel.h"

using namespace kqmodel;

std::shared_ptr<KQVideoWrapperModel> KQVideoWrapperModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQVideoWrapperModel>();
    if (const Json* v = present(dict, "gameId")) {
        r->gameId_ = asText(*v);
    }
    if (const Json* v = present(dict, "isPack")) {
        r->isPack_ = flagUnlessZero(*v);
    }
    if (const Json* v = present(dict, "videoPackCount")) {
        r->videoPackCount_ = asText(*v);
    }
    if (const Json* v = present(dict, "videoPackTitle")) {
        r->videoPackTitle_ = asText(*v);
    }
    if (const Json* v = present(dict, "video")) {
        r->video_ = recordFrom<KQGameClipsModel>(*v);
    }
    return r;
}

#include "api/models/KQBarrageModel.h"

using namespace kqmodel;

std::shared_ptr<KQBarrageModel> KQBarrageModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQBarrageModel>();
    if (const Json* v = present(dict, "ID")) {
        r->ID_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "Content")) {
        r->Content_ = asText(*v);
    }
    if (const Json* v = present(dict, "videoID")) {
        r->videoID_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "AbsoluteTime")) {
        r->AbsoluteTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "RelativeTime")) {
        r->RelativeTime_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "ColorID")) {
        r->ColorID_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "Creator")) {
        r->Creator_ = asText(*v);
    }
    if (const Json* v = present(dict, "CreatedTime")) {
        r->CreatedTime_ = asText(*v);
    }
    r->isMine_ = false;
    return r;
}

bool KQBarrageModel::isNotNull(const platform::Json& dict, const std::string& key) const {
    return present(dict, key) != nullptr;
}

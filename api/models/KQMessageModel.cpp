#include "api/models/KQMessageModel.h"

using namespace kqmodel;

std::shared_ptr<KQMessageModel> KQMessageModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQMessageModel>();
    if (const Json* v = present(dict, "id")) {
        r->messageId_ = asText(*v);
    }
    if (const Json* v = present(dict, "extras")) {
        r->extras_ = *v;
    }
    if (const Json* v = present(dict, "bizType")) {
        r->bizType_ = asText(*v);
    }
    if (const Json* v = present(dict, "title")) {
        r->title_ = asText(*v);
    }
    if (const Json* v = present(dict, "body")) {
        r->body_ = asText(*v);
    }
    if (const Json* v = present(dict, "sendTime")) {
        r->sendTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "senderPhoto")) {
        r->senderPhoto_ = asText(*v);
    }
    return r;
}

#include "api/models/KQApplyListModel.h"

using namespace kqmodel;

std::shared_ptr<KQApplyListModel> KQApplyListModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQApplyListModel>();
    if (const Json* v = present(dict, "id")) {
        r->Id_ = asText(*v);
    }
    if (const Json* v = present(dict, "applyUserId")) {
        r->applyUserId_ = asText(*v);
    }
    if (const Json* v = present(dict, "userName")) {
        r->userName_ = asText(*v);
    }
    if (const Json* v = present(dict, "phone")) {
        r->phone_ = asText(*v);
    }
    if (const Json* v = present(dict, "photoUrl")) {
        r->photoUrl_ = asText(*v);
    }
    if (const Json* v = present(dict, "memo")) {
        r->memo_ = asText(*v);
    }
    if (const Json* v = present(dict, "applyTime")) {
        r->applyTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "applyState")) {
        r->applyState_ = asText(*v);
    }
    return r;
}

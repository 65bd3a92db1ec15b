#include "api/models/KQRulesModel.h"

using namespace kqmodel;

std::shared_ptr<KQRulesModel> KQRulesModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQRulesModel>();
    if (const Json* v = present(dict, "show")) {
        r->show_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "keyCnName")) {
        r->KeyCnName_ = asText(*v);
    }
    if (const Json* v = present(dict, "keyEnName")) {
        r->keyEnName_ = asText(*v);
    }
    return r;
}

/*
 * Turns one JSON answer into a token record.
 */
#include "api/models/KQPhoneTokenModel.h"

using namespace kqmodel;

std::shared_ptr<KQPhoneTokenModel> KQPhoneTokenModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPhoneTokenModel>();
    // Judged on the whole object: {"other": 1} gives true while the token stays empty.
    r->holdsAnything_ = dict.is_object() && !dict.empty();
    static const FieldTable<KQPhoneTokenModel> table = {
        {"validatePhonetoken", read::text<&KQPhoneTokenModel::validatePhonetoken_>},
    };
    table.fill(*r, dict);
    return r;
}

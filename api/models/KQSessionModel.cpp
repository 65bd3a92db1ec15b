/*
 * Reads the token and user id of a session as texts through a static key table; a key that is
 * missing leaves its field empty.
 */
#include "api/models/KQSessionModel.h"

using namespace kqmodel;

std::shared_ptr<KQSessionModel> KQSessionModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQSessionModel>();
    static const FieldTable<KQSessionModel> table = {
        {"token", read::text<&KQSessionModel::token_>},
        {"userId", read::text<&KQSessionModel::userId_>},
    };
    table.fill(*r, dict);
    return r;
}

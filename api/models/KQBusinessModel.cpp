/*
 * Copies three members into a record as text through one table shared by all calls; isReadyLive()
 * later compares the readiness texts with "1".
 */
#include "api/models/KQBusinessModel.h"

using namespace kqmodel;

std::shared_ptr<KQBusinessModel> KQBusinessModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQBusinessModel>();
    static const FieldTable<KQBusinessModel> table = {
        {"businessType", read::text<&KQBusinessModel::businessType_>},
        {"hasReady", read::text<&KQBusinessModel::hasReady_>},
        {"isReady", read::text<&KQBusinessModel::isReady_>},
    };
    table.fill(*r, dict);
    return r;
}

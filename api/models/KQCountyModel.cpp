/*
 * Reads a county from either of two key pairs, both ending in the same id and name fields.
 */
#include "api/models/KQCountyModel.h"

using namespace kqmodel;

std::shared_ptr<KQCountyModel> KQCountyModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCountyModel>();
    // When an object carries both pairs the later rows win: {"id": 3, "countyId": 7} leaves 7.
    static const FieldTable<KQCountyModel> table = {
        {"id", read::value<&KQCountyModel::countyId_>},
        {"countyId", read::value<&KQCountyModel::countyId_>},
        {"name", [](KQCountyModel& c, const Json& v) { c.name_ = platform::jsonText(v); }},
        {"countyName", [](KQCountyModel& c, const Json& v) { c.name_ = platform::jsonText(v); }},
    };
    table.fill(*r, dict);
    return r;
}

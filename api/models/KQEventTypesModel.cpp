#include "api/models/KQEventTypesModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQEventTypesModel> KQEventTypesModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQEventTypesModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQEventTypesModel> table = {
        {"eventName", read::text<&KQEventTypesModel::eventName_>},
        {"eventTemplateIds",
         [](KQEventTypesModel& r, const Json& v) { r.eventTemplateIds_ = splitAtCommas(asText(v)); }},
        {"id", read::integer<&KQEventTypesModel::eventId_>},
    };
    table.fill(*r, dict);
    return r;
}

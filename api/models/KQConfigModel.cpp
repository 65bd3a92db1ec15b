/*
 * Reads the configuration answer in two levels: the outer table hands its list to the item
 * builder, which keeps each value as raw JSON, leaving its type for the reader to check.
 */
#include "api/models/KQConfigModel.h"

using namespace kqmodel;

std::shared_ptr<KQConfigItemModel> KQConfigItemModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQConfigItemModel>();
    static const FieldTable<KQConfigItemModel> table = {
        {"key", read::text<&KQConfigItemModel::key_>},
        {"value", read::value<&KQConfigItemModel::value_>},
    };
    table.fill(*r, dict);
    return r;
}

std::shared_ptr<KQConfigModel> KQConfigModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQConfigModel>();
    static const FieldTable<KQConfigModel> table = {
        {"keyValue",
         [](KQConfigModel& record, const Json& value) { record.keyValue_ = recordsFrom<KQConfigItemModel>(value); }},
    };
    // The optional list is assigned only if "keyValue" is visited.
    table.fill(*r, dict);
    return r;
}

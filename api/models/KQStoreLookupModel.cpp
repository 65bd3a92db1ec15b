/*
 * Reads the store's answer in two layers: the look-up record turns each item of "results" into a
 * release, and each release takes its version. An item that can't be read still takes its place,
 * so the last record matches the last item.
 */
#include "api/models/KQStoreLookupModel.h"

using namespace kqmodel;

std::shared_ptr<KQStoreReleaseModel> KQStoreReleaseModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQStoreReleaseModel>();
    static const FieldTable<KQStoreReleaseModel> table = {
        {"version",
         [](KQStoreReleaseModel& record, const Json& value) {
             // Numbers are not turned into text here: {"version": 3} leaves version_ without a
             // value, just as a missing key does.
             if (value.is_string()) record.version_ = value.get<std::string>();
         }},
    };
    table.fill(*r, dict);
    return r;
}

std::shared_ptr<KQStoreLookupModel> KQStoreLookupModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQStoreLookupModel>();
    static const FieldTable<KQStoreLookupModel> table = {
        {"results", [](KQStoreLookupModel& record,
                       const Json& value) { record.results_ = recordsOfEveryItem<KQStoreReleaseModel>(value); }},
    };
    table.fill(*r, dict);
    return r;
}

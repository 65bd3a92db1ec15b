/*
 * Rebuilds the saved venue filter from its JSON object. Optional fields stay unset when their key
 * is missing, which keeps "not chosen" apart from a chosen 0, while the two county lists start out
 * empty and are replaced or extended only by a real list.
 */
#include "api/models/KQVenueFilterModel.h"

using namespace kqmodel;

namespace {

// Stores a result for whatever value it is handed: "12" gives 12, and a text without a number
// gives a set 0, not an unset field.
template <std::optional<long long> KQVenueFilterModel::*Member>
void wholeNumber(KQVenueFilterModel& record, const Json& value) {
    record.*Member = platform::jsonInt(value);
}

}  // namespace

std::shared_ptr<KQVenueFilterModel> KQVenueFilterModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQVenueFilterModel>();
    // A default Json is null; starting with an array lets readers treat the ids as a list even if
    // the key never comes.
    r->countriesIdArray_ = Json::array();
    static const FieldTable<KQVenueFilterModel> table = {
        {"cityName",
         [](KQVenueFilterModel& record, const Json& value) {
             if (value.is_string()) record.cityName_ = value.get<std::string>();
         }},
        {"cityId", wholeNumber<&KQVenueFilterModel::cityId_>},
        {"countriesNameArray",
         [](KQVenueFilterModel& record, const Json& value) {
             if (!value.is_array()) return;
             // Each item adds one entry, text or not, so the names keep the positions they had in
             // the list.
             for (const auto& name : value) record.countriesNameArray_.push_back(asText(name));
         }},
        {"countriesIdArray",
         [](KQVenueFilterModel& record, const Json& value) {
             if (value.is_array()) record.countriesIdArray_ = value;
         }},
        {"isLive", wholeNumber<&KQVenueFilterModel::isLive_>},
        {"countyId", wholeNumber<&KQVenueFilterModel::countyId_>},
    };
    table.fill(*r, dict);
    return r;
}

/*
 * Fills two small venue records, each from one JSON object through its own static key table. The
 * opening hours accept strings only, while a feature is converted to text.
 */
#include "api/models/KQVenueDetailsModel.h"

using namespace kqmodel;

namespace {

// The field is a template argument, so each use is a plain function that fits the table. The text
// "08:00" is stored; the number 8 leaves the field unset.
template <std::optional<std::string> KQBusinessHourModel::*Member>
void textOnly(KQBusinessHourModel& record, const Json& value) {
    if (value.is_string()) record.*Member = value.get<std::string>();
}

}  // namespace

std::shared_ptr<KQBusinessHourModel> KQBusinessHourModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQBusinessHourModel>();
    static const FieldTable<KQBusinessHourModel> table = {
        {"endTime", textOnly<&KQBusinessHourModel::endTime_>},
        {"startTime", textOnly<&KQBusinessHourModel::startTime_>},
        {"whatDay", textOnly<&KQBusinessHourModel::whatDay_>},
    };
    table.fill(*r, dict);
    return r;
}

std::shared_ptr<KQStadiumFeatureModel> KQStadiumFeatureModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQStadiumFeatureModel>();
    static const FieldTable<KQStadiumFeatureModel> table = {
        {"feature", read::text<&KQStadiumFeatureModel::feature_>},
    };
    table.fill(*r, dict);
    return r;
}

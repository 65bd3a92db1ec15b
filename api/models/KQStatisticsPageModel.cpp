#include "api/models/KQStatisticsPageModel.h"

using namespace kqmodel;

namespace {
// Every item of a list, as it came; nothing for any other value.
std::vector<Json> statisticsItemsOf(const Json& value) {
    if (!value.is_array()) return {};
    return std::vector<Json>(value.begin(), value.end());
}
}  // namespace

std::shared_ptr<KQStatisticsPageModel> KQStatisticsPageModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQStatisticsPageModel>();
    static const FieldTable<KQStatisticsPageModel> table = {
        {"basketballStatisticsList",
         [](KQStatisticsPageModel& r, const Json& v) { r.basketballGames_ = statisticsItemsOf(v); }},
        {"careers",
         [](KQStatisticsPageModel& r, const Json& v) {
             r.careersGiven_ = true;
             r.careersListed_ = v.is_array() && !v.empty();
             r.careers_ = recordsFrom<KQPlayerCareerModel>(v);
         }},
        {"footballStatisticsList",
         [](KQStatisticsPageModel& r, const Json& v) { r.footballGames_ = statisticsItemsOf(v); }},
    };
    table.fill(*r, dict);
    return r;
}

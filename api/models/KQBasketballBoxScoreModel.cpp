#include "api/models/KQBasketballBoxScoreModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQBasketballBoxScoreModel> KQBasketballBoxScoreModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQBasketballBoxScoreModel>();
    r->hasMembers_ = dict.is_object() && !dict.empty();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQBasketballBoxScoreModel> table = {
        {"basketballShowColumnList",
         [](KQBasketballBoxScoreModel& r, const Json& v) {
             r.basketballShowColumnList_ = recordsOfEveryItem<KQRulesModel>(v);
         }},
        {"nodesScore", [](KQBasketballBoxScoreModel& r,
                          const Json& v) { r.nodesScore_ = recordsOfEveryItem<KQGameNodeScoresModel>(v); }},
        {"statisticsList",
         [](KQBasketballBoxScoreModel& r, const Json& v) {
             r.statisticsList_ = recordsOfEveryItem<KQBasketballStatisticsModel>(v);
         }},
    };
    table.fill(*r, dict);
    return r;
}

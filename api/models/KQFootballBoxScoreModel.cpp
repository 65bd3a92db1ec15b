#include "api/models/KQFootballBoxScoreModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQFootballBoxScoreModel> KQFootballBoxScoreModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQFootballBoxScoreModel>();
    r->hasMembers_ = dict.is_object() && !dict.empty();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQFootballBoxScoreModel> table = {
        {"footBallEventsStatistics",
         [](KQFootballBoxScoreModel& r, const Json& v) {
             r.footBallEventsStatistics_ = recordsOfEveryItem<KQFootballStaticsModel>(v);
         }},
        {"teamPlayer",
         [](KQFootballBoxScoreModel& r, const Json& v) {
             const Json* a = present(v, "teamAPlayers");
             const Json* b = present(v, "teamBPlayers");
             r.hasBothSquads_ = a && b;
             r.teamAPlayers_ = r.hasBothSquads_ ? recordsOfEveryItem<KQPlayerModel>(*a)
                                                : std::vector<std::shared_ptr<KQPlayerModel>>{};
             r.teamBPlayers_ = r.hasBothSquads_ ? recordsOfEveryItem<KQPlayerModel>(*b)
                                                : std::vector<std::shared_ptr<KQPlayerModel>>{};
         }},
    };
    table.fill(*r, dict);
    return r;
}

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
             // A squad given as null spoils both; one merely left out is an
             // empty side.
             auto isNull = [&v](const char* key) {
                 auto it = v.is_object() ? v.find(key) : v.end();
                 return v.is_object() && it != v.end() && it->is_null();
             };
             r.hasBothSquads_ = v.is_object() && !isNull("teamAPlayers") && !isNull("teamBPlayers");
             const Json* a = r.hasBothSquads_ ? present(v, "teamAPlayers") : nullptr;
             const Json* b = r.hasBothSquads_ ? present(v, "teamBPlayers") : nullptr;
             r.teamAPlayers_ = a ? recordsOfEveryItem<KQPlayerModel>(*a)
                                 : std::vector<std::shared_ptr<KQPlayerModel>>{};
             r.teamBPlayers_ = b ? recordsOfEveryItem<KQPlayerModel>(*b)
                                 : std::vector<std::shared_ptr<KQPlayerModel>>{};
         }},
    };
    table.fill(*r, dict);
    return r;
}

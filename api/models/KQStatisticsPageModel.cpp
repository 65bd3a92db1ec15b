/*
 * Reads a page of game figures for two sports plus the career milestones, using one reader per
 * key. The game lists keep a record for each item, so positions match the answer.
 */
#include "api/models/KQStatisticsPageModel.h"

using namespace kqmodel;

std::shared_ptr<KQStatisticsPageModel> KQStatisticsPageModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQStatisticsPageModel>();
    static const FieldTable<KQStatisticsPageModel> table = {
        {"basketballStatisticsList",
         [](KQStatisticsPageModel& r, const Json& v) {
             r.basketballGames_ = recordsOfEveryItem<KQGameFiguresModel>(v);
         }},
        {"careers",
         [](KQStatisticsPageModel& r, const Json& v) {
             // Reaching this reader already proves the key was there and not null. An empty list
             // gives careersGiven_ true and careersListed_ false; a list holding one text makes
             // both true while careers_ stays empty, because only objects become milestones.
             r.careersGiven_ = true;
             r.careersListed_ = v.is_array() && !v.empty();
             r.careers_ = recordsFrom<KQPlayerCareerModel>(v);
         }},
        {"footballStatisticsList",
         [](KQStatisticsPageModel& r, const Json& v) { r.footballGames_ = recordsOfEveryItem<KQGameFiguresModel>(v); }},
    };
    table.fill(*r, dict);
    return r;
}

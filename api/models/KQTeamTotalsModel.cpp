/*
 * Reads a team's totals in two steps: marks taken from the object itself and the default texts
 * come first, then the key table overwrites the fields whose keys carry a value.
 */
#include "api/models/KQTeamTotalsModel.h"

#include <cstdlib>

using namespace kqmodel;

std::shared_ptr<KQTeamTotalsModel> KQTeamTotalsModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQTeamTotalsModel>();
    r->hasMembers_ = dict.is_object() && !dict.empty();
    // Kept apart from totalRonda_, which stays unset for a missing key and for a null one alike.
    r->namesTotalRonda_ = platform::jsonHas(dict, "totalRonda");
    // Has to run before the table is filled, or it would wipe the values just read.
    r->winRonda_ = r->loseRonda_ = r->fairRonda_ = "0";
    static const FieldTable<KQTeamTotalsModel> table = {
        {"fairRonda", read::text<&KQTeamTotalsModel::fairRonda_>},
        {"loseRonda", read::text<&KQTeamTotalsModel::loseRonda_>},
        {"totalRonda",
         [](KQTeamTotalsModel& r, const Json& v) {
             // One key fills two fields: "12" gives the text "12" and the count 12.
             r.totalRonda_ = asText(v);
             r.totalCount_ = platform::jsonInt(v);
         }},
        {"winRate",
         [](KQTeamTotalsModel& r, const Json& v) {
             // A text is read up to where its number ends, so "0.75" gives 0.75 and a text without
             // a leading number gives 0.
             if (v.is_number()) r.winRate_ = v.get<double>();
             else if (v.is_string()) r.winRate_ = std::atof(v.get_ref<const std::string&>().c_str());
         }},
        {"winRonda", read::text<&KQTeamTotalsModel::winRonda_>},
    };
    table.fill(*r, dict);
    return r;
}

/*
 * Reads one standings group from JSON through a static key table. The list of teams goes to
 * KQTeamStatisticModel by way of recordsFrom, which needs that class in full; the group's own
 * header only forward-declares it.
 */
#include "api/models/KQTeamStatisticGroupModel.h"

#include "api/models/KQTeamStatisticModel.h"

using namespace kqmodel;

std::shared_ptr<KQTeamStatisticGroupModel> KQTeamStatisticGroupModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQTeamStatisticGroupModel>();
    static const FieldTable<KQTeamStatisticGroupModel> table = {
        {"groupId", read::value<&KQTeamStatisticGroupModel::groupId_>},
        {"groupName", [](KQTeamStatisticGroupModel& g, const Json& v) { g.groupName_ = platform::jsonText(v); }},
        {"teamStatistics",
         [](KQTeamStatisticGroupModel& g, const Json& v) { g.teamStatistics_ = recordsFrom<KQTeamStatisticModel>(v); }},
    };
    table.fill(*r, dict);
    return r;
}

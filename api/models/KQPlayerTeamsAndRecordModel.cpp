/*
 * Builds a record from the teams tab's answer by running a static key table over the object. The
 * reader of "teamRecordIndex" hands any value that isn't null to that model's own
 * initWithDictionary, which makes a record even from a value that is not an object.
 */
#include "api/models/KQPlayerTeamsAndRecordModel.h"

using namespace kqmodel;

std::shared_ptr<KQPlayerTeamsAndRecordModel> KQPlayerTeamsAndRecordModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQPlayerTeamsAndRecordModel>();
    static const FieldTable<KQPlayerTeamsAndRecordModel> table = {
        {"gamesCount", read::text<&KQPlayerTeamsAndRecordModel::gamesCount_>},
        {"playerTeams",
         [](KQPlayerTeamsAndRecordModel& r, const Json& v) {
             // The list sits one level down, so "teams" gets its own presence test; without it
             // teams_ is left untouched.
             if (const Json* teams = present(v, "teams")) r.teams_ = recordsOfEveryItem<KQTeamProfileModel>(*teams);
         }},
        {"teamRecordIndex", [](KQPlayerTeamsAndRecordModel& r,
                               const Json& v) { r.teamRecordIndex_ = KQTeamRecordIndexModel::initWithDictionary(v); }},
    };
    table.fill(*r, dict);
    return r;
}

/*
 * Turns one JSON object of an answer into a league record. A key table built on the first call
 * maps each key to a converter, and the table's fill runs the converters of the keys that were
 * sent with a value.
 */
#include "api/models/KQLeagueModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQLeagueModel> KQLeagueModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQLeagueModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQLeagueModel> table = {
        {"citys", [](KQLeagueModel& r, const Json& v) { r.citys_ = recordsFrom<KQCityModel>(v); }},
        {"endDate", read::text<&KQLeagueModel::endDate_>},
        {"gameType", read::text<&KQLeagueModel::gameType_>},
        {"gamesGoingCount", read::text<&KQLeagueModel::gamesGoingCount_>},
        {"leagueCompetitionRules", read::text<&KQLeagueModel::leagueCompetitionRules_>},
        {"leagueDesc", read::text<&KQLeagueModel::leagueDesc_>},
        {"leagueId", read::text<&KQLeagueModel::leagueId_>},
        {"leagueName",
         [](KQLeagueModel& r, const Json& v) {
             r.leagueName_ = asText(v);
             // Null and absent values never reach this row, so an empty text sets the flag beside
             // an empty name, while null leaves it false.
             r.hasLeagueName_ = true;
         }},
        {"leagueScheduleGroupName", read::text<&KQLeagueModel::leagueScheduleGroupName_>},
        {"leagueScheduleSectionName", read::text<&KQLeagueModel::leagueScheduleSectionName_>},
        {"leagueState", read::text<&KQLeagueModel::leagueState_>},
        {"logoUrl", read::address<&KQLeagueModel::logoUrl_>},
        {"sportType", read::text<&KQLeagueModel::sportType_>},
        {"startDate", read::text<&KQLeagueModel::startDate_>},
        {"teamCount", read::text<&KQLeagueModel::teamCount_>},
        {"videoIsOnShelf", read::text<&KQLeagueModel::videoIsOnShelf_>},
    };
    // Fields come first, then the id test: a league whose leagueId is missing, empty or "0" gets a
    // hash of the object as its content key.
    table.fill(*r, dict);
    return r;
}

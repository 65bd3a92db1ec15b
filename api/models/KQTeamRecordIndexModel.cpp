/*
 * Reads a team's index page: the team, its totals, counts, games, players and videos, each handed
 * to its own model through a key table. The games get a record for every item, while the players
 * and video wrappers come from the objects in their lists. The totals are copied by value into the
 * record, whereas the team is a pointer that may stay null and is read through team().
 */
#include "api/models/KQTeamRecordIndexModel.h"

using namespace kqmodel;

std::shared_ptr<KQTeamRecordIndexModel> KQTeamRecordIndexModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQTeamRecordIndexModel>();
    // Other keys go to setValue, which ignores them.
    static const FieldTable<KQTeamRecordIndexModel> table = {
        {"gamesCountEnd", read::value<&KQTeamRecordIndexModel::gamesCountEnd_>},
        {"gamesCountUnEnd", read::value<&KQTeamRecordIndexModel::gamesCountUnEnd_>},
        {"isTeamIncludeMe", read::value<&KQTeamRecordIndexModel::isTeamIncludeMe_>},
        {"team", [](KQTeamRecordIndexModel& r, const Json& v) { r.team_ = recordFrom<KQTeamProfileModel>(v); }},
        {"teamRecordSum", [](KQTeamRecordIndexModel& r,
                             const Json& v) { r.teamRecordSum_ = *KQTeamTotalsModel::initWithDictionary(v); }},
        {"videoTotalCount", read::integer<&KQTeamRecordIndexModel::videoTotalCount_>},
        {"games",
         [](KQTeamRecordIndexModel& r, const Json& v) { r.games_ = recordsOfEveryItem<KQCompetitionModel>(v); }},
        {"players", [](KQTeamRecordIndexModel& r, const Json& v) { r.players_ = recordsFrom<KQPlayerModel>(v); }},
        {"wrappers",
         [](KQTeamRecordIndexModel& r, const Json& v) { r.wrappers_ = recordsFrom<KQVideoWrapperModel>(v); }},
        {"applyState", read::text<&KQTeamRecordIndexModel::applyState_>},
    };
    table.fill(*r, dict);
    return r;
}

// Gives callers a reference they can read without a null test. When the answer had no team, or
// "team" was not an object, it refers to one empty profile shared by all records, so a missing
// team shows as empty fields such as teamId. A reference to a real team holds only as long as that
// team object lives.
const KQTeamProfileModel& KQTeamRecordIndexModel::team() const {
    static const KQTeamProfileModel none;
    return team_ ? *team_ : none;
}

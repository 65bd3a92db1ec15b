#pragma once
// The teams tab's answer: the user's teams of the sport, the record index of
// the team shown, and the number of games of the venues for a user without
// a team.

#include <memory>
#include <vector>

#include "api/models/KQModelSupport.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/KQTeamRecordIndexModel.h"

class KQPlayerTeamsAndRecordModel {
public:
    KQPlayerTeamsAndRecordModel() = default;
    // A record from one JSON object: "playerTeams" (its "teams" list),
    // "teamRecordIndex" and "gamesCount", each only when present and not
    // null; any other value gives an empty record.
    static std::shared_ptr<KQPlayerTeamsAndRecordModel> initWithDictionary(const platform::Json& dict);

    // The teams under "playerTeams"'s "teams", one record an item (an item
    // that is not an object gives an empty one); none without that list.
    KQ_FIELD(std::vector<std::shared_ptr<KQTeamProfileModel>>, teams, setTeams)
    // The record index of the team shown (null without one).
    KQ_FIELD(std::shared_ptr<KQTeamRecordIndexModel>, teamRecordIndex, setTeamRecordIndex)
    KQ_FIELD(std::string, gamesCount, setGamesCount)
};

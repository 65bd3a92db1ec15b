#pragma once
// The statistics of a football game: the two teams' counts of each kind of
// event and, when the service sends both, the two squads.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQFootballStaticsModel.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQPlayerModel.h"

class KQFootballBoxScoreModel {
public:
    KQFootballBoxScoreModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQFootballBoxScoreModel> initWithDictionary(const platform::Json& dict);

    // Whether the object had any member at all.
    KQ_FIELD(bool, hasMembers, setHasMembers)
    // Every item in its order, an item that is not an object as an empty
    // record.
    KQ_FIELD(std::vector<std::shared_ptr<KQFootballStaticsModel>>, footBallEventsStatistics,
             setFootBallEventsStatistics)
    // "teamPlayer" is an object and neither squad ("teamAPlayers",
    // "teamBPlayers") is null: the squads are read only then, a squad left
    // out of it being an empty side.
    KQ_FIELD(bool, hasBothSquads, setHasBothSquads)
    KQ_FIELD(std::vector<std::shared_ptr<KQPlayerModel>>, teamAPlayers, setTeamAPlayers)
    KQ_FIELD(std::vector<std::shared_ptr<KQPlayerModel>>, teamBPlayers, setTeamBPlayers)
};

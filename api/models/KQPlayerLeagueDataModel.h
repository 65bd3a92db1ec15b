#pragma once
// One player's line in one of a league's player rankings.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQPlayerLeagueDataModel {
public:
    KQPlayerLeagueDataModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQPlayerLeagueDataModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, autoOrderId, setAutoOrderId)
    KQ_FIELD(std::string, playerLogoUrl, setPlayerLogoUrl)
    KQ_FIELD(std::string, playerName, setPlayerName)
    KQ_FIELD(std::string, teamName, setTeamName)
    KQ_FIELD(std::string, rankingValue, setRankingValue)
    KQ_FIELD(std::string, rankingValueAvg, setRankingValueAvg)
};

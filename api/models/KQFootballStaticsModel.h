#pragma once
// One kind of football event counted for both teams.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQFootballStaticsModel {
public:
    KQFootballStaticsModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQFootballStaticsModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, eventName, setEventName)
    KQ_FIELD(std::string, teamAEventsCount, setTeamAEventsCount)
    KQ_FIELD(std::string, teamBEventsCount, setTeamBEventsCount)
};

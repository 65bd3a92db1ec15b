#pragma once
// The score of one period of a basketball game.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQGameNodeScoresModel {
public:
    KQGameNodeScoresModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQGameNodeScoresModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, competitionNode, setCompetitionNode)
    KQ_FIELD(double, startTime, setStartTime)
    KQ_FIELD(double, endTime, setEndTime)
    KQ_FIELD(std::string, startAbsoluteTime, setStartAbsoluteTime)
    KQ_FIELD(std::string, endAbsoluteTime, setEndAbsoluteTime)
    KQ_FIELD(int64_t, teamAScore, setTeamAScore)
    KQ_FIELD(int64_t, teamBScore, setTeamBScore)
};

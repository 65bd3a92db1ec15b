#pragma once
// A per-player basketball row with typed values; nothing creates it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQGameStatisticModel {
public:
    KQGameStatisticModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQGameStatisticModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, teamName, setTeamName)
    KQ_FIELD(std::string, teamId, setTeamId)
    KQ_FIELD(std::string, playerId, setPlayerId)
    KQ_FIELD(std::string, playerName, setPlayerName)
    KQ_FIELD(std::string, playerNumber, setPlayerNumber)
    KQ_FIELD(bool, isFirst, setIsFirst)
    KQ_FIELD(std::string, onePointShot, setOnePointShot)
    KQ_FIELD(std::string, twoPointShot, setTwoPointShot)
    KQ_FIELD(std::string, threePointShot, setThreePointShot)
    KQ_FIELD(std::string, freeThrowShot, setFreeThrowShot)
    KQ_FIELD(int64_t, backboard, setBackboard)
    KQ_FIELD(int64_t, assist, setAssist)
    KQ_FIELD(int64_t, steal, setSteal)
    KQ_FIELD(int64_t, turnover, setTurnover)
    KQ_FIELD(int64_t, foul, setFoul)
    KQ_FIELD(int64_t, beFoul, setBeFoul)
    KQ_FIELD(int64_t, blocking, setBlocking)
    KQ_FIELD(int64_t, beBlocking, setBeBlocking)
    KQ_FIELD(int64_t, score, setScore)
    KQ_FIELD(double, efficiency, setEfficiency)
    KQ_FIELD(double, freeThrowPercentage, setFreeThrowPercentage)
    KQ_FIELD(double, fieldGoalPercentage, setFieldGoalPercentage)
    KQ_FIELD(double, threePointShotPercentage, setThreePointShotPercentage)
};

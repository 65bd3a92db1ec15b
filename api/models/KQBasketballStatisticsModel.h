#pragma once
// One player's basketball statistics in a game.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQBasketballStatisticsModel {
public:
    KQBasketballStatisticsModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQBasketballStatisticsModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, teamName, setTeamName)
    KQ_FIELD(std::string, teamId, setTeamId)
    KQ_FIELD(std::string, playerId, setPlayerId)
    KQ_FIELD(std::string, playerName, setPlayerName)
    KQ_FIELD(std::string, playerNumber, setPlayerNumber)
    KQ_FIELD(std::string, isFirst, setIsFirst)
    KQ_FIELD(std::string, onePointShot, setOnePointShot)
    KQ_FIELD(std::string, twoPointShot, setTwoPointShot)
    KQ_FIELD(std::string, threePointShot, setThreePointShot)
    KQ_FIELD(std::string, freeThrow, setFreeThrow)
    KQ_FIELD(std::string, backboard, setBackboard)
    KQ_FIELD(std::string, assist, setAssist)
    KQ_FIELD(std::string, steal, setSteal)
    KQ_FIELD(std::string, turnover, setTurnover)
    KQ_FIELD(std::string, foul, setFoul)
    KQ_FIELD(std::string, beFoul, setBeFoul)
    KQ_FIELD(std::string, blocking, setBlocking)
    KQ_FIELD(std::string, score, setScore)
    KQ_FIELD(std::string, efficiency, setEfficiency)
    KQ_FIELD(std::string, freeThrowPercentage, setFreeThrowPercentage)
    KQ_FIELD(std::string, fieldGoalPercentage, setFieldGoalPercentage)
    KQ_FIELD(std::string, threePointShotPercentage, setThreePointShotPercentage)
    // "playerName" was there and not null (a row without one is the team's).
    KQ_FIELD(bool, hasPlayerName, setHasPlayerName)

public:
    // The value of a column of the box score by the column's key
    // (KQRulesModel::keyEnName), as text: a text as it stands, a number in
    // decimal; "" for a key the row does not have, a null, a list or an
    // object. The columns are the service's choice, so every member of the
    // row is kept.
    std::string statistic(const std::string& key) const;

private:
    std::map<std::string, std::string, std::less<>> statistics_;
};

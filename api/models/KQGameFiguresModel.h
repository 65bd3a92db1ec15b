#pragma once
// One game of a statistics page, a player's own or a team's: the game (its
// id, its start and its two teams) and the figures the statistics rows show,
// each as the service wrote it. The shot counts are also kept as whole
// numbers (a real cut toward zero), which the rows add up.

#include <cstdint>
#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"

class KQGameFiguresModel {
public:
    KQGameFiguresModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQGameFiguresModel> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(kqmodel::isId(gameId_))

    // The answer's item was an object with at least one member.
    KQ_FIELD(bool, hasMembers, setHasMembers)
    KQ_FIELD(std::string, gameId, setGameId)
    KQ_FIELD(std::string, gameStartTime, setGameStartTime)
    KQ_FIELD(std::string, gameHomeTeamName, setGameHomeTeamName)
    KQ_FIELD(std::string, gameGuestTeamName, setGameGuestTeamName)
    // Basketball.
    KQ_FIELD(std::string, score, setScore)
    KQ_FIELD(std::string, offensiveRebound, setOffensiveRebound)
    KQ_FIELD(std::string, backboard, setBackboard)
    KQ_FIELD(std::string, assist, setAssist)
    KQ_FIELD(std::string, shooting, setShooting)
    KQ_FIELD(std::string, fieldgoalPercentage, setFieldgoalPercentage)
    KQ_FIELD(std::string, threePointShotHit, setThreePointShotHit)
    KQ_FIELD(std::string, threePointShotHitRate, setThreePointShotHitRate)
    KQ_FIELD(std::string, twoPointShotHit, setTwoPointShotHit)
    KQ_FIELD(std::string, twoPointShotHitRate, setTwoPointShotHitRate)
    KQ_FIELD(std::string, onePointShotHit, setOnePointShotHit)
    KQ_FIELD(std::string, onePointShotHitRate, setOnePointShotHitRate)
    KQ_FIELD(std::string, freeThrowShotHit, setFreeThrowShotHit)
    KQ_FIELD(std::string, freeThrowShotHitRate, setFreeThrowShotHitRate)
    KQ_FIELD(int64_t, threePointHits, setThreePointHits)
    KQ_FIELD(int64_t, twoPointHits, setTwoPointHits)
    KQ_FIELD(int64_t, onePointHits, setOnePointHits)
    KQ_FIELD(int64_t, freeThrowHits, setFreeThrowHits)
    KQ_FIELD(std::string, steal, setSteal)
    KQ_FIELD(std::string, turnover, setTurnover)
    KQ_FIELD(std::string, blocking, setBlocking)
    KQ_FIELD(std::string, foul, setFoul)
    KQ_FIELD(std::string, isFirst, setIsFirst)
    KQ_FIELD(std::string, efficiency, setEfficiency)
    // Football.
    KQ_FIELD(std::string, goal, setGoal)
    KQ_FIELD(std::string, shoot, setShoot)
    KQ_FIELD(std::string, shootingOn, setShootingOn)
    KQ_FIELD(std::string, shootingGoalRate, setShootingGoalRate)
    KQ_FIELD(std::string, cornerKickGoal, setCornerKickGoal)
    KQ_FIELD(std::string, offSite, setOffSite)
    KQ_FIELD(std::string, intercept, setIntercept)
    KQ_FIELD(std::string, interceptOkRate, setInterceptOkRate)
    KQ_FIELD(std::string, ownGoal, setOwnGoal)
    KQ_FIELD(std::string, foulWarn, setFoulWarn)
    KQ_FIELD(std::string, foulYellowCard, setFoulYellowCard)
    KQ_FIELD(std::string, foulRedCard, setFoulRedCard)
    KQ_FIELD(std::string, passBall, setPassBall)
    KQ_FIELD(std::string, penaltiesGoal, setPenaltiesGoal)
    KQ_FIELD(std::string, steals, setSteals)
};

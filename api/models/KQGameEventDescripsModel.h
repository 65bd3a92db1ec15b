#pragma once
// One live event of a game.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQGameEventDescripsModel {
public:
    KQGameEventDescripsModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQGameEventDescripsModel> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(autoId_ > 0)

    // A new record with the 23 service fields of this one; `isNeedTime` is
    // not carried over.
    std::shared_ptr<KQGameEventDescripsModel> copyWithZone() const;

    KQ_FIELD(std::string, ID, setID)
    KQ_FIELD(std::string, gameId, setGameId)
    KQ_FIELD(std::string, eventId, setEventId)
    KQ_FIELD(std::string, playerATeamId, setPlayerATeamId)
    KQ_FIELD(std::string, playerATeamLogoId, setPlayerATeamLogoId)
    KQ_FIELD(std::string, playerAId, setPlayerAId)
    KQ_FIELD(std::string, playerBTeamLogoId, setPlayerBTeamLogoId)
    KQ_FIELD(std::string, playerBTeamId, setPlayerBTeamId)
    KQ_FIELD(std::string, playerBId, setPlayerBId)
    KQ_FIELD(std::string, competitionNode, setCompetitionNode)
    KQ_FIELD(double, eventTime, setEventTime)
    KQ_FIELD(std::string, eventAbsoluteTime, setEventAbsoluteTime)
    KQ_FIELD(std::string, eventDescription, setEventDescription)
    KQ_FIELD(std::string, teamScore, setTeamScore)
    KQ_FIELD(int64_t, autoId, setAutoId)
    KQ_FIELD(std::string, eventNodeTime, setEventNodeTime)
    KQ_FIELD(std::string, teamAScore, setTeamAScore)
    KQ_FIELD(std::string, teamBScore, setTeamBScore)
    KQ_FIELD(std::string, gameEventId, setGameEventId)
    KQ_FIELD(std::string, sequenceNo, setSequenceNo)
    KQ_FIELD(std::string, groupSequenceNo, setGroupSequenceNo)
    KQ_FIELD(std::string, templateScore, setTemplateScore)
    KQ_FIELD(std::string, templateNameApp, setTemplateNameApp)
    KQ_FIELD(bool, isNeedTime, setIsNeedTime)
};

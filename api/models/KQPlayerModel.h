#pragma once
// A member of a team's squad, with his standing in it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"
#include "api/models/KQTeamProfileModel.h"

class KQPlayerModel {
public:
    KQPlayerModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQPlayerModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, playerId, setPlayerId)
    KQ_FIELD(std::string, playerName, setPlayerName)
    KQ_FIELD(std::string, playerNumber, setPlayerNumber)
    KQ_FIELD(std::string, logoUrl, setLogoUrl)
    KQ_FIELD(std::string, isManager, setIsManager)
    KQ_FIELD(bool, isCreator, setIsCreator)
    KQ_FIELD(bool, isMe, setIsMe)
    KQ_FIELD(std::string, phoneNumber, setPhoneNumber)
    // The player's team (none when the answer names none).
    KQ_FIELD(std::shared_ptr<KQTeamProfileModel>, team, setTeam)
};

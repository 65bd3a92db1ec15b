#pragma once
// The data of one push message, from its whole payload.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQPushMsgModel {
public:
    KQPushMsgModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQPushMsgModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, bizId, setBizId)
    KQ_FIELD(std::string, gameId, setGameId)
    KQ_FIELD(std::string, videoId, setVideoId)
    KQ_FIELD(std::string, teamId, setTeamId)
    KQ_FIELD(std::string, playerId, setPlayerId)
    KQ_FIELD(std::string, teamName, setTeamName)
};

#pragma once
// One message of the user's message list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

// What a message points to (its "extras"): the kind of event ("bizId") and
// the game, team and player it names.
class KQMessageTargetModel {
public:
    KQMessageTargetModel() = default;
    // A record from one JSON object; any other value gives an empty record.
    static KQMessageTargetModel fromDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, bizId, setBizId)
    KQ_FIELD(std::string, gameId, setGameId)
    KQ_FIELD(std::string, teamId, setTeamId)
    KQ_FIELD(std::string, playerId, setPlayerId)
    KQ_FIELD(std::string, teamName, setTeamName)
};

class KQMessageModel {
public:
    KQMessageModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQMessageModel> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(kqmodel::isId(messageId_))

    KQ_FIELD(std::string, messageId, setMessageId)
    KQ_FIELD(std::string, bizType, setBizType)
    // What the message points to (empty without "extras").
    KQ_FIELD(KQMessageTargetModel, extras, setExtras)
    KQ_FIELD(std::string, title, setTitle)
    KQ_FIELD(std::string, body, setBody)
    KQ_FIELD(std::string, sendTime, setSendTime)
    KQ_FIELD(std::string, senderPhoto, setSenderPhoto)
};

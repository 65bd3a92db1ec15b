#pragma once
// One message of the user's message list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQMessageModel {
public:
    KQMessageModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQMessageModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, messageId, setMessageId)
    KQ_FIELD(std::string, bizType, setBizType)
    KQ_FIELD(platform::Json, extras, setExtras)
    KQ_FIELD(std::string, title, setTitle)
    KQ_FIELD(std::string, body, setBody)
    KQ_FIELD(std::string, sendTime, setSendTime)
    KQ_FIELD(std::string, senderPhoto, setSenderPhoto)
};

#pragma once
// One comment of a game's discussion.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQCommentModel {
public:
    KQCommentModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQCommentModel> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(kqmodel::isId(commentId_))

    KQ_FIELD(std::string, content, setContent)
    KQ_FIELD(std::string, createTime, setCreateTime)
    KQ_FIELD(std::string, alias, setAlias)
    KQ_FIELD(std::string, userId, setUserId)
    KQ_FIELD(std::string, deviceId, setDeviceId)
    KQ_FIELD(std::string, isEssence, setIsEssence)
    KQ_FIELD(std::string, isShield, setIsShield)
    KQ_FIELD(std::string, commentType, setCommentType)
    KQ_FIELD(std::string, bizId, setBizId)
    KQ_FIELD(std::string, bizName, setBizName)
    KQ_FIELD(std::string, absoluteTime, setAbsoluteTime)
    KQ_FIELD(std::string, commentId, setCommentId)
    KQ_FIELD(std::string, photoUrl, setPhotoUrl)
};

#pragma once
// One user's request to join a team, as its managers see it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQApplyListModel {
public:
    KQApplyListModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQApplyListModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, Id, setId)
    KQ_FIELD(std::string, applyUserId, setApplyUserId)
    KQ_FIELD(std::string, userName, setUserName)
    KQ_FIELD(std::string, phone, setPhone)
    KQ_FIELD(std::string, photoUrl, setPhotoUrl)
    KQ_FIELD(std::string, memo, setMemo)
    KQ_FIELD(std::string, applyTime, setApplyTime)
    KQ_FIELD(std::string, applyState, setApplyState)
};

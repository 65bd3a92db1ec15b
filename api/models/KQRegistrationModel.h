#pragma once
// The answer of a registration, read whole: the session under "data", and
// the roles the service lists beside it ("roleList", whose text "2" marks a
// player the service already knew).

#include <memory>

#include "api/models/KQModelSupport.h"
#include "api/models/KQSessionModel.h"

class KQRegistrationModel {
public:
    KQRegistrationModel() = default;
    // A record from the whole answer: the keys it knows, each only when
    // present and not null; other keys are ignored, and any other value gives
    // an empty record.
    static std::shared_ptr<KQRegistrationModel> initWithDictionary(const platform::Json& dict);

    // The session under "data"; none when the data is not an object.
    KQ_FIELD(std::shared_ptr<KQSessionModel>, session, setSession)
    // "roleList" is a list holding the text "2".
    KQ_FIELD(bool, isPlayer, setIsPlayer)
};

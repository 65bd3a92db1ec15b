#pragma once
// What the service knows of a QQ or WeChat account after a social sign-in:
// whether it is bound to a user, and then the session it opens.

#include <memory>

#include "api/models/KQModelSupport.h"
#include "api/models/KQSessionModel.h"

class KQBindCheckModel {
public:
    KQBindCheckModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQBindCheckModel> initWithDictionary(const platform::Json& dict);

    // "isBound" read as a whole number other than 0 (a text that is no
    // number is 0, as is a missing key).
    KQ_FIELD(bool, isBound, setIsBound)
    // The session under "token"; none when it is not an object.
    KQ_FIELD(std::shared_ptr<KQSessionModel>, token, setToken)
};

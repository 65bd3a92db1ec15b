#pragma once
// The answer of the phone's code check before a password is reset: the token
// that lets the reset through.

#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"

class KQPhoneTokenModel {
public:
    KQPhoneTokenModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQPhoneTokenModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, validatePhonetoken, setValidatePhonetoken)
    // Whether the object holds anything at all (an empty object or another
    // value holds nothing, and names no token to keep).
    KQ_FIELD(bool, holdsAnything, setHoldsAnything)
};

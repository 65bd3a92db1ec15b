#pragma once
// The session a sign-in opens: its token and the user's id, as the login,
// the registration and the social account's binding answer them.

#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"

class KQSessionModel {
public:
    KQSessionModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQSessionModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, token, setToken)
    KQ_FIELD(std::string, userId, setUserId)
};

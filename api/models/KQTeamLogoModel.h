#pragma once
// One of the service's built-in team logos.

#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"

class KQTeamLogoModel {
public:
    KQTeamLogoModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQTeamLogoModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, logoId, setLogoId)
    KQ_FIELD(std::string, logoUrl, setLogoUrl)
};

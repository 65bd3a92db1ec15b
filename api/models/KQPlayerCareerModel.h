#pragma once
// One line of a player's career list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQPlayerCareerModel {
public:
    KQPlayerCareerModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQPlayerCareerModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, Id, setId)
    KQ_FIELD(std::string, careerDate, setCareerDate)
    KQ_FIELD(std::string, careerDesc, setCareerDesc)
    KQ_FIELD(int64_t, careerTemplateId, setCareerTemplateId)
};

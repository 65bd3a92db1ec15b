#pragma once
// One column of the basketball box score.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQRulesModel {
public:
    KQRulesModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQRulesModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(int64_t, show, setShow)
    KQ_FIELD(std::string, keyEnName, setKeyEnName)
    KQ_FIELD(std::string, KeyCnName, setKeyCnName)
};

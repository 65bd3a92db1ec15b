#pragma once
// The application's configuration as the service gives it: the list of
// {"key", "value"} items ("keyValue"), handed on as it came to the setters
// of the configuration values.

#include <memory>

#include "api/models/KQModelSupport.h"

class KQConfigModel {
public:
    KQConfigModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQConfigModel> initWithDictionary(const platform::Json& dict);

    // The items; null when the answer has none.
    KQ_FIELD(platform::Json, keyValue, setKeyValue)
};

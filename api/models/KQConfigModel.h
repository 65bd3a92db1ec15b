#pragma once
// The application's configuration as the service gives it: the list of
// {"key", "value"} items ("keyValue"), each handed to the setter of its
// configuration value.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

// One item of the configuration: a value's name and the value as it came
// (a text, a number or anything else; null when it has none).
class KQConfigItemModel {
public:
    KQConfigItemModel() = default;
    static std::shared_ptr<KQConfigItemModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, key, setKey)
    KQ_FIELD(platform::Json, value, setValue)
};

class KQConfigModel {
public:
    KQConfigModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQConfigModel> initWithDictionary(const platform::Json& dict);

    // The items (those that are objects); none when the answer has no list,
    // an empty list when its list is of another kind.
    KQ_FIELD(std::optional<std::vector<std::shared_ptr<KQConfigItemModel>>>, keyValue, setKeyValue)
};

#pragma once
// The store's answer to the version look-up: its releases ("results"), the
// last one the latest.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

// One release the store lists: its version, when it is a text.
class KQStoreReleaseModel {
public:
    KQStoreReleaseModel() = default;
    static std::shared_ptr<KQStoreReleaseModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::optional<std::string>, version, setVersion)
};

class KQStoreLookupModel {
public:
    KQStoreLookupModel() = default;
    static std::shared_ptr<KQStoreLookupModel> initWithDictionary(const platform::Json& dict);

    // Every item of the list in its order (an item that is not an object an
    // empty release); none when the list is missing or not a list.
    KQ_FIELD(std::vector<std::shared_ptr<KQStoreReleaseModel>>, results, setResults)
};

#pragma once
// One event-template group: the event template ids it holds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQEventTypesModel {
public:
    KQEventTypesModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQEventTypesModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, eventName, setEventName)
    KQ_FIELD(std::vector<std::string>, eventTemplateIds, setEventTemplateIds)
    KQ_FIELD(int64_t, eventId, setEventId)
};

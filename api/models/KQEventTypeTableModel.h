#pragma once
// One table of event templates as the service gives it: its groups
// ("eventTypes").

#include <memory>
#include <vector>

#include "api/models/KQEventTypesModel.h"
#include "api/models/KQModelSupport.h"

class KQEventTypeTableModel {
public:
    KQEventTypeTableModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQEventTypeTableModel> initWithDictionary(const platform::Json& dict);

    // The groups (the objects of the list; empty without one).
    KQ_FIELD(std::vector<std::shared_ptr<KQEventTypesModel>>, eventTypes, setEventTypes)
};

#pragma once
// An answer of a game's events: the events of the page asked for and the
// game's state code at the time of the answer.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQGameEventDescripsModel.h"
#include "api/models/KQModelSupport.h"

class KQGameEventListModel {
public:
    KQGameEventListModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQGameEventListModel> initWithDictionary(const platform::Json& dict);

    // Every item of the list in its order, an item that is not an object as
    // an empty event.
    KQ_FIELD(std::vector<std::shared_ptr<KQGameEventDescripsModel>>, eventDescrips, setEventDescrips)
    KQ_FIELD(std::string, gameMixStatus, setGameMixStatus)
};

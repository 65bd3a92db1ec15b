#pragma once
// One clip of a video ("clips" of a video's row): its id and favourite mark
// as the service sent them, and its title.

#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"

class KQVideoClipModel {
public:
    KQVideoClipModel() = default;
    // Any value that is not an object gives an empty clip.
    static std::shared_ptr<KQVideoClipModel> initWithDictionary(const platform::Json& dict);

    // "id" as received (a number or a text); null when missing.
    KQ_FIELD(platform::Json, id, setId)
    KQ_FIELD(std::string, title, setTitle)
    // "isFavourite" as received; null when missing.
    KQ_FIELD(platform::Json, isFavourite, setIsFavourite)
};

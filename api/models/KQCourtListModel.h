#pragma once
// A venue's courts as the camera viewer needs them: the venue's own object
// ("stadium", handed to the viewer as sent; an empty object when missing or
// not an object) and its courts ("courtList", each with its cameras).

#include <memory>
#include <vector>

#include "api/models/KQModelSupport.h"

class Model;

class KQCourtListModel {
public:
    KQCourtListModel() = default;
    static std::shared_ptr<KQCourtListModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(platform::Json, stadium, setStadium)
    KQ_FIELD(std::vector<std::shared_ptr<Model>>, courtList, setCourtList)
};

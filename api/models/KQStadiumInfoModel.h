#pragma once
// A venue's introduction: the venue's record, and whether the answer's
// object held anything at all (a page with nothing to introduce says so).

#include <memory>

#include "api/models/KQModelSupport.h"

class Model;

class KQStadiumInfoModel {
public:
    KQStadiumInfoModel() = default;
    // Any value that is not an object gives an empty introduction.
    static std::shared_ptr<KQStadiumInfoModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::shared_ptr<Model>, stadium, setStadium)
    // The object had no member.
    KQ_FIELD(bool, isEmpty, setIsEmpty)
};

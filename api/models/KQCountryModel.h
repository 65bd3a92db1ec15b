#pragma once
// A county; nothing creates it (counties travel as dictionaries).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQCountryModel {
public:
    KQCountryModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQCountryModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(int64_t, cityId, setCityId)
    KQ_FIELD(int64_t, countryId, setCountryId)
    KQ_FIELD(std::string, countryName, setCountryName)
    KQ_FIELD(std::string, countryName_pinyin, setCountryName_pinyin)
};

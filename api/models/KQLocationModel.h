#pragma once
// One chosen place: province, city and county.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQLocationModel {
public:
    KQLocationModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQLocationModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, provinceId, setProvinceId)
    KQ_FIELD(std::string, provinceName, setProvinceName)
    KQ_FIELD(int64_t, cityId, setCityId)
    KQ_FIELD(std::string, cityName, setCityName)
    KQ_FIELD(std::string, countyId, setCountyId)
    KQ_FIELD(std::string, countyName, setCountyName)
};

// The position the venue page located last, as it stores it: latitude,
// longitude and the time it was taken, as texts ("" when missing).
class KQSavedPositionModel {
public:
    KQSavedPositionModel() = default;
    static std::shared_ptr<KQSavedPositionModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, loactionLat, setLoactionLat)
    KQ_FIELD(std::string, locationLng, setLocationLng)
    KQ_FIELD(std::string, locationDate, setLocationDate)
};

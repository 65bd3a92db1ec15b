#pragma once
// The venue filter the user saved ("FILTERDIC"): the chosen city, its
// counties' names and ids, the live choice and the county chosen.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQVenueFilterModel {
public:
    KQVenueFilterModel() = default;
    // Any value that is not an object gives an empty filter.
    static std::shared_ptr<KQVenueFilterModel> initWithDictionary(const platform::Json& dict);

    // "cityName" when it is a text.
    KQ_FIELD(std::optional<std::string>, cityName, setCityName)
    // "cityId", "isLive" and "countyId" as whole numbers (a number, or a text
    // that begins with one; 0 otherwise), each when present and not null.
    KQ_FIELD(std::optional<long long>, cityId, setCityId)
    KQ_FIELD(std::optional<long long>, isLive, setIsLive)
    KQ_FIELD(std::optional<long long>, countyId, setCountyId)
    // "countriesNameArray": the counties' names, as texts.
    KQ_FIELD(std::vector<std::string>, countriesNameArray, setCountriesNameArray)
    // "countriesIdArray": the counties' ids as they were sent; an empty list
    // when missing or not a list.
    KQ_FIELD(platform::Json, countriesIdArray, setCountriesIdArray)
};

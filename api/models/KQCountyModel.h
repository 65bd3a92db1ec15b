#pragma once
// One county (area) of a city, as the venue filter lists them ("id",
// "name") and as a city's list holds them ("countyId", "countyName"): its
// name and its id as sent (the filter sends the id back as it came).

#include <memory>
#include <optional>
#include <string>

#include "api/models/KQModelSupport.h"

class KQCountyModel {
public:
    KQCountyModel() = default;
    static std::shared_ptr<KQCountyModel> initWithDictionary(const platform::Json& dict);

    // "name" as text; none when missing or null.
    KQ_FIELD(std::optional<std::string>, name, setName)
    // "id" as sent; null when missing.
    KQ_FIELD(platform::Json, countyId, setCountyId)

public:
    // The id and the name as texts ("" when missing).
    std::string idText() const { return kqmodel::asText(countyId_); }
    std::string nameText() const { return name_.value_or(""); }
};

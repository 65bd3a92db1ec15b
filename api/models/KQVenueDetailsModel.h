#pragma once
// A venue's opening hours and features, as its introduction shows them.

#include <memory>
#include <optional>
#include <string>

#include "api/models/KQModelSupport.h"

// One entry of the opening hours: the day and the times, each when it is a
// text.
class KQBusinessHourModel {
public:
    KQBusinessHourModel() = default;
    static std::shared_ptr<KQBusinessHourModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::optional<std::string>, whatDay, setWhatDay)
    KQ_FIELD(std::optional<std::string>, startTime, setStartTime)
    KQ_FIELD(std::optional<std::string>, endTime, setEndTime)
};

// One feature of the venue: its text ("" when missing).
class KQStadiumFeatureModel {
public:
    KQStadiumFeatureModel() = default;
    static std::shared_ptr<KQStadiumFeatureModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, feature, setFeature)
};

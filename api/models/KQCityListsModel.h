#pragma once
// The city lists' answers: the usable and hot cities ("getUsefullCityList")
// or the province tree ("getAllProCtiyCountys"), with the version the next
// request sends back.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCityModel.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQProvinceModel.h"

class KQCityListsModel {
public:
    KQCityListsModel() = default;
    // A record from one JSON object; any other value gives an empty record.
    static std::shared_ptr<KQCityListsModel> initWithDictionary(const platform::Json& dict);

    // "versionNo" as text ("" when missing or null).
    KQ_FIELD(std::string, versionNo, setVersionNo)
    // The cities of "allCities" and "hotCities", and the provinces of
    // "pros"; items that are not objects are passed over.
    KQ_FIELD(std::vector<std::shared_ptr<KQCityModel>>, allCities, setAllCities)
    KQ_FIELD(std::vector<std::shared_ptr<KQCityModel>>, hotCities, setHotCities)
    KQ_FIELD(std::vector<std::shared_ptr<KQProvinceModel>>, pros, setPros)
    // Whether "pros" is a list with at least one item.
    KQ_FIELD(bool, listsProvinces, setListsProvinces)
};

/*
 * Turns a city answer into one record through a key table; a list the answer lacks leaves its
 * field at the default.
 */
#include "api/models/KQCityListsModel.h"

using namespace kqmodel;

std::shared_ptr<KQCityListsModel> KQCityListsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCityListsModel>();
    static const FieldTable<KQCityListsModel> table = {
        {"allCities", [](KQCityListsModel& r, const Json& v) { r.allCities_ = recordsFrom<KQCityModel>(v); }},
        {"hotCities", [](KQCityListsModel& r, const Json& v) { r.hotCities_ = recordsFrom<KQCityModel>(v); }},
        {"pros",
         [](KQCityListsModel& r, const Json& v) {
             r.pros_ = recordsFrom<KQProvinceModel>(v);
             // Judged on the raw list, not the records: [5] yields no province yet sets this true.
             r.listsProvinces_ = v.is_array() && !v.empty();
         }},
        {"versionNo", read::text<&KQCityListsModel::versionNo_>},
    };
    table.fill(*r, dict);
    return r;
}

#include "api/models/KQLocationModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& locationKeyTable() {
    static const KeyTable table = {
        {"provinceId", 0},
        {"provinceName", 1},
        {"cityId", 2},
        {"cityName", 3},
        {"countyId", 4},
        {"countyName", 5},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQLocationModel> KQLocationModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQLocationModel>();
    if (!dict.is_object()) return r;
    const auto& table = locationKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "provinceId"
                r->provinceId_ = asText(*v);
                break;
            case 1:  // "provinceName"
                r->provinceName_ = asText(*v);
                break;
            case 2:  // "cityId"
                r->cityId_ = asInteger(*v);
                break;
            case 3:  // "cityName"
                r->cityName_ = asText(*v);
                break;
            case 4:  // "countyId"
                r->countyId_ = asText(*v);
                break;
            case 5:  // "countyName"
                r->countyName_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

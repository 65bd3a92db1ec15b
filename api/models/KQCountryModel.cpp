#include "api/models/KQCountryModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& countryKeyTable() {
    static const KeyTable table = {
        {"cityId", 0},
        {"id", 1},
        {"name", 2},
        {"pinyin", 3},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQCountryModel> KQCountryModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCountryModel>();
    if (!dict.is_object()) return r;
    const auto& table = countryKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "cityId"
                r->cityId_ = asInteger(*v);
                break;
            case 1:  // "id"
                r->countryId_ = asInteger(*v);
                break;
            case 2:  // "name"
                r->countryName_ = asText(*v);
                break;
            case 3:  // "pinyin"
                r->countryName_pinyin_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

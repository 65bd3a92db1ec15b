#include "api/models/KQPlayerCareerModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& playerCareerKeyTable() {
    static const KeyTable table = {
        {"id", 0},
        {"careerDate", 1},
        {"careerDesc", 2},
        {"careerTemplateId", 3},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQPlayerCareerModel> KQPlayerCareerModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPlayerCareerModel>();
    if (!dict.is_object()) return r;
    const auto& table = playerCareerKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "id"
                r->Id_ = asText(*v);
                break;
            case 1:  // "careerDate"
                r->careerDate_ = asText(*v);
                break;
            case 2:  // "careerDesc"
                r->careerDesc_ = asText(*v);
                break;
            case 3:  // "careerTemplateId"
                r->careerTemplateId_ = static_cast<int32_t>(asInteger(*v));  // taken in the 32-bit range
                break;
            default:
                break;
        }
    }
    return r;
}

#include "api/models/KQRulesModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& rulesKeyTable() {
    static const KeyTable table = {
        {"show", 0},
        {"keyCnName", 1},
        {"keyEnName", 2},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQRulesModel> KQRulesModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQRulesModel>();
    if (!dict.is_object()) return r;
    const auto& table = rulesKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "show"
                r->show_ = asInteger(*v);
                break;
            case 1:  // "keyCnName"
                r->KeyCnName_ = asText(*v);
                break;
            case 2:  // "keyEnName"
                r->keyEnName_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

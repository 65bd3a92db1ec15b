#include "api/models/KQEventTypesModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& eventTypesKeyTable() {
    static const KeyTable table = {
        {"eventName", 0},
        {"id", 1},
        {"eventTemplateIds", 2},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQEventTypesModel> KQEventTypesModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQEventTypesModel>();
    if (!dict.is_object()) return r;
    const auto& table = eventTypesKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "eventName"
                r->eventName_ = asText(*v);
                break;
            case 1:  // "id"
                r->eventId_ = asInteger(*v);
                break;
            case 2:  // "eventTemplateIds"
                r->eventTemplateIds_ = splitAtCommas(asText(*v));
                break;
            default:
                break;
        }
    }
    return r;
}

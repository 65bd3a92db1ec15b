#include "api/models/KQMessageModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& messageKeyTable() {
    static const KeyTable table = {
        {"id", 0},
        {"extras", 1},
        {"bizType", 2},
        {"title", 3},
        {"body", 4},
        {"sendTime", 5},
        {"senderPhoto", 6},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQMessageModel> KQMessageModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQMessageModel>();
    if (!dict.is_object()) return r;
    const auto& table = messageKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "id"
                r->messageId_ = asText(*v);
                break;
            case 1:  // "extras"
                r->extras_ = *v;
                break;
            case 2:  // "bizType"
                r->bizType_ = asText(*v);
                break;
            case 3:  // "title"
                r->title_ = asText(*v);
                break;
            case 4:  // "body"
                r->body_ = asText(*v);
                break;
            case 5:  // "sendTime"
                r->sendTime_ = asText(*v);
                break;
            case 6:  // "senderPhoto"
                r->senderPhoto_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

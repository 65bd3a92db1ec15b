#include "api/models/KQApplyListModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& applyListKeyTable() {
    static const KeyTable table = {
        {"id", 0},
        {"applyUserId", 1},
        {"userName", 2},
        {"phone", 3},
        {"photoUrl", 4},
        {"memo", 5},
        {"applyTime", 6},
        {"applyState", 7},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQApplyListModel> KQApplyListModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQApplyListModel>();
    if (!dict.is_object()) return r;
    const auto& table = applyListKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "id"
                r->Id_ = asText(*v);
                break;
            case 1:  // "applyUserId"
                r->applyUserId_ = asText(*v);
                break;
            case 2:  // "userName"
                r->userName_ = asText(*v);
                break;
            case 3:  // "phone"
                r->phone_ = asText(*v);
                break;
            case 4:  // "photoUrl"
                r->photoUrl_ = asText(*v);
                break;
            case 5:  // "memo"
                r->memo_ = asText(*v);
                break;
            case 6:  // "applyTime"
                r->applyTime_ = asText(*v);
                break;
            case 7:  // "applyState"
                r->applyState_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

#include "api/models/KQPushMsgModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& pushMsgKeyTable() {
    static const KeyTable table = {
        {"gameId", 0},
        {"bizId", 1},
        {"videoId", 2},
        {"teamId", 3},
        {"playerId", 4},
        {"teamName", 5},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQPushMsgModel> KQPushMsgModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPushMsgModel>();
    if (!dict.is_object()) return r;
    const auto& table = pushMsgKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "gameId"
                r->gameId_ = asText(*v);
                break;
            case 1:  // "bizId"
                r->bizId_ = asText(*v);
                break;
            case 2:  // "videoId"
                r->videoId_ = asText(*v);
                break;
            case 3:  // "teamId"
                r->teamId_ = asText(*v);
                break;
            case 4:  // "playerId"
                r->playerId_ = asText(*v);
                break;
            case 5:  // "teamName"
                r->teamName_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

#include "api/models/KQPlayerModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& playerKeyTable() {
    static const KeyTable table = {
        {"playerName", 0},
        {"playerId", 1},
        {"playerNumber", 2},
        {"logoUrl", 3},
        {"isManager", 4},
        {"isMe", 5},
        {"isCreator", 6},
        {"phoneNumber", 7},
        {"team", 8},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQPlayerModel> KQPlayerModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPlayerModel>();
    if (!dict.is_object()) return r;
    const auto& table = playerKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "playerName"
                if (auto text = unescapedText(asText(*v))) r->playerName_ = *text;
                break;
            case 1:  // "playerId"
                r->playerId_ = asText(*v);
                break;
            case 2:  // "playerNumber"
                r->playerNumber_ = asText(*v);
                break;
            case 3:  // "logoUrl"
                r->logoUrl_ = asText(*v);
                break;
            case 4:  // "isManager"
                r->isManager_ = asText(*v);
                break;
            case 5:  // "isMe"
                r->isMe_ = flagUnlessZero(*v);
                break;
            case 6:  // "isCreator"
                r->isCreator_ = flagUnlessZero(*v);
                break;
            case 7:  // "phoneNumber"
                r->phoneNumber_ = asText(*v);
                break;
            case 8:  // "team"
                r->team_ = *v;
                break;
            default:
                break;
        }
    }
    return r;
}

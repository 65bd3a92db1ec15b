#include "api/models/KQPlayerLeagueDataModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& playerLeagueDataKeyTable() {
    static const KeyTable table = {
        {"autoOrderId", 0},
        {"playerLogoUrl", 1},
        {"playerName", 2},
        {"teamName", 3},
        {"rankingValue", 4},
        {"rankingValueAvg", 5},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQPlayerLeagueDataModel> KQPlayerLeagueDataModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPlayerLeagueDataModel>();
    if (!dict.is_object()) return r;
    const auto& table = playerLeagueDataKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "autoOrderId"
                r->autoOrderId_ = asText(*v);
                break;
            case 1:  // "playerLogoUrl"
                r->playerLogoUrl_ = asText(*v);
                break;
            case 2:  // "playerName"
                r->playerName_ = asText(*v);
                break;
            case 3:  // "teamName"
                r->teamName_ = asText(*v);
                break;
            case 4:  // "rankingValue"
                r->rankingValue_ = asText(*v);
                break;
            case 5:  // "rankingValueAvg"
                r->rankingValueAvg_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

#include "api/models/KQTeamProfileModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& teamProfileKeyTable() {
    static const KeyTable table = {
        {"teamId", 0},
        {"teamName", 1},
        {"teamNameBrief", 2},
        {"logoUrl", 3},
        {"logoId", 4},
        {"playerCount", 5},
        {"proName", 6},
        {"cityName", 7},
        {"teamColor", 8},
        {"countyName", 9},
        {"isManager", 10},
        {"isCreator", 11},
        {"sportType", 12},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQTeamProfileModel> KQTeamProfileModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQTeamProfileModel>();
    if (!dict.is_object()) return r;
    const auto& table = teamProfileKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "teamId"
                r->teamId_ = asText(*v);
                break;
            case 1:  // "teamName"
                r->teamName_ = asText(*v);
                // A name sent as an empty text reads as an unknown team.
                if (r->teamName_.empty()) r->teamName_ = "未知球队";
                break;
            case 2:  // "teamNameBrief"
                r->teamNameBrief_ = asText(*v);
                break;
            case 3:  // "logoUrl"
                r->logoUrl_ = asText(*v);
                break;
            case 4:  // "logoId"
                r->logoId_ = asText(*v);
                break;
            case 5:  // "playerCount"
                r->playerCount_ = asText(*v);
                break;
            case 6:  // "proName"
                r->proName_ = asText(*v);
                break;
            case 7:  // "cityName"
                r->cityName_ = asText(*v);
                break;
            case 8:  // "teamColor"
                r->teamColor_ = asText(*v);
                break;
            case 9:  // "countyName"
                r->countyName_ = asText(*v);
                break;
            case 10:  // "isManager"
                r->isManager_ = flagUnlessZero(*v);
                break;
            case 11:  // "isCreator"
                r->isCreator_ = flagUnlessZero(*v);
                break;
            case 12:  // "sportType"
                r->sportType_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

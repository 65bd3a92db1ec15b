#include "api/models/KQLeagueModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& leagueKeyTable() {
    static const KeyTable table = {
        {"leagueId", 0},
        {"leagueName", 1},
        {"leagueState", 2},
        {"logoUrl", 3},
        {"startDate", 4},
        {"endDate", 5},
        {"sportType", 6},
        {"teamCount", 7},
        {"leagueDesc", 8},
        {"citys", 9},
        {"leagueScheduleGroupName", 10},
        {"leagueScheduleSectionName", 11},
        {"gamesGoingCount", 12},
        {"videoIsOnShelf", 13},
        {"gameType", 14},
        {"leagueCompetitionRules", 15},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQLeagueModel> KQLeagueModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQLeagueModel>();
    if (!dict.is_object()) return r;
    const auto& table = leagueKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "leagueId"
                r->leagueId_ = asText(*v);
                break;
            case 1:  // "leagueName"
                r->leagueName_ = asText(*v);
                break;
            case 2:  // "leagueState"
                r->leagueState_ = asText(*v);
                break;
            case 3:  // "logoUrl"
                r->logoUrl_ = escapedAddress(asText(*v));
                break;
            case 4:  // "startDate"
                r->startDate_ = asText(*v);
                break;
            case 5:  // "endDate"
                r->endDate_ = asText(*v);
                break;
            case 6:  // "sportType"
                r->sportType_ = asText(*v);
                break;
            case 7:  // "teamCount"
                r->teamCount_ = asText(*v);
                break;
            case 8:  // "leagueDesc"
                r->leagueDesc_ = asText(*v);
                break;
            case 9:  // "citys"
                r->citys_ = *v;
                break;
            case 10:  // "leagueScheduleGroupName"
                r->leagueScheduleGroupName_ = asText(*v);
                break;
            case 11:  // "leagueScheduleSectionName"
                r->leagueScheduleSectionName_ = asText(*v);
                break;
            case 12:  // "gamesGoingCount"
                r->gamesGoingCount_ = asText(*v);
                break;
            case 13:  // "videoIsOnShelf"
                r->videoIsOnShelf_ = asText(*v);
                break;
            case 14:  // "gameType"
                r->gameType_ = asText(*v);
                break;
            case 15:  // "leagueCompetitionRules"
                r->leagueCompetitionRules_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

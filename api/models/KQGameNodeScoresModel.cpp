#include "api/models/KQGameNodeScoresModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& gameNodeScoresKeyTable() {
    static const KeyTable table = {
        {"competitionNode", 0},
        {"startTime", 1},
        {"endTime", 2},
        {"startAbsoluteTime", 3},
        {"endAbsoluteTime", 4},
        {"teamAScore", 5},
        {"teamBScore", 6},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQGameNodeScoresModel> KQGameNodeScoresModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameNodeScoresModel>();
    if (!dict.is_object()) return r;
    const auto& table = gameNodeScoresKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "competitionNode"
                r->competitionNode_ = asText(*v);
                break;
            case 1:  // "startTime"
                r->startTime_ = asReal(*v);
                break;
            case 2:  // "endTime"
                r->endTime_ = asReal(*v);
                break;
            case 3:  // "startAbsoluteTime"
                r->startAbsoluteTime_ = asText(*v);
                break;
            case 4:  // "endAbsoluteTime"
                r->endAbsoluteTime_ = asText(*v);
                break;
            case 5:  // "teamAScore"
                r->teamAScore_ = asInteger(*v);
                break;
            case 6:  // "teamBScore"
                r->teamBScore_ = asInteger(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

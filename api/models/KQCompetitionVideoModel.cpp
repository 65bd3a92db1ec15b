#include "api/models/KQCompetitionVideoModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& competitionVideoKeyTable() {
    static const KeyTable table = {
        {"videoId", 0},
        {"makeType", 1},
        {"videoPaths", 2},
        {"title", 3},
        {"cutVideoType", 4},
        {"manualVideoType", 5},
        {"date", 6},
        {"viewCount", 7},
        {"startTime", 8},
        {"screenshot", 9},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQCompetitionVideoModel> KQCompetitionVideoModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCompetitionVideoModel>();
    if (!dict.is_object()) return r;
    const auto& table = competitionVideoKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "videoId"
                r->videoId_ = asText(*v);
                break;
            case 1:  // "makeType"
                r->makeType_ = asText(*v);
                break;
            case 2:  // "videoPaths"
                r->videoPaths_ = *v;
                break;
            case 3:  // "title"
                r->title_ = asText(*v);
                break;
            case 4:  // "cutVideoType"
                r->cutVideoType_ = asText(*v);
                break;
            case 5:  // "manualVideoType"
                r->manualVideoType_ = asText(*v);
                break;
            case 6:  // "date"
                r->date_ = asText(*v);
                break;
            case 7:  // "viewCount"
                r->viewCount_ = asText(*v);
                break;
            case 8:  // "startTime"
                r->startTime_ = asText(*v);
                break;
            case 9:  // "screenshot"
                r->screenshot_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

#include "api/models/KQVideosModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& videosKeyTable() {
    static const KeyTable table = {
        {"clips", 0},
        {"courtId", 1},
        {"courtName", 2},
        {"custActionType", 3},
        {"date", 4},
        {"endTime", 5},
        {"hotValue", 6},
        {"id", 7},
        {"isFavourite", 8},
        {"path", 9},
        {"snapshot", 10},
        {"startTime", 11},
        {"timeLength", 12},
        {"title", 13},
        {"top", 14},
        {"type", 15},
        {"videoType", 16},
        {"viewCount", 17},
        {"videoPaths", 18},
        {"makeType", 19},
        {"cutVideoType", 20},
        {"manualVideoType", 21},
        {"screenshot", 22},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQVideosModel> KQVideosModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQVideosModel>();
    if (!dict.is_object()) return r;
    const auto& table = videosKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "clips"
                r->clips_ = *v;
                break;
            case 1:  // "courtId"
                r->courtId_ = asText(*v);
                break;
            case 2:  // "courtName"
                r->courtName_ = asText(*v);
                break;
            case 3:  // "custActionType"
                r->custActionType_ = asText(*v);
                break;
            case 4:  // "date"
                r->date_ = asText(*v);
                break;
            case 5:  // "endTime"
                r->endTime_ = asText(*v);
                break;
            case 6:  // "hotValue"
                r->hotValue_ = asText(*v);
                break;
            case 7:  // "id"
                r->ID_ = asText(*v);
                break;
            case 8:  // "isFavourite"
                r->isFavourite_ = asFlag(*v);
                break;
            case 9:  // "path"
                r->path_ = asText(*v);
                break;
            case 10:  // "snapshot"
                r->snapshot_ = asText(*v);
                break;
            case 11:  // "startTime"
                r->startTime_ = asText(*v);
                break;
            case 12:  // "timeLength"
                r->timeLength_ = asText(*v);
                break;
            case 13:  // "title"
                r->title_ = asText(*v);
                break;
            case 14:  // "top"
                r->top_ = asText(*v);
                break;
            case 15:  // "type"
                r->type_ = asText(*v);
                break;
            case 16:  // "videoType"
                r->videoType_ = asText(*v);
                break;
            case 17:  // "viewCount"
                r->viewCount_ = asText(*v);
                break;
            case 18:  // "videoPaths"
                r->videoPaths_ = *v;
                break;
            case 19:  // "makeType"
                r->makeType_ = asText(*v);
                break;
            case 20:  // "cutVideoType"
                r->cutVideoType_ = asText(*v);
                break;
            case 21:  // "manualVideoType"
                r->manualVideoType_ = asText(*v);
                break;
            case 22:  // "screenshot"
                r->screenshot_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

#include "api/models/KQGameClipsModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& gameClipsKeyTable() {
    static const KeyTable table = {
        {"stadiumId", 0},
        {"stadiumName", 1},
        {"courtId", 2},
        {"courtName", 3},
        {"courtPinyin", 4},
        {"id", 5},
        {"gameId", 6},
        {"title", 7},
        {"sportType", 8},
        {"startTime", 9},
        {"endTime", 10},
        {"date", 11},
        {"path", 12},
        {"snapshot", 13},
        {"screenshot", 14},
        {"type", 15},
        {"isFavourite", 16},
        {"videoType", 17},
        {"viewCount", 18},
        {"timeLength", 19},
        {"videoPaths", 20},
        {"makeType", 21},
        {"cutVideoType", 22},
        {"manualVideoType", 23},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQGameClipsModel> KQGameClipsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameClipsModel>();
    if (!dict.is_object()) return r;
    // Fields fed by more than one key: the key visited later wins.
    int order_snapshot = -1;
    const auto& table = gameClipsKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "stadiumId"
                r->stadiumId_ = asInteger(*v);
                break;
            case 1:  // "stadiumName"
                r->stadiumName_ = asText(*v);
                break;
            case 2:  // "courtId"
                r->courtId_ = asInteger(*v);
                break;
            case 3:  // "courtName"
                r->courtName_ = asText(*v);
                break;
            case 4:  // "courtPinyin"
                r->courtPinyin_ = asText(*v);
                break;
            case 5:  // "id"
                r->videoId_ = *v;
                break;
            case 6:  // "gameId"
                r->gameId_ = asText(*v);
                break;
            case 7:  // "title"
                r->videoTitle_ = asText(*v);
                r->title_ = asText(*v);
                break;
            case 8:  // "sportType"
                r->sportType_ = asText(*v);
                break;
            case 9:  // "startTime"
                r->startTime_ = asText(*v);
                break;
            case 10:  // "endTime"
                r->endTime_ = asText(*v);
                break;
            case 11:  // "date"
                r->date_ = asText(*v);
                break;
            case 12:  // "path"
                r->path_ = asText(*v);
                break;
            case 13:  // "snapshot"
                if (order_snapshot <= 13) {
                    order_snapshot = 13;
                    r->snapshot_ = asText(*v);
                }
                break;
            case 14:  // "screenshot"
                if (order_snapshot <= 14) {
                    order_snapshot = 14;
                    r->snapshot_ = asText(*v);
                }
                break;
            case 15:  // "type"
                r->type_ = asText(*v);
                break;
            case 16:  // "isFavourite"
                r->isFavourite_ = asFlag(*v);
                break;
            case 17:  // "videoType"
                r->videoType_ = asText(*v);
                break;
            case 18:  // "viewCount"
                r->viewCount_ = asText(*v);
                break;
            case 19:  // "timeLength"
                r->timeLength_ = asText(*v);
                break;
            case 20:  // "videoPaths"
                r->videoPaths_ = *v;
                break;
            case 21:  // "makeType"
                r->makeType_ = asText(*v);
                break;
            case 22:  // "cutVideoType"
                r->cutVideoType_ = asText(*v);
                break;
            case 23:  // "manualVideoType"
                r->manualVideoType_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

std::shared_ptr<KQGameClipsModel> KQGameClipsModel::fromCompetitionVideoModel(const KQCompetitionVideoModel& video) {
    auto clip = std::make_shared<KQGameClipsModel>();
    clip->setVideoId(platform::Json(asInteger(platform::Json(video.videoId()))));
    clip->setStartTime(video.startTime());
    clip->setVideoPaths(video.videoPaths());
    clip->setViewCount(video.viewCount());
    clip->setSnapshot(video.screenshot());
    clip->setDate(video.date());
    clip->setMakeType(video.makeType());
    clip->setCutVideoType(video.cutVideoType());
    clip->setManualVideoType(video.manualVideoType());
    clip->setTitle(video.title());
    clip->setVideoTitle(video.title());
    return clip;
}

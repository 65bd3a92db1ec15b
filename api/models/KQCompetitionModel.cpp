#include "api/models/KQCompetitionModel.h"

#include <string_view>

#include "api/models/KQCompetitionVideoModel.h"
using namespace kqmodel;

namespace {

// Each game video becomes a clip record; its start time keeps the time of day
// (the part after the last space) and its date the day (the part before the
// first space). Items that are not objects are passed over.
std::vector<std::shared_ptr<KQGameClipsModel>> clipsFromGameVideos(const Json& list) {
    std::vector<std::shared_ptr<KQGameClipsModel>> clips;
    if (!list.is_array()) return clips;
    clips.reserve(list.size());
    for (const auto& item : list) {
        if (!item.is_object()) continue;
        auto video = KQCompetitionVideoModel::initWithDictionary(item);
        const std::string& start = video->startTime();
        size_t space = start.rfind(' ');
        video->setStartTime(space == std::string::npos ? start : start.substr(space + 1));
        const std::string& date = video->date();
        video->setDate(date.substr(0, date.find(' ')));
        clips.push_back(KQGameClipsModel::fromCompetitionVideoModel(*video));
    }
    return clips;
}

}  // namespace

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& competitionKeyTable() {
    static const KeyTable table = {
        {"autoId", 0},
        {"gameId", 1},
        {"startTime", 2},
        {"endTime", 3},
        {"gameName", 4},
        {"isDel", 5},
        {"teamAScore", 6},
        {"teamBScore", 7},
        {"gameMixStatus", 8},
        {"hasVideo", 9},
        {"isFav", 10},
        {"cityId", 11},
        {"gameType", 12},
        {"commentCount", 13},
        {"livePullUrlLow", 14},
        {"livePullUrlHi", 15},
        {"livePushUrl", 16},
        {"sportType", 17},
        {"remark", 18},
        {"gameForesight", 19},
        {"homeTeam", 20},
        {"guestTeam", 21},
        {"league", 22},
        {"stadiumInfo", 23},
        {"gameModel", 24},
        {"praiseNum", 25},
        {"hasPraised", 26},
        {"playbackVideo", 27},
        {"comments", 28},
        {"videoCount", 29},
        {"videoList", 30},
        {"livePullPatch", 31},
        {"useCloudPatch", 32},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQCompetitionModel> KQCompetitionModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCompetitionModel>();
    if (!dict.is_object()) return r;
    const auto& table = competitionKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "autoId"
                r->autoId_ = asText(*v);
                break;
            case 1:  // "gameId"
                r->gameId_ = asText(*v);
                break;
            case 2:  // "startTime"
                r->startTime_ = asText(*v);
                break;
            case 3:  // "endTime"
                r->endTime_ = asText(*v);
                break;
            case 4:  // "gameName"
                r->gameName_ = asText(*v);
                break;
            case 5:  // "isDel"
                r->isDel_ = asText(*v);
                break;
            case 6:  // "teamAScore"
                r->teamAScore_ = asText(*v);
                break;
            case 7:  // "teamBScore"
                r->teamBScore_ = asText(*v);
                break;
            case 8:  // "gameMixStatus"
                r->gameMixStatus_ = asText(*v);
                break;
            case 9:  // "hasVideo"
                r->hasVideo_ = asText(*v);
                break;
            case 10:  // "isFav"
                r->isFav_ = asText(*v);
                break;
            case 11:  // "cityId"
                r->cityId_ = asText(*v);
                break;
            case 12:  // "gameType"
                r->gameType_ = asText(*v);
                break;
            case 13:  // "commentCount"
                r->commentCount_ = asText(*v);
                break;
            case 14:  // "livePullUrlLow"
                r->livePullUrlLow_ = asText(*v);
                break;
            case 15:  // "livePullUrlHi"
                r->livePullUrlHi_ = asText(*v);
                break;
            case 16:  // "livePushUrl"
                r->livePushUrl_ = asText(*v);
                break;
            case 17:  // "sportType"
                r->sportType_ = asText(*v);
                break;
            case 18:  // "remark"
                r->remark_ = asText(*v);
                break;
            case 19:  // "gameForesight"
                r->gameForesight_ = asText(*v);
                break;
            case 20:  // "homeTeam"
                r->homeTeam_ = recordFrom<KQTeamProfileModel>(*v);
                break;
            case 21:  // "guestTeam"
                r->guestTeam_ = recordFrom<KQTeamProfileModel>(*v);
                break;
            case 22:  // "league"
                r->league_ = recordFrom<KQLeagueModel>(*v);
                break;
            case 23:  // "stadiumInfo"
                r->stadiumInfo_ = recordFrom<Model>(*v);
                break;
            case 24:  // "gameModel"
                r->gameModel_ = asText(*v);
                break;
            case 25:  // "praiseNum"
                r->praiseNum_ = asText(*v);
                break;
            case 26:  // "hasPraised"
                r->hasPraised_ = asText(*v);
                break;
            case 27:  // "playbackVideo"
                r->playbackVideo_ = recordFrom<KQGameClipsModel>(*v);
                break;
            case 28:  // "comments"
                r->comments_ = recordsFrom<KQCommentModel>(*v);
                break;
            case 29:  // "videoCount"
                r->videoCount_ = asText(*v);
                break;
            case 30:  // "videoList"
                r->videoList_ = clipsFromGameVideos(*v);
                break;
            case 31:  // "livePullPatch"
                r->livePullPatch_ = asText(*v);
                break;
            case 32:  // "useCloudPatch"
                r->useCloudPatch_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

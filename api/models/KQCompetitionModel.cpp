/*
 * Builds a game record from one JSON answer, including its nested teams, league, venue, comments,
 * replay and clips. A key table sends each value to its field, and nested objects and lists go
 * through their own records' builders. The video list takes a longer path: each item is first read
 * as a game video, has its time and date shortened, and is then converted to a clip.
 */
#include "api/models/KQCompetitionModel.h"

#include <string_view>

#include "api/KQApiContext.h"
#include "api/models/KQCompetitionVideoModel.h"
using namespace kqmodel;

namespace {

// Each game video becomes a clip record; its start time keeps the time of day
// (the part after the last space) and its date the day (the part before the
// first space). Items that are not objects are passed over.
std::vector<std::shared_ptr<KQGameClipsModel>> clipsFromGameVideos(const Json& list) {
    std::vector<std::shared_ptr<KQGameClipsModel>> clips;
    if (!list.is_array()) return clips;
    // An upper bound, as skipped items add no clip.
    clips.reserve(list.size());
    for (const auto& item : list) {
        // Without this check such an item would become an empty video, and so an empty clip.
        if (!item.is_object()) continue;
        auto video = KQCompetitionVideoModel::initWithDictionary(item);
        const std::string& start = video->startTime();
        size_t space = start.rfind(' ');
        // "day 19:30" has its last space at 3, so the text from 4 on, "19:30", is kept; a text
        // without a space stays whole. Either branch yields a new string, so the setter never gets
        // a reference to the very text it replaces.
        video->setStartTime(space == std::string::npos ? start : start.substr(space + 1));
        const std::string& date = video->date();
        // "day 19:30" becomes "day". No branch is needed without a space: find then gives npos,
        // and substr up to npos takes the whole text.
        video->setDate(date.substr(0, date.find(' ')));
        // Has to follow both setters, because the clip is made from the shortened values. The
        // video record is released at the end of each pass; the list holds just the clips.
        clips.push_back(KQApiContext::gameClip(*video));
    }
    return clips;
}

}  // namespace

std::shared_ptr<KQCompetitionModel> KQCompetitionModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCompetitionModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQCompetitionModel> table = {
        {"autoId", read::text<&KQCompetitionModel::autoId_>},
        {"cityId", read::text<&KQCompetitionModel::cityId_>},
        {"commentCount", read::text<&KQCompetitionModel::commentCount_>},
        {"comments", [](KQCompetitionModel& r, const Json& v) { r.comments_ = recordsFrom<KQCommentModel>(v); }},
        {"endTime", read::text<&KQCompetitionModel::endTime_>},
        {"gameForesight", read::text<&KQCompetitionModel::gameForesight_>},
        {"gameId", read::text<&KQCompetitionModel::gameId_>},
        {"gameMixStatus", read::text<&KQCompetitionModel::gameMixStatus_>},
        {"gameModel", read::text<&KQCompetitionModel::gameModel_>},
        {"gameName", read::text<&KQCompetitionModel::gameName_>},
        {"gameType", read::text<&KQCompetitionModel::gameType_>},
        {"guestTeam", [](KQCompetitionModel& r, const Json& v) { r.guestTeam_ = recordFrom<KQTeamProfileModel>(v); }},
        {"hasPraised", read::text<&KQCompetitionModel::hasPraised_>},
        {"hasVideo", read::text<&KQCompetitionModel::hasVideo_>},
        {"homeTeam", [](KQCompetitionModel& r, const Json& v) { r.homeTeam_ = recordFrom<KQTeamProfileModel>(v); }},
        {"isDel", read::text<&KQCompetitionModel::isDel_>},
        {"isFav", read::text<&KQCompetitionModel::isFav_>},
        {"league", [](KQCompetitionModel& r, const Json& v) { r.league_ = recordFrom<KQLeagueModel>(v); }},
        {"livePullPatch", read::text<&KQCompetitionModel::livePullPatch_>},
        {"livePullUrlHi", read::text<&KQCompetitionModel::livePullUrlHi_>},
        {"livePullUrlLow", read::text<&KQCompetitionModel::livePullUrlLow_>},
        {"livePushUrl", read::text<&KQCompetitionModel::livePushUrl_>},
        {"playbackVideo",
         [](KQCompetitionModel& r, const Json& v) { r.playbackVideo_ = recordFrom<KQGameClipsModel>(v); }},
        {"praiseNum", read::text<&KQCompetitionModel::praiseNum_>},
        {"remark", read::text<&KQCompetitionModel::remark_>},
        {"sportType", read::text<&KQCompetitionModel::sportType_>},
        {"stadiumInfo", [](KQCompetitionModel& r, const Json& v) { r.stadiumInfo_ = recordFrom<Model>(v); }},
        {"startTime", read::text<&KQCompetitionModel::startTime_>},
        {"teamAScore", read::text<&KQCompetitionModel::teamAScore_>},
        {"teamBScore", read::text<&KQCompetitionModel::teamBScore_>},
        {"useCloudPatch", read::text<&KQCompetitionModel::useCloudPatch_>},
        {"videoCount", read::text<&KQCompetitionModel::videoCount_>},
        {"videoList", [](KQCompetitionModel& r, const Json& v) { r.videoList_ = clipsFromGameVideos(v); }},
    };
    // Keys that are absent or null are not visited, so a team, league, venue or replay the answer
    // lacks stays a null pointer, which readers have to check for. A missing game id does not stop
    // the record from being returned.
    table.fill(*r, dict);
    return r;
}

// The replay player's related list: its request and its answer.

#include "replay/KQRelatedVideoSource.h"

#include "api/KQOperations.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"

using platform::Json;

namespace {
// The text after the last blank (the time of a "date time").
std::string sourceAfterLastBlank(const std::string& text) {
    size_t blank = text.rfind(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}
}  // namespace

KQRelatedVideoSource::Kind KQRelatedVideoSource::kindOf(unsigned origin, bool isGame, bool isTeam, bool isLeague,
                                                        bool isPlayBack) {
    if (origin == 0) return Kind::Charts;
    if (isGame) return Kind::Game;
    if (isTeam) return Kind::Team;
    if (isLeague) return Kind::League;
    if (isPlayBack) return Kind::PlayBack;
    return Kind::Venue;
}

const KQOperation& KQRelatedVideoSource::operation() const {
    switch (kind) {
        case Kind::Charts: return kqop::getVideoClipsByDay;
        case Kind::Game: return kqop::getGameClips;
        case Kind::Team: return kqop::getGameOverVideoClips;
        case Kind::League: return kqop::getVideoesByLeagueId;
        case Kind::PlayBack: return kqop::getPlayBackVideoClips;
        case Kind::Venue: break;
    }
    return kqop::getStadiumOverview;
}

Json KQRelatedVideoSource::params() const {
    Json params;
    switch (kind) {
        case Kind::Charts:
            return {
                {"day", "7"}, {"pageSize", "20"}, {"sportType", KQUtility::getCurrentSportType()}, {"pageIndex", "1"}};
        case Kind::Game: params = {{"gameId", gameId}, {"clientId", clientId}}; break;
        case Kind::Team:
            return {
                {"gameId", gameId}, {"teamId", teamId}, {"displayFlag", "0"}, {"pageSize", "50"}, {"pageIndex", "1"}};
        case Kind::League: params = {{"leagueId", leagueId}, {"pageIndex", "1"}, {"pageSize", "50"}}; break;
        case Kind::PlayBack: return {{"gameId", gameId}};
        case Kind::Venue:
            params = {{"stadiumId", stadiumId}, {"pageSize", "50"}, {"pageIndex", "1"}, {"clientId", clientId}};
            break;
    }
    if (userId) params["userId"] = *userId;
    return params;
}

std::vector<std::shared_ptr<Model>> KQRelatedVideoSource::read(const Json& answer) const {
    std::vector<std::shared_ptr<Model>> list;
    const Json* data = platform::jsonFind(answer, "data");
    if (kind == Kind::League) {
        if (platform::jsonText(answer, "code") == "0" && data && data->is_array()) {
            for (const auto& item : *data) {
                auto m = Model::initWithDictionary(item);
                m->setStartTime(sourceAfterLastBlank(m->startTime()));
                m->setEndTime(sourceAfterLastBlank(m->endTime()));
                list.push_back(m);
            }
        }
        return list;
    }
    const char* key = kind == Kind::Charts                           ? "clipVideoDTOList"
                      : kind == Kind::Game                           ? "videoClipses"
                      : kind == Kind::Team || kind == Kind::PlayBack ? "videoList"
                                                                     : "videos";
    if (data && data->is_object() && data->contains(key) && (*data)[key].is_array())
        for (const auto& item : (*data)[key]) list.push_back(Model::initWithDictionary(item));
    return list;
}

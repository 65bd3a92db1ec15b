#include "api/models/KQCompetitionModel.h"

#include "api/models/KQCompetitionVideoModel.h"
using namespace kqmodel;

std::shared_ptr<KQCompetitionModel> KQCompetitionModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCompetitionModel>();
    if (const Json* v = present(dict, "autoId")) {
        r->autoId_ = asText(*v);
    }
    if (const Json* v = present(dict, "gameId")) {
        r->gameId_ = asText(*v);
    }
    if (const Json* v = present(dict, "startTime")) {
        r->startTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "endTime")) {
        r->endTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "gameName")) {
        r->gameName_ = asText(*v);
    }
    if (const Json* v = present(dict, "isDel")) {
        r->isDel_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamAScore")) {
        r->teamAScore_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamBScore")) {
        r->teamBScore_ = asText(*v);
    }
    if (const Json* v = present(dict, "gameMixStatus")) {
        r->gameMixStatus_ = asText(*v);
    }
    if (const Json* v = present(dict, "hasVideo")) {
        r->hasVideo_ = asText(*v);
    }
    if (const Json* v = present(dict, "isFav")) {
        r->isFav_ = asText(*v);
    }
    if (const Json* v = present(dict, "cityId")) {
        r->cityId_ = asText(*v);
    }
    if (const Json* v = present(dict, "gameType")) {
        r->gameType_ = asText(*v);
    }
    if (const Json* v = present(dict, "commentCount")) {
        r->commentCount_ = asText(*v);
    }
    if (const Json* v = present(dict, "livePullUrlLow")) {
        r->livePullUrlLow_ = asText(*v);
    }
    if (const Json* v = present(dict, "livePullUrlHi")) {
        r->livePullUrlHi_ = asText(*v);
    }
    if (const Json* v = present(dict, "livePushUrl")) {
        r->livePushUrl_ = asText(*v);
    }
    if (const Json* v = present(dict, "sportType")) {
        r->sportType_ = asText(*v);
    }
    if (const Json* v = present(dict, "remark")) {
        r->remark_ = asText(*v);
    }
    if (const Json* v = present(dict, "gameForesight")) {
        r->gameForesight_ = asText(*v);
    }
    if (const Json* v = present(dict, "homeTeam")) {
        r->homeTeam_ = recordFrom<KQTeamProfileModel>(*v);
    }
    if (const Json* v = present(dict, "guestTeam")) {
        r->guestTeam_ = recordFrom<KQTeamProfileModel>(*v);
    }
    if (const Json* v = present(dict, "league")) {
        r->league_ = recordFrom<KQLeagueModel>(*v);
    }
    if (const Json* v = present(dict, "stadiumInfo")) {
        r->stadiumInfo_ = recordFrom<Model>(*v);
    }
    if (const Json* v = present(dict, "gameModel")) {
        r->gameModel_ = asText(*v);
    }
    if (const Json* v = present(dict, "praiseNum")) {
        r->praiseNum_ = asText(*v);
    }
    if (const Json* v = present(dict, "hasPraised")) {
        r->hasPraised_ = asText(*v);
    }
    if (const Json* v = present(dict, "playbackVideo")) {
        r->playbackVideo_ = recordFrom<KQGameClipsModel>(*v);
    }
    if (const Json* v = present(dict, "comments")) {
        r->comments_ = recordsFrom<KQCommentModel>(*v);
    }
    if (const Json* v = present(dict, "videoCount")) {
        r->videoCount_ = asText(*v);
    }
    if (const Json* v = present(dict, "videoList")) {
        // Each game video becomes a clip record; its start time keeps the time
        // of day (the part after the last space) and its date the day (the
        // part before the first space).
        r->videoList_.clear();
        if (v->is_array()) {
            for (const auto& item : *v) {
                if (!item.is_object()) continue;
                auto video = KQCompetitionVideoModel::initWithDictionary(item);
                const std::string& start = video->startTime();
                video->setStartTime(start.substr(start.rfind(' ') == std::string::npos ? 0 : start.rfind(' ') + 1));
                const std::string& date = video->date();
                video->setDate(date.substr(0, date.find(' ')));
                r->videoList_.push_back(KQGameClipsModel::fromCompetitionVideoModel(*video));
            }
        }
    }
    if (const Json* v = present(dict, "livePullPatch")) {
        r->livePullPatch_ = asText(*v);
    }
    if (const Json* v = present(dict, "useCloudPatch")) {
        r->useCloudPatch_ = asText(*v);
    }
    return r;
}

#pragma once
// A game of the service: its two teams, scores, state code, league, venue,
// times, live addresses, praise and comment counts, replay and clips.
//
// State codes (`gameMixStatus`, compared as text): "1", "2" not started;
// "11", "13", "14" live with video; "12" live without video; "21" finished
// with videos; "22", "23" finished without.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"
#include "api/models/KQCommentModel.h"
#include "api/models/KQGameClipsModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"
#include "api/models/KQCommentModel.h"
#include "api/models/KQGameClipsModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"

class KQCompetitionModel {
public:
    KQCompetitionModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQCompetitionModel> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(kqmodel::isId(gameId_))

    KQ_FIELD(std::string, gameId, setGameId)
    KQ_FIELD(std::string, startTime, setStartTime)
    KQ_FIELD(std::string, endTime, setEndTime)
    KQ_FIELD(std::string, gameName, setGameName)
    KQ_FIELD(std::shared_ptr<KQTeamProfileModel>, homeTeam, setHomeTeam)
    KQ_FIELD(std::shared_ptr<KQTeamProfileModel>, guestTeam, setGuestTeam)
    KQ_FIELD(std::string, isDel, setIsDel)
    KQ_FIELD(std::string, teamAScore, setTeamAScore)
    KQ_FIELD(std::string, teamBScore, setTeamBScore)
    KQ_FIELD(std::string, gameMixStatus, setGameMixStatus)
    KQ_FIELD(std::shared_ptr<KQLeagueModel>, league, setLeague)
    KQ_FIELD(std::string, isFav, setIsFav)
    KQ_FIELD(std::string, autoId, setAutoId)
    KQ_FIELD(std::string, cityId, setCityId)
    KQ_FIELD(std::string, gameType, setGameType)
    KQ_FIELD(std::string, commentCount, setCommentCount)
    KQ_FIELD(std::string, livePullUrlLow, setLivePullUrlLow)
    KQ_FIELD(std::string, livePullUrlHi, setLivePullUrlHi)
    KQ_FIELD(std::string, livePushUrl, setLivePushUrl)
    KQ_FIELD(std::shared_ptr<Model>, stadiumInfo, setStadiumInfo)
    KQ_FIELD(std::string, sportType, setSportType)
    KQ_FIELD(std::string, remark, setRemark)
    KQ_FIELD(std::string, gameForesight, setGameForesight)
    KQ_FIELD(std::string, hasVideo, setHasVideo)
    KQ_FIELD(std::string, gameModel, setGameModel)
    KQ_FIELD(std::string, praiseNum, setPraiseNum)
    KQ_FIELD(std::string, hasPraised, setHasPraised)
    KQ_FIELD(std::shared_ptr<KQGameClipsModel>, playbackVideo, setPlaybackVideo)
    KQ_FIELD(std::string, videoCount, setVideoCount)
    KQ_FIELD(std::vector<std::shared_ptr<KQGameClipsModel>>, videoList, setVideoList)
    KQ_FIELD(std::vector<std::shared_ptr<KQCommentModel>>, comments, setComments)
    KQ_FIELD(std::string, livePullPatch, setLivePullPatch)
    KQ_FIELD(std::string, useCloudPatch, setUseCloudPatch)
};

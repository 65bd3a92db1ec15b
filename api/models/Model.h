#pragma once
// The wide record: venue, court, video and game rows alike; each kind of
// row fills the fields whose keys its object carries. A court's cameras and
// a video's clips are records of their own (KQCameraModel, KQVideoClipModel).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/models/KQBusinessModel.h"
#include "api/models/KQCameraModel.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQVideoPathModel.h"
#include "api/models/KQVenueDetailsModel.h"
#include "api/models/KQVideoClipModel.h"

class Model {
public:
    Model() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<Model> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(kqmodel::isId(ID_))

    KQ_FIELD(std::string, ID, setID)
    KQ_FIELD(platform::Json, videoID, setVideoID)
    KQ_FIELD(std::string, name, setName)
    KQ_FIELD(std::string, stadiumName, setStadiumName)
    KQ_FIELD(std::string, cityPinyin, setCityPinyin)
    KQ_FIELD(std::string, provinceId, setProvinceId)
    KQ_FIELD(std::string, cityId, setCityId)
    KQ_FIELD(std::string, alias, setAlias)
    KQ_FIELD(std::string, des, setDes)
    KQ_FIELD(std::string, longtitude, setLongtitude)
    KQ_FIELD(std::string, latitude, setLatitude)
    KQ_FIELD(std::string, types, setTypes)
    KQ_FIELD(std::string, address, setAddress)
    KQ_FIELD(std::string, openingTime, setOpeningTime)
    KQ_FIELD(std::string, closingTime, setClosingTime)
    KQ_FIELD(std::string, images, setImages)
    KQ_FIELD(std::string, livePath, setLivePath)
    KQ_FIELD(std::string, stadiumId, setStadiumId)
    KQ_FIELD(std::string, type, setType)
    KQ_FIELD(std::string, title, setTitle)
    KQ_FIELD(std::string, snapshot, setSnapshot)
    KQ_FIELD(std::string, path, setPath)
    KQ_FIELD(std::string, fieldId, setFieldId)
    KQ_FIELD(std::string, date, setDate)
    KQ_FIELD(std::string, startTime, setStartTime)
    KQ_FIELD(std::string, endTime, setEndTime)
    KQ_FIELD(std::string, player, setPlayer)
    KQ_FIELD(std::string, sportType, setSportType)
    // A video's clips: every item of the list (an item that is not an object
    // an empty clip).
    KQ_FIELD(std::vector<std::shared_ptr<KQVideoClipModel>>, clips, setClips)
    KQ_FIELD(std::string, videoTitle, setVideoTitle)
    // A court's cameras: every item of the list (an item that is not an
    // object a camera without an address); an empty list when "cameraList"
    // is not a list, none when it is missing or null.
    KQ_FIELD(std::optional<std::vector<std::shared_ptr<KQCameraModel>>>, cameraList, setCameraList)
    KQ_FIELD(std::string, cityName, setCityName)
    KQ_FIELD(std::string, courtName, setCourtName)
    // A venue's services; items that are not objects are passed over.
    KQ_FIELD(std::vector<std::shared_ptr<KQBusinessModel>>, businessList, setBusinessList)
    KQ_FIELD(platform::Json, isMain, setIsMain)
    KQ_FIELD(std::string, mainLivePath, setMainLivePath)
    KQ_FIELD(std::string, homeTeamName, setHomeTeamName)
    KQ_FIELD(std::string, guestTeamName, setGuestTeamName)
    KQ_FIELD(std::string, teamAScore, setTeamAScore)
    KQ_FIELD(std::string, teamBScore, setTeamBScore)
    KQ_FIELD(std::string, status, setStatus)
    KQ_FIELD(std::string, homeTeamLogoId, setHomeTeamLogoId)
    KQ_FIELD(std::string, guestTeamLogoId, setGuestTeamLogoId)
    KQ_FIELD(std::string, homeTeamLogoUrl, setHomeTeamLogoUrl)
    KQ_FIELD(std::string, guestTeamLogoUrl, setGuestTeamLogoUrl)
    KQ_FIELD(std::string, gameName, setGameName)
    KQ_FIELD(std::string, livePullUrlLow, setLivePullUrlLow)
    KQ_FIELD(std::string, livePullUrlHi, setLivePullUrlHi)
    KQ_FIELD(std::string, receiverPhone, setReceiverPhone)
    // A venue's features and opening hours: every item of each list (an item
    // that is not an object an empty record).
    KQ_FIELD(std::vector<std::shared_ptr<KQStadiumFeatureModel>>, stadiumFeatures, setStadiumFeatures)
    KQ_FIELD(std::vector<std::shared_ptr<KQBusinessHourModel>>, businessHours, setBusinessHours)
    KQ_FIELD(platform::Json, isFavorite, setIsFavorite)
    KQ_FIELD(platform::Json, parentVideoId, setParentVideoId)
    KQ_FIELD(platform::Json, favourite, setFavourite)
    KQ_FIELD(std::string, distance, setDistance)
    KQ_FIELD(std::string, gameEventRulesId, setGameEventRulesId)
    KQ_FIELD(std::string, leagueName, setLeagueName)
    // The answer named the league (its name may be empty): a record without
    // a league name is told from one whose name is empty.
    KQ_FIELD(bool, hasLeagueName, setHasLeagueName)
    KQ_FIELD(std::string, leagueShowStatus, setLeagueShowStatus)
    KQ_FIELD(std::string, leagueId, setLeagueId)
    KQ_FIELD(std::string, gameForesight, setGameForesight)
    KQ_FIELD(std::string, leagueScheduleId, setLeagueScheduleId)
    KQ_FIELD(std::string, leagueScheduleGroupName, setLeagueScheduleGroupName)
    KQ_FIELD(std::string, leagueScheduleGroupId, setLeagueScheduleGroupId)
    KQ_FIELD(std::string, leagueScheduleSectionName, setLeagueScheduleSectionName)
    KQ_FIELD(std::string, leagueScheduleIdSectionLevel, setLeagueScheduleIdSectionLevel)
    KQ_FIELD(std::string, timeLength, setTimeLength)
    KQ_FIELD(std::string, viewCount, setViewCount)
    KQ_FIELD(std::string, videoType, setVideoType)
    KQ_FIELD(std::string, homeTeamId, setHomeTeamId)
    KQ_FIELD(std::string, guestTeamId, setGuestTeamId)
    KQ_FIELD(std::vector<std::shared_ptr<KQVideoPathModel>>, videoPaths, setVideoPaths)
    KQ_FIELD(std::string, operation, setOperation)
    KQ_FIELD(std::string, enableHardware, setEnableHardware)
    KQ_FIELD(std::string, networkType, setNetworkType)
    KQ_FIELD(std::string, realityUplink, setRealityUplink)
    KQ_FIELD(std::string, realityDownlink, setRealityDownlink)
    KQ_FIELD(std::string, cameraPushStream, setCameraPushStream)
    KQ_FIELD(std::string, gameType, setGameType)
    KQ_FIELD(std::string, makeType, setMakeType)
    KQ_FIELD(std::string, cutVideoType, setCutVideoType)
    KQ_FIELD(std::string, manualVideoType, setManualVideoType)
    KQ_FIELD(std::string, gameModel, setGameModel)
    KQ_FIELD(std::string, livePullPatch, setLivePullPatch)
    KQ_FIELD(std::string, useCloudPatch, setUseCloudPatch)
};

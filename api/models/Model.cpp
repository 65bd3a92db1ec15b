#include "api/models/Model.h"

using namespace kqmodel;

std::shared_ptr<Model> Model::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<Model>();
    if (const Json* v = present(dict, "id")) {
        r->ID_ = asText(*v);
        r->videoID_ = *v;
    }
    if (const Json* v = present(dict, "videoId")) {
        r->videoID_ = *v;
        r->ID_ = asText(*v);
    }
    if (const Json* v = present(dict, "name")) {
        r->name_ = asText(*v);
    }
    if (const Json* v = present(dict, "stadiumName")) {
        r->stadiumName_ = asText(*v);
    }
    if (const Json* v = present(dict, "cityPinyin")) {
        r->cityPinyin_ = asText(*v);
    }
    if (const Json* v = present(dict, "provinceId")) {
        r->provinceId_ = asText(*v);
    }
    if (const Json* v = present(dict, "cityId")) {
        r->cityId_ = asText(*v);
    }
    if (const Json* v = present(dict, "alias")) {
        r->alias_ = asText(*v);
    }
    if (const Json* v = present(dict, "description")) {
        r->des_ = asText(*v);
    }
    if (const Json* v = present(dict, "longtitude")) {
        r->longtitude_ = asText(*v);
    }
    if (const Json* v = present(dict, "latitude")) {
        r->latitude_ = asText(*v);
    }
    if (const Json* v = present(dict, "types")) {
        r->types_ = asText(*v);
    }
    if (const Json* v = present(dict, "address")) {
        r->address_ = asText(*v);
    }
    if (const Json* v = present(dict, "openingTime")) {
        r->openingTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "closingTime")) {
        r->closingTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "images")) {
        r->images_ = escapedAddress(asText(*v));
    }
    if (const Json* v = present(dict, "livePath")) {
        r->livePath_ = escapedAddress(trimmed(asText(*v)));
    }
    if (const Json* v = present(dict, "stadiumId")) {
        r->stadiumId_ = asText(*v);
    }
    if (const Json* v = present(dict, "sportType")) {
        r->type_ = asText(*v);
    }
    if (const Json* v = present(dict, "title")) {
        r->title_ = asText(*v);
    }
    if (const Json* v = present(dict, "snapshot")) {
        r->snapshot_ = asText(*v);
    }
    if (const Json* v = present(dict, "screenshot")) {
        r->snapshot_ = asText(*v);
    }
    if (const Json* v = present(dict, "path")) {
        r->path_ = escapedAddress(asText(*v));
    }
    if (const Json* v = present(dict, "fieldId")) {
        r->fieldId_ = asText(*v);
    }
    if (const Json* v = present(dict, "date")) {
        r->date_ = asText(*v);
    }
    if (const Json* v = present(dict, "startTime")) {
        r->startTime_ = cutAtPoint(asText(*v));
    }
    if (const Json* v = present(dict, "endTime")) {
        r->endTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "player")) {
        r->player_ = asText(*v);
    }
    if (const Json* v = present(dict, "sportType")) {
        r->sportType_ = asText(*v);
    }
    if (const Json* v = present(dict, "clips")) {
        r->clips_ = *v;
    }
    if (const Json* v = present(dict, "videoTitle")) {
        r->videoTitle_ = asText(*v);
    }
    if (const Json* v = present(dict, "cameraList")) {
        r->cameraList_ = *v;
    }
    if (const Json* v = present(dict, "cityName")) {
        r->cityName_ = asText(*v);
    }
    if (const Json* v = present(dict, "courtName")) {
        r->courtName_ = asText(*v);
    }
    if (const Json* v = present(dict, "businessList")) {
        r->businessList_ = *v;
    }
    if (const Json* v = present(dict, "isMain")) {
        r->isMain_ = *v;
    }
    if (const Json* v = present(dict, "mainLivePath")) {
        r->mainLivePath_ = escapedAddress(asText(*v));
    }
    if (const Json* v = present(dict, "homeTeamName")) {
        r->homeTeamName_ = asText(*v);
    }
    if (const Json* v = present(dict, "guestTeamName")) {
        r->guestTeamName_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamAScore")) {
        r->teamAScore_ = asText(*v);
    }
    if (const Json* v = present(dict, "teamBScore")) {
        r->teamBScore_ = asText(*v);
    }
    if (const Json* v = present(dict, "status")) {
        r->status_ = asText(*v);
    }
    if (const Json* v = present(dict, "homeTeamLogoId")) {
        r->homeTeamLogoId_ = asText(*v);
    }
    if (const Json* v = present(dict, "guestTeamLogoId")) {
        r->guestTeamLogoId_ = asText(*v);
    }
    if (const Json* v = present(dict, "homeTeamLogoUrl")) {
        r->homeTeamLogoUrl_ = escapedAddress(asText(*v));
    }
    if (const Json* v = present(dict, "guestTeamLogoUrl")) {
        r->guestTeamLogoUrl_ = escapedAddress(asText(*v));
    }
    if (const Json* v = present(dict, "gameName")) {
        r->gameName_ = asText(*v);
    }
    if (const Json* v = present(dict, "livePullUrlLow")) {
        r->livePullUrlLow_ = escapedAddress(asText(*v));
    }
    if (const Json* v = present(dict, "livePullUrlHi")) {
        r->livePullUrlHi_ = escapedAddress(asText(*v));
    }
    if (const Json* v = present(dict, "receiverPhone")) {
        r->receiverPhone_ = asText(*v);
    }
    if (const Json* v = present(dict, "stadiumFeatures")) {
        r->stadiumFeatures_ = *v;
    }
    if (const Json* v = present(dict, "businessHours")) {
        r->businessHours_ = *v;
    }
    if (const Json* v = present(dict, "isFavourite")) {
        r->isFavorite_ = *v;
    }
    if (const Json* v = present(dict, "parentVideoId")) {
        r->parentVideoId_ = *v;
    }
    if (const Json* v = present(dict, "favourite")) {
        r->favourite_ = *v;
    }
    if (const Json* v = present(dict, "distance")) {
        r->distance_ = asText(*v);
    }
    if (const Json* v = present(dict, "gameEventRulesID")) {
        r->gameEventRulesId_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueName")) {
        r->leagueName_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueShowStatus")) {
        r->leagueShowStatus_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueId")) {
        r->leagueId_ = asText(*v);
    }
    if (const Json* v = present(dict, "gameForesight")) {
        r->gameForesight_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueScheduleId")) {
        r->leagueScheduleId_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueScheduleGroupName")) {
        r->leagueScheduleGroupName_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueScheduleGroupId")) {
        r->leagueScheduleGroupId_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueScheduleSectionName")) {
        r->leagueScheduleSectionName_ = asText(*v);
    }
    if (const Json* v = present(dict, "leagueScheduleIdSectionLevel")) {
        r->leagueScheduleIdSectionLevel_ = asText(*v);
    }
    if (const Json* v = present(dict, "timeLength")) {
        r->timeLength_ = asText(*v);
    }
    if (const Json* v = present(dict, "viewCount")) {
        r->viewCount_ = asText(*v);
    }
    if (const Json* v = present(dict, "videoType")) {
        r->videoType_ = asText(*v);
    }
    if (const Json* v = present(dict, "homeTeamId")) {
        r->homeTeamId_ = asText(*v);
    }
    if (const Json* v = present(dict, "guestTeamId")) {
        r->guestTeamId_ = asText(*v);
    }
    if (const Json* v = present(dict, "videoPaths")) {
        r->videoPaths_ = *v;
    }
    if (const Json* v = present(dict, "operation")) {
        r->operation_ = asText(*v);
    }
    if (const Json* v = present(dict, "enableHardware")) {
        r->enableHardware_ = asText(*v);
    }
    if (const Json* v = present(dict, "networkType")) {
        r->networkType_ = asText(*v);
    }
    if (const Json* v = present(dict, "realityUplink")) {
        r->realityUplink_ = asText(*v);
    }
    if (const Json* v = present(dict, "realityDownlink")) {
        r->realityDownlink_ = asText(*v);
    }
    if (const Json* v = present(dict, "cameraPushStream")) {
        r->cameraPushStream_ = asText(*v);
    }
    if (const Json* v = present(dict, "gameType")) {
        r->gameType_ = asText(*v);
    }
    if (const Json* v = present(dict, "makeType")) {
        r->makeType_ = asText(*v);
    }
    if (const Json* v = present(dict, "cutVideoType")) {
        r->cutVideoType_ = asText(*v);
    }
    if (const Json* v = present(dict, "manualVideoType")) {
        r->manualVideoType_ = asText(*v);
    }
    if (const Json* v = present(dict, "gameModel")) {
        r->gameModel_ = asText(*v);
    }
    if (const Json* v = present(dict, "livePullPatch")) {
        r->livePullPatch_ = asText(*v);
    }
    if (const Json* v = present(dict, "useCloudPatch")) {
        r->useCloudPatch_ = asText(*v);
    }
    return r;
}

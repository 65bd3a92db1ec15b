#include "api/models/Model.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& keyTable() {
    static const KeyTable table = {
        {"id", 0},
        {"videoId", 1},
        {"name", 2},
        {"stadiumName", 3},
        {"cityPinyin", 4},
        {"provinceId", 5},
        {"cityId", 6},
        {"alias", 7},
        {"description", 8},
        {"longtitude", 9},
        {"latitude", 10},
        {"types", 11},
        {"address", 12},
        {"openingTime", 13},
        {"closingTime", 14},
        {"images", 15},
        {"livePath", 16},
        {"stadiumId", 17},
        {"sportType", 18},
        {"title", 19},
        {"snapshot", 20},
        {"screenshot", 21},
        {"path", 22},
        {"fieldId", 23},
        {"date", 24},
        {"startTime", 25},
        {"endTime", 26},
        {"player", 27},
        {"clips", 28},
        {"videoTitle", 29},
        {"cameraList", 30},
        {"cityName", 31},
        {"courtName", 32},
        {"businessList", 33},
        {"isMain", 34},
        {"mainLivePath", 35},
        {"homeTeamName", 36},
        {"guestTeamName", 37},
        {"teamAScore", 38},
        {"teamBScore", 39},
        {"status", 40},
        {"homeTeamLogoId", 41},
        {"guestTeamLogoId", 42},
        {"homeTeamLogoUrl", 43},
        {"guestTeamLogoUrl", 44},
        {"gameName", 45},
        {"livePullUrlLow", 46},
        {"livePullUrlHi", 47},
        {"receiverPhone", 48},
        {"stadiumFeatures", 49},
        {"businessHours", 50},
        {"isFavourite", 51},
        {"parentVideoId", 52},
        {"favourite", 53},
        {"distance", 54},
        {"gameEventRulesID", 55},
        {"leagueName", 56},
        {"leagueShowStatus", 57},
        {"leagueId", 58},
        {"gameForesight", 59},
        {"leagueScheduleId", 60},
        {"leagueScheduleGroupName", 61},
        {"leagueScheduleGroupId", 62},
        {"leagueScheduleSectionName", 63},
        {"leagueScheduleIdSectionLevel", 64},
        {"timeLength", 65},
        {"viewCount", 66},
        {"videoType", 67},
        {"homeTeamId", 68},
        {"guestTeamId", 69},
        {"videoPaths", 70},
        {"operation", 71},
        {"enableHardware", 72},
        {"networkType", 73},
        {"realityUplink", 74},
        {"realityDownlink", 75},
        {"cameraPushStream", 76},
        {"gameType", 77},
        {"makeType", 78},
        {"cutVideoType", 79},
        {"manualVideoType", 80},
        {"gameModel", 81},
        {"livePullPatch", 82},
        {"useCloudPatch", 83},
    };
    return table;
}

}  // namespace

std::shared_ptr<Model> Model::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<Model>();
    if (!dict.is_object()) return r;
    // Fields fed by more than one key: the key visited later wins.
    int order_ID = -1;
    int order_snapshot = -1;
    int order_videoID = -1;
    const auto& table = keyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "id"
                if (order_ID <= 0) {
                    order_ID = 0;
                    r->ID_ = asText(*v);
                }
                if (order_videoID <= 0) {
                    order_videoID = 0;
                    r->videoID_ = *v;
                }
                break;
            case 1:  // "videoId"
                if (order_videoID <= 1) {
                    order_videoID = 1;
                    r->videoID_ = *v;
                }
                if (order_ID <= 1) {
                    order_ID = 1;
                    r->ID_ = asText(*v);
                }
                break;
            case 2:  // "name"
                r->name_ = asText(*v);
                break;
            case 3:  // "stadiumName"
                r->stadiumName_ = asText(*v);
                break;
            case 4:  // "cityPinyin"
                r->cityPinyin_ = asText(*v);
                break;
            case 5:  // "provinceId"
                r->provinceId_ = asText(*v);
                break;
            case 6:  // "cityId"
                r->cityId_ = asText(*v);
                break;
            case 7:  // "alias"
                r->alias_ = asText(*v);
                break;
            case 8:  // "description"
                r->des_ = asText(*v);
                break;
            case 9:  // "longtitude"
                r->longtitude_ = asText(*v);
                break;
            case 10:  // "latitude"
                r->latitude_ = asText(*v);
                break;
            case 11:  // "types"
                r->types_ = asText(*v);
                break;
            case 12:  // "address"
                r->address_ = asText(*v);
                break;
            case 13:  // "openingTime"
                r->openingTime_ = asText(*v);
                break;
            case 14:  // "closingTime"
                r->closingTime_ = asText(*v);
                break;
            case 15:  // "images"
                r->images_ = escapedAddress(asText(*v));
                break;
            case 16:  // "livePath"
                r->livePath_ = escapedAddress(trimmed(asText(*v)));
                break;
            case 17:  // "stadiumId"
                r->stadiumId_ = asText(*v);
                break;
            case 18:  // "sportType"
                r->type_ = asText(*v);
                r->sportType_ = asText(*v);
                break;
            case 19:  // "title"
                r->title_ = asText(*v);
                break;
            case 20:  // "snapshot"
                if (order_snapshot <= 20) {
                    order_snapshot = 20;
                    r->snapshot_ = asText(*v);
                }
                break;
            case 21:  // "screenshot"
                if (order_snapshot <= 21) {
                    order_snapshot = 21;
                    r->snapshot_ = asText(*v);
                }
                break;
            case 22:  // "path"
                r->path_ = escapedAddress(asText(*v));
                break;
            case 23:  // "fieldId"
                r->fieldId_ = asText(*v);
                break;
            case 24:  // "date"
                r->date_ = asText(*v);
                break;
            case 25:  // "startTime"
                r->startTime_ = cutAtPoint(asText(*v));
                break;
            case 26:  // "endTime"
                r->endTime_ = asText(*v);
                break;
            case 27:  // "player"
                r->player_ = asText(*v);
                break;
            case 28:  // "clips"
                r->clips_ = *v;
                break;
            case 29:  // "videoTitle"
                r->videoTitle_ = asText(*v);
                break;
            case 30:  // "cameraList"
                r->cameraList_ = *v;
                break;
            case 31:  // "cityName"
                r->cityName_ = asText(*v);
                break;
            case 32:  // "courtName"
                r->courtName_ = asText(*v);
                break;
            case 33:  // "businessList"
                r->businessList_ = *v;
                break;
            case 34:  // "isMain"
                r->isMain_ = *v;
                break;
            case 35:  // "mainLivePath"
                r->mainLivePath_ = escapedAddress(asText(*v));
                break;
            case 36:  // "homeTeamName"
                r->homeTeamName_ = asText(*v);
                break;
            case 37:  // "guestTeamName"
                r->guestTeamName_ = asText(*v);
                break;
            case 38:  // "teamAScore"
                r->teamAScore_ = asText(*v);
                break;
            case 39:  // "teamBScore"
                r->teamBScore_ = asText(*v);
                break;
            case 40:  // "status"
                r->status_ = asText(*v);
                break;
            case 41:  // "homeTeamLogoId"
                r->homeTeamLogoId_ = asText(*v);
                break;
            case 42:  // "guestTeamLogoId"
                r->guestTeamLogoId_ = asText(*v);
                break;
            case 43:  // "homeTeamLogoUrl"
                r->homeTeamLogoUrl_ = escapedAddress(asText(*v));
                break;
            case 44:  // "guestTeamLogoUrl"
                r->guestTeamLogoUrl_ = escapedAddress(asText(*v));
                break;
            case 45:  // "gameName"
                r->gameName_ = asText(*v);
                break;
            case 46:  // "livePullUrlLow"
                r->livePullUrlLow_ = escapedAddress(asText(*v));
                break;
            case 47:  // "livePullUrlHi"
                r->livePullUrlHi_ = escapedAddress(asText(*v));
                break;
            case 48:  // "receiverPhone"
                r->receiverPhone_ = asText(*v);
                break;
            case 49:  // "stadiumFeatures"
                r->stadiumFeatures_ = *v;
                break;
            case 50:  // "businessHours"
                r->businessHours_ = *v;
                break;
            case 51:  // "isFavourite"
                r->isFavorite_ = *v;
                break;
            case 52:  // "parentVideoId"
                r->parentVideoId_ = *v;
                break;
            case 53:  // "favourite"
                r->favourite_ = *v;
                break;
            case 54:  // "distance"
                r->distance_ = asText(*v);
                break;
            case 55:  // "gameEventRulesID"
                r->gameEventRulesId_ = asText(*v);
                break;
            case 56:  // "leagueName"
                r->leagueName_ = asText(*v);
                break;
            case 57:  // "leagueShowStatus"
                r->leagueShowStatus_ = asText(*v);
                break;
            case 58:  // "leagueId"
                r->leagueId_ = asText(*v);
                break;
            case 59:  // "gameForesight"
                r->gameForesight_ = asText(*v);
                break;
            case 60:  // "leagueScheduleId"
                r->leagueScheduleId_ = asText(*v);
                break;
            case 61:  // "leagueScheduleGroupName"
                r->leagueScheduleGroupName_ = asText(*v);
                break;
            case 62:  // "leagueScheduleGroupId"
                r->leagueScheduleGroupId_ = asText(*v);
                break;
            case 63:  // "leagueScheduleSectionName"
                r->leagueScheduleSectionName_ = asText(*v);
                break;
            case 64:  // "leagueScheduleIdSectionLevel"
                r->leagueScheduleIdSectionLevel_ = asText(*v);
                break;
            case 65:  // "timeLength"
                r->timeLength_ = asText(*v);
                break;
            case 66:  // "viewCount"
                r->viewCount_ = asText(*v);
                break;
            case 67:  // "videoType"
                r->videoType_ = asText(*v);
                break;
            case 68:  // "homeTeamId"
                r->homeTeamId_ = asText(*v);
                break;
            case 69:  // "guestTeamId"
                r->guestTeamId_ = asText(*v);
                break;
            case 70:  // "videoPaths"
                r->videoPaths_ = *v;
                break;
            case 71:  // "operation"
                r->operation_ = asText(*v);
                break;
            case 72:  // "enableHardware"
                r->enableHardware_ = asText(*v);
                break;
            case 73:  // "networkType"
                r->networkType_ = asText(*v);
                break;
            case 74:  // "realityUplink"
                r->realityUplink_ = asText(*v);
                break;
            case 75:  // "realityDownlink"
                r->realityDownlink_ = asText(*v);
                break;
            case 76:  // "cameraPushStream"
                r->cameraPushStream_ = asText(*v);
                break;
            case 77:  // "gameType"
                r->gameType_ = asText(*v);
                break;
            case 78:  // "makeType"
                r->makeType_ = asText(*v);
                break;
            case 79:  // "cutVideoType"
                r->cutVideoType_ = asText(*v);
                break;
            case 80:  // "manualVideoType"
                r->manualVideoType_ = asText(*v);
                break;
            case 81:  // "gameModel"
                r->gameModel_ = asText(*v);
                break;
            case 82:  // "livePullPatch"
                r->livePullPatch_ = asText(*v);
                break;
            case 83:  // "useCloudPatch"
                r->useCloudPatch_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

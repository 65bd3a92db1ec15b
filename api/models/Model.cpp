/*
 * Turns one JSON object into a Model by walking a single table that pairs each key with a reader.
 * Plain fields go through the shared read helpers, nested lists become vectors of other records,
 * and small lambdas handle the keys that touch two fields. The table is a function-local static,
 * built on the first call and used by later ones; its lambdas capture nothing, so no state passes
 * from one record to the next. Where two keys write the same field, the order of the rows decides
 * the result.
 */
#include "api/models/Model.h"

using namespace kqmodel;

// Makes an empty record and lets the table fill it, so the returned pointer is never null, even
// for input with none of the keys. To read a new key, add a row here and a field in the class;
// place the row with care if another row already writes that field.
std::shared_ptr<Model> Model::initWithDictionary(const platform::Json& dict) {
    // The keys this record reads, in the order they are read: "videoId" after
    // "id" and "screenshot" after "snapshot", so the later of each pair wins.
    static const FieldTable<Model> table = {
        {"id",
         [](Model& r, const Json& v) {
             // One key fills both forms of the id: ID_ holds it as text, videoID_ keeps the JSON
             // value as it came, so a number stays a number there.
             r.ID_ = asText(v);
             r.videoID_ = v;
         }},
        {"videoId",
         [](Model& r, const Json& v) {
             // Overwrites what "id" stored, in both fields, so the two always come from the same
             // key after a fill. With id 7 and videoId 9, the earlier row sets both from 7 and
             // this one then sets both from 9; with id alone, both keep 7.
             r.videoID_ = v;
             r.ID_ = asText(v);
         }},
        {"name", read::text<&Model::name_>},
        {"stadiumName", read::text<&Model::stadiumName_>},
        {"cityPinyin", read::text<&Model::cityPinyin_>},
        {"provinceId", read::text<&Model::provinceId_>},
        {"cityId", read::text<&Model::cityId_>},
        {"alias", read::text<&Model::alias_>},
        {"description", read::text<&Model::des_>},
        {"longtitude", read::text<&Model::longtitude_>},
        {"latitude", read::text<&Model::latitude_>},
        {"types", read::text<&Model::types_>},
        {"address", read::text<&Model::address_>},
        {"openingTime", read::text<&Model::openingTime_>},
        {"closingTime", read::text<&Model::closingTime_>},
        {"images", read::address<&Model::images_>},
        {"livePath", read::trimmedAddress<&Model::livePath_>},
        {"stadiumId", read::text<&Model::stadiumId_>},
        {"sportType",
         [](Model& r, const Json& v) {
             // The table has no "type" key: type_ is filled only from here and holds the same text
             // as sportType_. Changing one of them later through its setter leaves the other as it
             // was.
             r.type_ = asText(v);
             r.sportType_ = asText(v);
         }},
        {"title", read::text<&Model::title_>},
        {"snapshot", read::text<&Model::snapshot_>},
        {"screenshot", read::text<&Model::snapshot_>},
        {"path", read::address<&Model::path_>},
        {"fieldId", read::text<&Model::fieldId_>},
        {"date", read::text<&Model::date_>},
        {"startTime", read::time<&Model::startTime_>},
        {"endTime", read::text<&Model::endTime_>},
        {"player", read::text<&Model::player_>},
        {"clips", [](Model& r, const Json& v) { r.clips_ = recordsOfEveryItem<KQVideoClipModel>(v); }},
        {"videoTitle", read::text<&Model::videoTitle_>},
        {"cameraList", [](Model& r, const Json& v) { r.cameraList_ = recordsOfEveryItem<KQCameraModel>(v); }},
        {"cityName", read::text<&Model::cityName_>},
        {"courtName", read::text<&Model::courtName_>},
        {"businessList", [](Model& r, const Json& v) { r.businessList_ = recordsFrom<KQBusinessModel>(v); }},
        {"isMain", read::value<&Model::isMain_>},
        {"mainLivePath", read::address<&Model::mainLivePath_>},
        {"homeTeamName", read::text<&Model::homeTeamName_>},
        {"guestTeamName", read::text<&Model::guestTeamName_>},
        {"teamAScore", read::text<&Model::teamAScore_>},
        {"teamBScore", read::text<&Model::teamBScore_>},
        {"status", read::text<&Model::status_>},
        {"homeTeamLogoId", read::text<&Model::homeTeamLogoId_>},
        {"guestTeamLogoId", read::text<&Model::guestTeamLogoId_>},
        {"homeTeamLogoUrl", read::address<&Model::homeTeamLogoUrl_>},
        {"guestTeamLogoUrl", read::address<&Model::guestTeamLogoUrl_>},
        {"gameName", read::text<&Model::gameName_>},
        {"livePullUrlLow", read::address<&Model::livePullUrlLow_>},
        {"livePullUrlHi", read::address<&Model::livePullUrlHi_>},
        {"receiverPhone", read::text<&Model::receiverPhone_>},
        {"stadiumFeatures",
         [](Model& r, const Json& v) { r.stadiumFeatures_ = recordsOfEveryItem<KQStadiumFeatureModel>(v); }},
        {"businessHours",
         [](Model& r, const Json& v) { r.businessHours_ = recordsOfEveryItem<KQBusinessHourModel>(v); }},
        {"isFavourite", read::value<&Model::isFavorite_>},
        {"parentVideoId", read::value<&Model::parentVideoId_>},
        {"favourite", read::value<&Model::favourite_>},
        {"distance", read::text<&Model::distance_>},
        {"gameEventRulesID", read::text<&Model::gameEventRulesId_>},
        {"leagueName",
         [](Model& r, const Json& v) {
             // An empty name is stored like any other, so leagueName_ alone cannot tell "the name
             // is empty" from "no name was sent".
             r.leagueName_ = asText(v);
             // Set only when this row runs. {"leagueName": ""} gives an empty name with the flag
             // true, while an object without the key leaves the flag untouched.
             r.hasLeagueName_ = true;
         }},
        {"leagueShowStatus", read::text<&Model::leagueShowStatus_>},
        {"leagueId", read::text<&Model::leagueId_>},
        {"gameForesight", read::text<&Model::gameForesight_>},
        {"leagueScheduleId", read::text<&Model::leagueScheduleId_>},
        {"leagueScheduleGroupName", read::text<&Model::leagueScheduleGroupName_>},
        {"leagueScheduleGroupId", read::text<&Model::leagueScheduleGroupId_>},
        {"leagueScheduleSectionName", read::text<&Model::leagueScheduleSectionName_>},
        {"leagueScheduleIdSectionLevel", read::text<&Model::leagueScheduleIdSectionLevel_>},
        {"timeLength", read::text<&Model::timeLength_>},
        {"viewCount", read::text<&Model::viewCount_>},
        {"videoType", read::text<&Model::videoType_>},
        {"homeTeamId", read::text<&Model::homeTeamId_>},
        {"guestTeamId", read::text<&Model::guestTeamId_>},
        {"videoPaths", [](Model& r, const Json& v) { r.videoPaths_ = recordsFrom<KQVideoPathModel>(v); }},
        {"operation", read::text<&Model::operation_>},
        {"enableHardware", read::text<&Model::enableHardware_>},
        {"networkType", read::text<&Model::networkType_>},
        {"realityUplink", read::text<&Model::realityUplink_>},
        {"realityDownlink", read::text<&Model::realityDownlink_>},
        {"cameraPushStream", read::text<&Model::cameraPushStream_>},
        {"gameType", read::text<&Model::gameType_>},
        {"makeType", read::text<&Model::makeType_>},
        {"cutVideoType", read::text<&Model::cutVideoType_>},
        {"manualVideoType", read::text<&Model::manualVideoType_>},
        {"gameModel", read::text<&Model::gameModel_>},
        {"livePullPatch", read::text<&Model::livePullPatch_>},
        {"useCloudPatch", read::text<&Model::useCloudPatch_>},
    };
    auto r = std::make_shared<Model>();
    // The readers write straight into the record's own members, so this must come after the record
    // is made and before it is handed out.
    table.fill(*r, dict);
    return r;
}

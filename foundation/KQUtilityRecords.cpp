// Record conversions, distances and the offline catalogue entries.

#include <cmath>

#include "api/models/KQCacheCatalogue.h"
#include "api/models/KQCachedFileModel.h"
#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameClipsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"

std::shared_ptr<KQGameClipsModel> KQUtility::getGameClipsModelWithCompetitionVideoModel(
    const KQCompetitionVideoModel& video) {
    return KQGameClipsModel::fromCompetitionVideoModel(video);
}

// Never returns null: without a game the caller gets a fresh, unfilled model.
std::shared_ptr<Model> KQUtility::getModelWithCompetitionModel(const std::shared_ptr<KQCompetitionModel>& game) {
    auto model = std::make_shared<Model>();
    if (!game) return model;
    model->setLivePullUrlHi(game->livePullUrlHi());
    model->setLivePullUrlLow(game->livePullUrlLow());
    model->setGameName(game->gameName());
    model->setID(game->gameId());
    model->setSportType(game->sportType());
    // A missing team, league or venue is skipped, and its fields keep the values a new Model
    // starts with.
    if (const auto& home = game->homeTeam()) {
        model->setHomeTeamName(home->teamName());
        model->setHomeTeamLogoId(home->logoId());
        model->setHomeTeamLogoUrl(home->logoUrl());
        model->setHomeTeamId(home->teamId());
    }
    if (const auto& guest = game->guestTeam()) {
        model->setGuestTeamName(guest->teamName());
        model->setGuestTeamLogoId(guest->logoId());
        model->setGuestTeamLogoUrl(guest->logoUrl());
        model->setGuestTeamId(guest->teamId());
    }
    model->setTeamAScore(game->teamAScore());
    model->setTeamBScore(game->teamBScore());
    if (const auto& league = game->league()) {
        model->setLeagueName(league->leagueName());
        model->setHasLeagueName(league->hasLeagueName());
        model->setLeagueId(league->leagueId());
        model->setLeagueScheduleGroupName(league->leagueScheduleGroupName());
        // The live player reads the section name from here.
        model->setLeagueScheduleIdSectionLevel(league->leagueScheduleSectionName());
    }
    model->setGameType(game->gameType());
    if (const auto& venue = game->stadiumInfo()) model->setStadiumName(venue->stadiumName());
    model->setGameModel(game->gameModel());
    model->setUseCloudPatch(game->useCloudPatch());
    model->setLivePullPatch(game->livePullPatch());
    return model;
}

// caculateDistance needs this because the sine and cosine functions take radians, while
// coordinates come in degrees.
double KQUtility::rad(double degrees) { return degrees * M_PI / 180.0; }

// Great-circle distance in kilometres by the haversine formula, with the earth taken as a sphere.
// Two points one degree of latitude apart on the same meridian give 6378.137 * pi / 180, about
// 111.3195.
double KQUtility::caculateDistance(const KQCoordinate& start, const KQCoordinate& end) {
    constexpr double kEarthRadiusKm = 6378.137;
    double lat1 = rad(start.latitude);
    double lat2 = rad(end.latitude);
    double a = lat1 - lat2;
    // The order of the points does not matter, as the sines of both differences are squared.
    double b = rad(start.longitude) - rad(end.longitude);
    double s = 2 * std::asin(std::sqrt(std::pow(std::sin(a / 2), 2) +
                                       std::cos(lat1) * std::cos(lat2) * std::pow(std::sin(b / 2), 2)));
    s *= kEarthRadiusKm;
    // Four decimals of a kilometre make steps of 10 centimetres.
    return std::round(s * 10000) / 10000;  // halves away from zero
}

std::shared_ptr<KQCachedFileModel> KQUtility::cacheFileModelWithFileId(const std::string& videoId) {
    // Entries are matched by their own video id and not by the catalogue's key, so this walks
    // through them until the first match. Empty entries are passed over, and null means that none
    // matched.
    for (const auto& [key, entry] : KQCacheCatalogue::shared().entries()) {
        if (entry && entry->videoId() == videoId) return entry;
    }
    return nullptr;
}

void KQUtility::persistDownloadCacheFileInfo(const std::shared_ptr<KQCachedFileModel>& entry) {
    // Null is ignored, so the result of a failed cacheFileModelWithFileId() can be passed in
    // directly.
    if (!entry) return;
    KQCacheCatalogue::shared().putEntry(entry);
}

// Adds up the sizes noted in the catalogue entries; no file is measured here. An empty catalogue
// gives 0.
double KQUtility::usedMemory() {
    double total = 0;
    for (const auto& [key, entry] : KQCacheCatalogue::shared().entries()) {
        if (entry) total += entry->fileTotalSize();
    }
    return total;
}

// Asks only whether the catalogue holds anything, not whether a download is complete.
bool KQUtility::hasUserCachedVideo() { return !KQCacheCatalogue::shared().isEmpty(); }

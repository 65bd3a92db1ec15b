// The replay player's construction by origin: one initialiser per kind of
// presenter, the copying between the record types and the fields of the
// video about to play.

#include "api/models/KQCachedFileModel.h"
#include "api/models/KQGameClipsModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "replay/KQRecoderViewController.h"

using platform::Json;

namespace {

long long integerOf(const std::string& text) { return platform::jsonInt(Json(text), 0); }

// Tests the type before reading, so text or null counts as false instead of being read as a
// double; 1 and 1.0 pass, 2 does not.
bool isNumberOne(const Json& value) { return value.is_number() && value.get<double>() == 1; }

}  // namespace

// Fills the screen from a full record. A null record is accepted: url_, both stream addresses, the
// snapshot, the length and the stadium name keep what they held, the title becomes empty and the
// favourite flags false.
void KQRecoderViewController::fillFromModel(const std::shared_ptr<Model>& record, FavoriteHandler handler,
                                            unsigned originValue, bool billboard) {
    turnWithPhone(true);
    if (record) url_ = record->path();
    isLocalPath = false;
    isVideoBillboard_ = billboard;
    if (record) KQReplayDefinitionChoice::readAddresses(record->videoPaths(), standardQuietyUrl_, highQuietyUrl_);
    recoderTitle_ = record ? record->title() : "";
    clientId_ = KQUtility::clientId();
    // A record without a stadium empties stadiumId_, except for a billboard, where the earlier
    // value stays; relatedSource reads an unset one as empty text.
    if (record && !record->stadiumId().empty()) stadiumId_ = record->stadiumId();
    else if (!billboard) stadiumId_ = std::string();
    ID_ = record ? record->videoID() : Json();
    // relatedSource passes these flags to kindOf to choose the related list, so an origin that
    // needs one of them has to set it after this call.
    isCompetitionRecoder_ = isPlayBack_ = isLeague_ = false;
    videoModel_ = record;
    if (record) {
        snapShot_ = record->snapshot();
        timeLength_ = record->timeLength();
        stadiumName_ = record->stadiumName();
    }
    favoriteHandler_ = std::move(handler);
    origin_ = originValue;
    updateVideoInfo(record);
    isFavorite_old_ = isCollect_ = record && isNumberOne(record->isFavorite());
}

KQRecoderViewController::Ptr KQRecoderViewController::initWithModel(const std::shared_ptr<Model>& record,
                                                                    FavoriteHandler handler, unsigned originValue) {
    auto screen = std::make_shared<KQRecoderViewController>();
    screen->fillFromModel(record, std::move(handler), originValue, false);
    return screen;
}

KQRecoderViewController::Ptr KQRecoderViewController::initWithModel(const std::shared_ptr<Model>& record,
                                                                    FavoriteHandler handler) {
    return initWithModel(record, std::move(handler), 1);
}

// Opens a chart video together with its list. The list is only kept here; fillRelatedList takes it
// later through takeChartEntries instead of sending a request, because the billboard flag is set
// (unless collectRecoderFlag is 1, which is tested first).
KQRecoderViewController::Ptr KQRecoderViewController::initWithVideoBillboardArray(
    const Models& list, const std::shared_ptr<Model>& currentModel, FavoriteHandler handler) {
    auto screen = std::make_shared<KQRecoderViewController>();
    screen->fillFromModel(currentModel, std::move(handler), 1, true);
    screen->related_.keepChartEntries(list);
    // The flag follows the record after the list, as for the other two.
    screen->isFavorite_old_ = screen->isCollect_ = currentModel && isNumberOne(currentModel->isFavorite());
    return screen;
}

// Shared part of the four clip openers. It leaves isPlayBack_, isCompetitionRecoder_, isTeamVideo_
// and isLeague_ alone, so a caller may set its own flag before or after the call; fillFromModel,
// by contrast, clears three of them.
void KQRecoderViewController::fillFromClip(const std::shared_ptr<KQGameClipsModel>& clip, const std::string& gameId,
                                           FavoriteHandler handler) {
    if (clip) url_ = clip->path();
    isLocalPath = false;
    isVideoBillboard_ = false;
    turnWithPhone(true);
    if (clip) KQReplayDefinitionChoice::readAddresses(clip->videoPaths(), standardQuietyUrl_, highQuietyUrl_);
    recoderTitle_ = clip ? clip->videoTitle() : "";
    clientId_ = KQUtility::clientId();
    ID_ = clip ? clip->videoId() : Json();
    // An empty id is allowed: if the source kind is Game, requestRecoder then lists this clip
    // alone and sends no request.
    gameID_ = gameId;
    if (clip) {
        snapShot_ = clip->snapshot();
        timeLength_ = clip->timeLength();
    }
    clipModel_ = clip;
    videoModel_ = copyGameClipsModel2Model(clip);
    favoriteHandler_ = std::move(handler);
    isFavorite_old_ = clip && clip->isFavourite();
    origin_ = 1;
    updateVideoInfo(clip);
}

KQRecoderViewController::Ptr KQRecoderViewController::initWithPlaybackModel(
    const std::shared_ptr<KQGameClipsModel>& clip, const std::string& gameId, FavoriteHandler handler) {
    auto screen = std::make_shared<KQRecoderViewController>();
    screen->fillFromClip(clip, gameId, std::move(handler));
    screen->isPlayBack_ = true;
    return screen;
}

KQRecoderViewController::Ptr KQRecoderViewController::initWithClipModelForCompetition(
    const std::shared_ptr<KQGameClipsModel>& clip, const std::string& gameId, FavoriteHandler handler) {
    auto screen = std::make_shared<KQRecoderViewController>();
    screen->fillFromClip(clip, gameId, std::move(handler));
    screen->isCompetitionRecoder_ = true;
    return screen;
}

KQRecoderViewController::Ptr KQRecoderViewController::initWitheClipModelForTeamVideo(
    const std::shared_ptr<KQGameClipsModel>& clip, const std::string& gameId, const std::string& teamIdValue,
    FavoriteHandler handler) {
    auto screen = std::make_shared<KQRecoderViewController>();
    // The fill touches neither this flag nor the team id; relatedSource reads both later.
    screen->isTeamVideo_ = true;
    screen->teamId_ = teamIdValue;
    screen->fillFromClip(clip, gameId, std::move(handler));
    return screen;
}

KQRecoderViewController::Ptr KQRecoderViewController::initWithClipModelForLeague(
    const std::shared_ptr<KQGameClipsModel>& clip, const std::string& leagueIdValue, FavoriteHandler handler) {
    auto screen = std::make_shared<KQRecoderViewController>();
    screen->fillFromClip(clip, "", std::move(handler));
    screen->gameID_.clear();
    screen->leagueId_ = leagueIdValue;
    screen->isLeague_ = true;
    return screen;
}

// Opens a cached video. The address and snapshot are looked up from the video id, and the type
// fields come straight from the entry, since updateVideoInfo is not called on this path;
// videoTime_ is therefore not set.
KQRecoderViewController::Ptr KQRecoderViewController::initWithLocalFileInfo(
    const std::shared_ptr<KQCachedFileModel>& entry, FavoriteHandler handler) {
    auto screen = std::make_shared<KQRecoderViewController>();
    std::string videoId = entry ? entry->videoId() : "";
    // Only an id that names a folder inside the cache folder gives a path.
    screen->url_ = KQUtility::cacheVideoLocalPath(videoId);
    turnWithPhone(true);
    screen->isLocalPath = true;
    screen->isVideoBillboard_ = false;
    screen->recoderTitle_ = entry ? entry->videoTitle() : "";
    screen->clientId_ = KQUtility::clientId();
    // The same conversion as in copyclipsmodeByCachedFieMode, so ID_ equals the id in clipModel_
    // and videoModel_ when the related list looks for the playing video.
    screen->ID_ = Json(integerOf(videoId));
    screen->leagueId_ = std::string();
    screen->snapShot_ = KQUtility::cacheVideoSnapshotLocalPathBy(videoId);
    if (entry) {
        screen->timeLength_ = entry->duration();
        screen->isCollect_ = screen->isFavorite_old_ = entry->isFavorite();
        screen->videoType_ = entry->videoType();
        screen->makeType_ = entry->makeType();
        screen->cutVideoType_ = entry->cutVideoType();
        screen->manualVideoType_ = entry->manualVideoType();
    }
    // Entry to clip, then clip to Model: the second step reads the first one's result, and a null
    // entry passes through both as null.
    screen->clipModel_ = copyclipsmodeByCachedFieMode(entry);
    screen->videoModel_ = copyGameClipsModel2Model(screen->clipModel_);
    screen->isCompetitionRecoder_ = false;
    screen->isPlayBack_ = false;
    screen->isLeague_ = true;
    screen->favoriteHandler_ = std::move(handler);
    screen->origin_ = 1;
    return screen;
}

// The stadium, type fields, game id and date are not carried over, so those have to be read from
// the clip itself.
std::shared_ptr<Model> KQRecoderViewController::copyGameClipsModel2Model(
    const std::shared_ptr<KQGameClipsModel>& clip) {
    if (!clip) return nullptr;
    auto m = std::make_shared<Model>();
    m->setVideoID(clip->videoId());
    // The screen tests a Model's favourite for the number 1, so the clip's bool is stored as 1 or
    // 0 and not as true or false.
    m->setIsFavorite(Json(clip->isFavourite() ? 1 : 0));
    m->setTitle(clip->title());
    m->setPath(clip->path());
    m->setVideoPaths(clip->videoPaths());
    m->setTimeLength(clip->timeLength());
    m->setSnapshot(clip->snapshot());
    m->setVideoTitle(clip->videoTitle());
    m->setSportType(clip->sportType());
    return m;
}

std::shared_ptr<KQGameClipsModel> KQRecoderViewController::copyclipsmodeByCachedFieMode(
    const std::shared_ptr<KQCachedFileModel>& entry) {
    if (!entry) return nullptr;
    auto c = std::make_shared<KQGameClipsModel>();
    c->setStadiumId(integerOf(entry->stadiumId()));
    c->setStadiumName(entry->stadiumName());
    c->setVideoId(Json(integerOf(entry->videoId())));
    c->setVideoTitle(entry->videoTitle());
    // The clip takes plain text, so an id without a cache path gives an empty path here, while
    // url_ in initWithLocalFileInfo takes the lookup's result as it is.
    c->setPath(KQUtility::cacheVideoLocalPath(entry->videoId()).value_or(""));
    c->setSnapshot(KQUtility::cacheVideoSnapshotLocalPathBy(entry->videoId()).value_or(""));
    c->setVideoType(entry->videoType());
    c->setMakeType(entry->makeType());
    c->setCutVideoType(entry->cutVideoType());
    c->setManualVideoType(entry->manualVideoType());
    c->setIsFavourite(entry->isFavorite());
    // The entry's one title is stored under both names: updateVideoInfo reads videoTitle from a
    // clip but title from a Model, and copyGameClipsModel2Model copies each across.
    c->setTitle(entry->videoTitle());
    c->setTimeLength(entry->duration());
    c->setGameId(entry->gameId());
    c->setSportType(entry->sportType());
    return c;
}

void KQRecoderViewController::updateVideoInfo(const std::shared_ptr<KQGameClipsModel>& clip) {
    if (!clip) return;
    ID_ = clip->videoId();
    url_ = clip->path();
    snapShot_ = clip->snapshot();
    recoderTitle_ = clip->videoTitle();
    videoType_ = clip->videoType();
    makeType_ = clip->makeType();
    cutVideoType_ = clip->cutVideoType();
    manualVideoType_ = clip->manualVideoType();
    videoTime_ = clip->date();
}

// Unlike the clip overload, this leaves url_ alone. makeNextStadium and
// videoTableViewDidSelectModel settle url_ in makeEntryCurrent, call this, and then reload the
// player from url_, so writing the record's path here would undo a choice of definition made in
// between.
void KQRecoderViewController::updateVideoInfo(const std::shared_ptr<Model>& record) {
    if (!record) return;
    ID_ = record->videoID();
    snapShot_ = record->snapshot();
    recoderTitle_ = record->title();
    videoType_ = record->type();
    makeType_ = record->makeType();
    cutVideoType_ = record->cutVideoType();
    manualVideoType_ = record->manualVideoType();
    videoTime_ = record->date();
}

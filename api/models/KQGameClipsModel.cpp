#include "api/models/KQGameClipsModel.h"

using namespace kqmodel;

std::shared_ptr<KQGameClipsModel> KQGameClipsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameClipsModel>();
    if (const Json* v = present(dict, "stadiumId")) {
        r->stadiumId_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "stadiumName")) {
        r->stadiumName_ = asText(*v);
    }
    if (const Json* v = present(dict, "courtId")) {
        r->courtId_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "courtName")) {
        r->courtName_ = asText(*v);
    }
    if (const Json* v = present(dict, "courtPinyin")) {
        r->courtPinyin_ = asText(*v);
    }
    if (const Json* v = present(dict, "id")) {
        r->videoId_ = *v;
    }
    if (const Json* v = present(dict, "gameId")) {
        r->gameId_ = asText(*v);
    }
    if (const Json* v = present(dict, "title")) {
        r->videoTitle_ = asText(*v);
    }
    if (const Json* v = present(dict, "sportType")) {
        r->sportType_ = asText(*v);
    }
    if (const Json* v = present(dict, "startTime")) {
        r->startTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "endTime")) {
        r->endTime_ = asText(*v);
    }
    if (const Json* v = present(dict, "date")) {
        r->date_ = asText(*v);
    }
    if (const Json* v = present(dict, "path")) {
        r->path_ = asText(*v);
    }
    if (const Json* v = present(dict, "snapshot")) {
        r->snapshot_ = asText(*v);
    }
    if (const Json* v = present(dict, "screenshot")) {
        r->snapshot_ = asText(*v);
    }
    if (const Json* v = present(dict, "type")) {
        r->type_ = asText(*v);
    }
    if (const Json* v = present(dict, "isFavourite")) {
        r->isFavourite_ = asFlag(*v);
    }
    if (const Json* v = present(dict, "videoType")) {
        r->videoType_ = asText(*v);
    }
    if (const Json* v = present(dict, "viewCount")) {
        r->viewCount_ = asText(*v);
    }
    if (const Json* v = present(dict, "title")) {
        r->title_ = asText(*v);
    }
    if (const Json* v = present(dict, "timeLength")) {
        r->timeLength_ = asText(*v);
    }
    if (const Json* v = present(dict, "videoPaths")) {
        r->videoPaths_ = *v;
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
    return r;
}

std::shared_ptr<KQGameClipsModel> KQGameClipsModel::fromCompetitionVideoModel(const KQCompetitionVideoModel& video) {
    auto clip = std::make_shared<KQGameClipsModel>();
    clip->setVideoId(platform::Json(asInteger(platform::Json(video.videoId()))));
    clip->setStartTime(video.startTime());
    clip->setVideoPaths(video.videoPaths());
    clip->setViewCount(video.viewCount());
    clip->setSnapshot(video.screenshot());
    clip->setDate(video.date());
    clip->setMakeType(video.makeType());
    clip->setCutVideoType(video.cutVideoType());
    clip->setManualVideoType(video.manualVideoType());
    clip->setTitle(video.title());
    clip->setVideoTitle(video.title());
    return clip;
}

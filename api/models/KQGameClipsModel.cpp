/*
 * Makes clip records in two ways: from a JSON object through a key table, or from a game video by
 * copying its fields. Both put the still picture in the snapshot field and the title in both title
 * fields, so code that shows a clip finds them in the same place whichever way it was made. The
 * video id differs: the table keeps it as sent, while the copy turns it into a number.
 */
#include "api/models/KQGameClipsModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQGameClipsModel> KQGameClipsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameClipsModel>();
    // The keys this record reads, in the order they are read: "screenshot"
    // after "snapshot", so it wins.
    static const FieldTable<KQGameClipsModel> table = {
        {"stadiumId", read::integer<&KQGameClipsModel::stadiumId_>},
        {"stadiumName", read::text<&KQGameClipsModel::stadiumName_>},
        {"courtId", read::integer<&KQGameClipsModel::courtId_>},
        {"courtName", read::text<&KQGameClipsModel::courtName_>},
        {"courtPinyin", read::text<&KQGameClipsModel::courtPinyin_>},
        {"id", read::value<&KQGameClipsModel::videoId_>},
        {"gameId", read::text<&KQGameClipsModel::gameId_>},
        {"title",
         [](KQGameClipsModel& r, const Json& v) {
             // One key feeds both title fields, so they agree after reading.
             r.videoTitle_ = asText(v);
             r.title_ = asText(v);
         }},
        {"sportType", read::text<&KQGameClipsModel::sportType_>},
        {"startTime", read::text<&KQGameClipsModel::startTime_>},
        {"endTime", read::text<&KQGameClipsModel::endTime_>},
        {"date", read::text<&KQGameClipsModel::date_>},
        {"path", read::text<&KQGameClipsModel::path_>},
        {"snapshot", read::text<&KQGameClipsModel::snapshot_>},
        {"screenshot", read::text<&KQGameClipsModel::snapshot_>},
        {"type", read::text<&KQGameClipsModel::type_>},
        {"isFavourite", read::flag<&KQGameClipsModel::isFavourite_>},
        {"videoType", read::text<&KQGameClipsModel::videoType_>},
        {"viewCount", read::text<&KQGameClipsModel::viewCount_>},
        {"timeLength", read::text<&KQGameClipsModel::timeLength_>},
        {"videoPaths", [](KQGameClipsModel& r, const Json& v) { r.videoPaths_ = recordsFrom<KQVideoPathModel>(v); }},
        {"makeType", read::text<&KQGameClipsModel::makeType_>},
        {"cutVideoType", read::text<&KQGameClipsModel::cutVideoType_>},
        {"manualVideoType", read::text<&KQGameClipsModel::manualVideoType_>},
    };
    table.fill(*r, dict);
    return r;
}

std::shared_ptr<KQGameClipsModel> KQGameClipsModel::fromCompetitionVideoModel(const KQCompetitionVideoModel& video) {
    // Fields not copied below, such as the venue, the court, the game id and the path, keep their
    // defaults.
    auto clip = std::make_shared<KQGameClipsModel>();
    // Taken from the video, so that both records carry the same key.
    clip->setContentKey(video.contentKey());
    // The id becomes a JSON number even if the video holds it as text: "123" gives 123, and a text
    // without leading digits gives 0.
    clip->setVideoId(platform::Json(asInteger(platform::Json(video.videoId()))));
    clip->setStartTime(video.startTime());
    // The list holds shared pointers, so a change to a path record through the clip also shows in
    // the video.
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

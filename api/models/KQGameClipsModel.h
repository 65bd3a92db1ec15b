#pragma once
// The clip record: a game's full replay or one of its clips, a league video,
// one of the user's own videos, or the video of a team video entry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"
#include "api/models/KQVideoPathModel.h"
#include "api/models/KQCompetitionVideoModel.h"

class KQGameClipsModel {
public:
    KQGameClipsModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQGameClipsModel> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(kqmodel::isId(kqmodel::asText(videoId_)))

    // A clip record made field by field from a game video: the video id read
    // as a whole number (0 without leading digits), the still picture from
    // `screenshot`, the title into `title` and `videoTitle`, and the same
    // `videoPaths` list.
    static std::shared_ptr<KQGameClipsModel> fromCompetitionVideoModel(const KQCompetitionVideoModel& video);

    KQ_FIELD(int64_t, stadiumId, setStadiumId)
    KQ_FIELD(std::string, stadiumName, setStadiumName)
    KQ_FIELD(int64_t, courtId, setCourtId)
    KQ_FIELD(std::string, courtName, setCourtName)
    KQ_FIELD(std::string, courtPinyin, setCourtPinyin)
    KQ_FIELD(platform::Json, videoId, setVideoId)
    KQ_FIELD(std::string, videoTitle, setVideoTitle)
    KQ_FIELD(std::string, sportType, setSportType)
    KQ_FIELD(std::string, startTime, setStartTime)
    KQ_FIELD(std::string, endTime, setEndTime)
    KQ_FIELD(std::string, date, setDate)
    KQ_FIELD(std::string, path, setPath)
    KQ_FIELD(std::string, snapshot, setSnapshot)
    KQ_FIELD(std::string, type, setType)
    KQ_FIELD(bool, isFavourite, setIsFavourite)
    KQ_FIELD(std::string, videoType, setVideoType)
    KQ_FIELD(std::string, viewCount, setViewCount)
    KQ_FIELD(std::string, title, setTitle)
    KQ_FIELD(std::string, timeLength, setTimeLength)
    KQ_FIELD(std::string, gameId, setGameId)
    KQ_FIELD(std::vector<std::shared_ptr<KQVideoPathModel>>, videoPaths, setVideoPaths)
    KQ_FIELD(std::string, makeType, setMakeType)
    KQ_FIELD(std::string, cutVideoType, setCutVideoType)
    KQ_FIELD(std::string, manualVideoType, setManualVideoType)
};

#pragma once
// A video of a venue, as the venue's video list delivers it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"
#include "api/models/KQVideoPathModel.h"

class KQVideosModel {
public:
    KQVideosModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQVideosModel> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(kqmodel::isId(ID_))

    KQ_FIELD(platform::Json, clips, setClips)
    KQ_FIELD(std::string, courtId, setCourtId)
    KQ_FIELD(std::string, courtName, setCourtName)
    KQ_FIELD(std::string, custActionType, setCustActionType)
    KQ_FIELD(std::string, date, setDate)
    KQ_FIELD(std::string, endTime, setEndTime)
    KQ_FIELD(std::string, hotValue, setHotValue)
    KQ_FIELD(std::string, ID, setID)
    KQ_FIELD(bool, isFavourite, setIsFavourite)
    KQ_FIELD(std::string, path, setPath)
    KQ_FIELD(std::string, snapshot, setSnapshot)
    KQ_FIELD(std::string, startTime, setStartTime)
    KQ_FIELD(std::string, timeLength, setTimeLength)
    KQ_FIELD(std::string, title, setTitle)
    KQ_FIELD(std::string, top, setTop)
    KQ_FIELD(std::string, type, setType)
    KQ_FIELD(std::string, videoType, setVideoType)
    KQ_FIELD(std::string, viewCount, setViewCount)
    KQ_FIELD(std::vector<std::shared_ptr<KQVideoPathModel>>, videoPaths, setVideoPaths)
    KQ_FIELD(std::string, makeType, setMakeType)
    KQ_FIELD(std::string, cutVideoType, setCutVideoType)
    KQ_FIELD(std::string, manualVideoType, setManualVideoType)
    KQ_FIELD(std::string, screenshot, setScreenshot)
};

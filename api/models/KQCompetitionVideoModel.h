#pragma once
// A game video as the game answers deliver it; it lives only until it is
// turned into a clip record.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"
#include "api/models/KQVideoPathModel.h"

class KQCompetitionVideoModel {
public:
    KQCompetitionVideoModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQCompetitionVideoModel> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(kqmodel::isId(videoId_))

    KQ_FIELD(std::string, videoId, setVideoId)
    KQ_FIELD(std::string, makeType, setMakeType)
    KQ_FIELD(std::vector<std::shared_ptr<KQVideoPathModel>>, videoPaths, setVideoPaths)
    KQ_FIELD(std::string, title, setTitle)
    KQ_FIELD(std::string, cutVideoType, setCutVideoType)
    KQ_FIELD(std::string, manualVideoType, setManualVideoType)
    KQ_FIELD(std::string, date, setDate)
    KQ_FIELD(std::string, startTime, setStartTime)
    KQ_FIELD(std::string, viewCount, setViewCount)
    KQ_FIELD(std::string, screenshot, setScreenshot)
};

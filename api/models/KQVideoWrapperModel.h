#pragma once
// One entry of a team's video list: one video, or a pack of several, with
// its video as a clip record.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"
#include "api/models/KQGameClipsModel.h"

class KQVideoWrapperModel {
public:
    KQVideoWrapperModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQVideoWrapperModel> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(video_&& kqmodel::isId(kqmodel::asText(video_->videoId())))

    KQ_FIELD(std::string, gameId, setGameId)
    KQ_FIELD(bool, isPack, setIsPack)
    KQ_FIELD(std::string, videoPackCount, setVideoPackCount)
    KQ_FIELD(std::string, videoPackTitle, setVideoPackTitle)
    KQ_FIELD(std::shared_ptr<KQGameClipsModel>, video, setVideo)
};

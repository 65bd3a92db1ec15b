#pragma once
// One address of a video ("videoPaths" of a video, a clip or a game's
// video): the file and its resolution ("480p", "720p").

#include <memory>
#include <optional>
#include <string>

#include "api/models/KQModelSupport.h"

class KQVideoPathModel {
public:
    KQVideoPathModel() = default;
    static std::shared_ptr<KQVideoPathModel> initWithDictionary(const platform::Json& dict);

    // "videoPath" when it is a text.
    KQ_FIELD(std::optional<std::string>, videoPath, setVideoPath)
    // "resolution" as text.
    KQ_FIELD(std::string, resolution, setResolution)
};

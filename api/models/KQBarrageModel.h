#pragma once
// One bullet comment laid over a video.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQBarrageModel {
public:
    KQBarrageModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQBarrageModel> initWithDictionary(const platform::Json& dict);

    // Whether `key` of `dict` holds a value that is not null.
    bool isNotNull(const platform::Json& dict, const std::string& key) const;
    // `color` is the text colour as 0xRRGGBBAA.

    KQ_FIELD(int64_t, ID, setID)
    KQ_FIELD(std::string, Content, setContent)
    KQ_FIELD(int64_t, videoID, setVideoID)
    KQ_FIELD(std::string, AbsoluteTime, setAbsoluteTime)
    KQ_FIELD(int64_t, RelativeTime, setRelativeTime)
    KQ_FIELD(int64_t, ColorID, setColorID)
    KQ_FIELD(std::string, Creator, setCreator)
    KQ_FIELD(std::string, CreatedTime, setCreatedTime)
    KQ_FIELD(uint32_t, color, setColor)
    KQ_FIELD(bool, isMine, setIsMine)
};

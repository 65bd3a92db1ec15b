#pragma once
// One of the user's own videos, as the list of them delivers it: the video
// row the list shows and the clip record it keeps beside the row, both read
// from the same answer object.

#include <memory>

#include "api/models/KQGameClipsModel.h"
#include "api/models/KQModelSupport.h"
#include "api/models/Model.h"

class KQMyVideoModel {
public:
    KQMyVideoModel() = default;
    // Both records from one JSON object (each an empty record for any other
    // value).
    static std::shared_ptr<KQMyVideoModel> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(video_&& kqmodel::isId(video_->ID()))

    KQ_FIELD(std::shared_ptr<Model>, video, setVideo)
    KQ_FIELD(std::shared_ptr<KQGameClipsModel>, clip, setClip)
};

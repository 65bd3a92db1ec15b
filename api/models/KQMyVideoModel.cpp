#include "api/models/KQMyVideoModel.h"

std::shared_ptr<KQMyVideoModel> KQMyVideoModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQMyVideoModel>();
    r->setVideo(Model::initWithDictionary(dict));
    r->setClip(KQGameClipsModel::initWithDictionary(dict));
    // Read from the same object as its video: the same content.
    r->setContentKey(r->video()->contentKey());
    return r;
}

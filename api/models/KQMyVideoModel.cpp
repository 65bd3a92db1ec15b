#include "api/models/KQMyVideoModel.h"

std::shared_ptr<KQMyVideoModel> KQMyVideoModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQMyVideoModel>();
    r->setVideo(Model::initWithDictionary(dict));
    r->setClip(KQGameClipsModel::initWithDictionary(dict));
    return r;
}

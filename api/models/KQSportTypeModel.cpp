/*
 * Writes a sport type's two texts to a keyed archive and rebuilds the object from them. Both
 * methods must use the same keys, or stored objects lose their texts.
 */
#include "api/models/KQSportTypeModel.h"

void KQSportTypeModel::encodeWithCoder(platform::ArchiveEncoder& coder) const {
    coder.encodeString("SportType_EN_Key", sportType_EN_);
    coder.encodeString("SportType_CN_Key", sportType_CN_);
}

std::shared_ptr<KQSportTypeModel> KQSportTypeModel::initWithCoder(const platform::ArchiveDecoder& coder) {
    auto r = std::make_shared<KQSportTypeModel>();
    r->sportType_EN_ = coder.decodeString("SportType_EN_Key");
    r->sportType_CN_ = coder.decodeString("SportType_CN_Key");
    return r;
}

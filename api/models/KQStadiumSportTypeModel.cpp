/*
 * Builds a sport type either from a keyed archive or from a dictionary item, and writes it back to
 * an archive. The archive keys differ from those of KQSportTypeModel, so neither class can read
 * the other's texts.
 */
#include "api/models/KQStadiumSportTypeModel.h"

void KQStadiumSportTypeModel::encodeWithCoder(platform::ArchiveEncoder& coder) const {
    coder.encodeString("StadiumSportType_EN_Key", sportType_EN_);
    coder.encodeString("StadiumSportType_CN_Key", sportType_CN_);
}

std::shared_ptr<KQStadiumSportTypeModel> KQStadiumSportTypeModel::initWithCoder(const platform::ArchiveDecoder& coder) {
    auto r = std::make_shared<KQStadiumSportTypeModel>();
    r->sportType_EN_ = coder.decodeString("StadiumSportType_EN_Key");
    r->sportType_CN_ = coder.decodeString("StadiumSportType_CN_Key");
    return r;
}

// Each half is read on its own: an item with just "itemKey" set to "football" gives sportType_EN_
// "football" and an empty sportType_CN_.
std::shared_ptr<KQStadiumSportTypeModel> KQStadiumSportTypeModel::initWithItem(const platform::Json& item) {
    auto r = std::make_shared<KQStadiumSportTypeModel>();
    if (const auto* key = kqmodel::present(item, "itemKey")) r->sportType_EN_ = kqmodel::asText(*key);
    if (const auto* value = kqmodel::present(item, "itemValue")) r->sportType_CN_ = kqmodel::asText(*value);
    return r;
}

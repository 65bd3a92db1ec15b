#pragma once
// A sport type's key word and Chinese name, archived under
// "StadiumSportType_EN_Key" and "StadiumSportType_CN_Key".

#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"
#include "platform/core/Archive.h"

class KQStadiumSportTypeModel : public platform::Archivable {
public:
    static constexpr const char* kClassName = "KQStadiumSportTypeModel";
    KQStadiumSportTypeModel() = default;
    static std::shared_ptr<KQStadiumSportTypeModel> initWithCoder(const platform::ArchiveDecoder& coder);
    std::string archiveClassName() const override { return kClassName; }
    void encodeWithCoder(platform::ArchiveEncoder& coder) const override;
    // From a dictionary's "itemKey" and "itemValue" as texts (a missing one
    // empty).
    static std::shared_ptr<KQStadiumSportTypeModel> initWithItem(const platform::Json& item);

    KQ_FIELD(std::string, sportType_EN, setSportType_EN)
    KQ_FIELD(std::string, sportType_CN, setSportType_CN)
};

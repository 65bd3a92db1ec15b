/*
 * Declares a pair of texts that can be stored in a keyed archive. encodeWithCoder writes the pair
 * and initWithCoder makes a new object from it, while archiveClassName reports kClassName as the
 * class's name for the archive. It has no reader for JSON.
 */
#pragma once
// A sport type's key word and Chinese name, archived under
// "SportType_EN_Key" and "SportType_CN_Key".

#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"
#include "platform/core/Archive.h"

class KQSportTypeModel : public platform::Archivable {
public:
    static constexpr const char* kClassName = "KQSportTypeModel";
    KQSportTypeModel() = default;
    static std::shared_ptr<KQSportTypeModel> initWithCoder(const platform::ArchiveDecoder& coder);
    std::string archiveClassName() const override { return kClassName; }
    void encodeWithCoder(platform::ArchiveEncoder& coder) const override;

    KQ_FIELD(std::string, sportType_EN, setSportType_EN)
    KQ_FIELD(std::string, sportType_CN, setSportType_CN)
};

#pragma once
// One province with its cities; kept in the user defaults as keyed archives
// (archive keys "proId", "proName", "citys").

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/models/KQCityModel.h"
#include "api/models/KQModelSupport.h"
#include "platform/core/Archive.h"

class KQProvinceModel : public platform::Archivable {
public:
    static constexpr const char* kClassName = "KQProvinceModel";
    using Cities = std::vector<std::shared_ptr<KQCityModel>>;
    KQProvinceModel() = default;
    // Each city of "citys" gets the province's id (as text) and name in
    // place of its own; without "citys" the province has no city list.
    static std::shared_ptr<KQProvinceModel> initWithDictionary(const platform::Json& dict);
    static std::shared_ptr<KQProvinceModel> initWithCoder(const platform::ArchiveDecoder& coder);

    std::string archiveClassName() const override { return kClassName; }
    void encodeWithCoder(platform::ArchiveEncoder& coder) const override;

    KQ_FIELD(std::string, proId, setProId)
    KQ_FIELD(std::string, proName, setProName)
    KQ_FIELD(std::optional<Cities>, citys, setCitys)
};

#pragma once
// One city with its province and its counties; kept in the user defaults as
// keyed archives (archive keys "cityId", "cityName", "pinyin", "provinceId",
// "provinceName", "countys").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCountyModel.h"
#include "api/models/KQModelSupport.h"
#include "platform/core/Archive.h"

class KQCityModel : public platform::Archivable {
public:
    static constexpr const char* kClassName = "KQCityModel";
    KQCityModel() = default;
    // Visits "id", "cityId", "name", "cityName", "pinyin", "provinceId",
    // "provinceName", "countys"; the later of two keys of one field wins.
    static std::shared_ptr<KQCityModel> initWithDictionary(const platform::Json& dict);
    static std::shared_ptr<KQCityModel> initWithCoder(const platform::ArchiveDecoder& coder);

    std::string archiveClassName() const override { return kClassName; }
    // `cityId` as a 64-bit integer; the counties as the JSON text of the
    // list as it was sent.
    void encodeWithCoder(platform::ArchiveEncoder& coder) const override;

    KQ_FIELD(int64_t, cityId, setCityId)
    KQ_FIELD(std::string, cityName, setCityName)
    KQ_FIELD(std::string, cityName_pinyin, setCityName_pinyin)
    KQ_FIELD(std::string, provinceId, setProvinceId)
    KQ_FIELD(std::string, provinceName, setProvinceName)

public:
    // The counties, one record an item of the list ("countyId",
    // "countyName"; an item that is not an object gives an empty one).
    const std::vector<std::shared_ptr<KQCountyModel>>& countys() const { return countys_; }
    // Sets the counties from a list as the service sends it.
    void setCountys(const platform::Json& list);

private:
    std::vector<std::shared_ptr<KQCountyModel>> countys_;
    // The list as it was sent, kept for the archive.
    platform::Json countysSent_;
};

/*
 * Reads a province with its cities from JSON, and writes it to and reads it back from a keyed
 * archive. The JSON path fills the fields from a table and then stamps the province onto its
 * cities; the archive path takes each city as it was stored, without stamping it again.
 */
#include "api/models/KQProvinceModel.h"

using namespace kqmodel;

std::shared_ptr<KQProvinceModel> KQProvinceModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQProvinceModel>();
    static const FieldTable<KQProvinceModel> table = {
        {"proId", read::text<&KQProvinceModel::proId_>},
        {"proName", read::text<&KQProvinceModel::proName_>},
        {"citys", [](KQProvinceModel& r, const Json& v) { r.citys_ = recordsFrom<KQCityModel>(v); }},
    };
    table.fill(*r, dict);
    // The cities take the province's id and name, read without the
    // presence test: a province without "proId" gives its cities an empty
    // province id.
    const Json* proId = platform::jsonFind(dict, "proId");
    const Json* proName = platform::jsonFind(dict, "proName");
    // This has to follow fill, which creates the cities. The city objects are changed in place, so
    // an id or name they read from their own JSON is overwritten, with an empty text when the
    // province lacks the key.
    if (r->citys_) {
        for (auto& city : *r->citys_) {
            city->setProvinceId(proId ? asText(*proId) : std::string());
            city->setProvinceName(proName ? asText(*proName) : std::string());
        }
    }
    return r;
}

void KQProvinceModel::encodeWithCoder(platform::ArchiveEncoder& coder) const {
    coder.encodeString("proId", proId_);
    coder.encodeString("proName", proName_);
    // A province without a city list writes no "citys" key at all, which is what the contains test
    // in initWithCoder relies on to leave citys_ unset rather than empty.
    if (citys_) {
        std::vector<platform::ArchivablePtr> list(citys_->begin(), citys_->end());
        coder.encodeObjects("citys", list);
    }
}

std::shared_ptr<KQProvinceModel> KQProvinceModel::initWithCoder(const platform::ArchiveDecoder& coder) {
    auto r = std::make_shared<KQProvinceModel>();
    r->proId_ = coder.decodeString("proId");
    r->proName_ = coder.decodeString("proName");
    if (coder.contains("citys")) {
        Cities cities;
        for (auto& item : coder.decodeObjects("citys")) {
            // An archived object that is not a KQCityModel is dropped, so the list can come back
            // shorter than the stored one but holds no null city.
            if (auto city = std::dynamic_pointer_cast<KQCityModel>(item)) cities.push_back(city);
        }
        r->citys_ = std::move(cities);
    }
    return r;
}

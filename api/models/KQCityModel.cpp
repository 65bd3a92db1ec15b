/*
 * Builds a city from service JSON or from a keyed archive, and writes it to such an archive. Both
 * ways in pass the counties through setCountys, which keeps the raw list beside the records made
 * from it; the archive holds the raw list as text.
 */
#include "api/models/KQCityModel.h"

using namespace kqmodel;

std::shared_ptr<KQCityModel> KQCityModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCityModel>();
    // The keys this record reads, in the order they are read: of two keys of
    // one field the later wins.
    static const FieldTable<KQCityModel> table = {
        {"id", read::integer<&KQCityModel::cityId_>},
        {"cityId", read::integer<&KQCityModel::cityId_>},
        {"name", read::text<&KQCityModel::cityName_>},
        {"cityName", read::text<&KQCityModel::cityName_>},
        {"pinyin", read::text<&KQCityModel::cityName_pinyin_>},
        {"provinceId", read::text<&KQCityModel::provinceId_>},
        {"provinceName", read::text<&KQCityModel::provinceName_>},
        {"countys", [](KQCityModel& r, const Json& v) { r.setCountys(v); }},
    };
    table.fill(*r, dict);
    return r;
}

void KQCityModel::encodeWithCoder(platform::ArchiveEncoder& coder) const {
    coder.encodeInt64("cityId", cityId_);
    coder.encodeString("cityName", cityName_);
    // The archive key is "pinyin", not the field's name; the decoder relies on it.
    coder.encodeString("pinyin", cityName_pinyin_);
    coder.encodeString("provinceId", provinceId_);
    coder.encodeString("provinceName", provinceName_);
    if (!countysSent_.is_null()) {
        std::string text;
        // A list that can't be turned into text is left out, and the decoder then skips the
        // counties.
        if (platform::jsonDump(countysSent_, text)) coder.encodeString("countys", text);
    }
}

std::shared_ptr<KQCityModel> KQCityModel::initWithCoder(const platform::ArchiveDecoder& coder) {
    auto r = std::make_shared<KQCityModel>();
    r->cityId_ = coder.decodeInt64("cityId");  // older 32-bit archives read too
    r->cityName_ = coder.decodeString("cityName");
    r->cityName_pinyin_ = coder.decodeString("pinyin");
    r->provinceId_ = coder.decodeString("provinceId");
    r->provinceName_ = coder.decodeString("provinceName");
    // Text that doesn't parse counts as a null list, so the city's other fields still load.
    if (coder.contains("countys")) r->setCountys(platform::jsonParse(coder.decodeString("countys")).value_or(Json()));
    return r;
}

void KQCityModel::setCountys(const platform::Json& list) {
    // Both members must change together: the encoder reads only this one, so edits made to the
    // county records themselves are not archived.
    countysSent_ = list;
    countys_ = recordsOfEveryItem<KQCountyModel>(list);
}

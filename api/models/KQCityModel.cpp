#include "api/models/KQCityModel.h"

using namespace kqmodel;

std::shared_ptr<KQCityModel> KQCityModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCityModel>();
    if (const Json* v = present(dict, "id")) r->cityId_ = asInteger(*v);
    if (const Json* v = present(dict, "cityId")) r->cityId_ = asInteger(*v);
    if (const Json* v = present(dict, "name")) r->cityName_ = asText(*v);
    if (const Json* v = present(dict, "cityName")) r->cityName_ = asText(*v);
    if (const Json* v = present(dict, "pinyin")) r->cityName_pinyin_ = asText(*v);
    if (const Json* v = present(dict, "provinceId")) r->provinceId_ = asText(*v);
    if (const Json* v = present(dict, "provinceName")) r->provinceName_ = asText(*v);
    if (const Json* v = present(dict, "countys")) r->countys_ = *v;
    return r;
}

void KQCityModel::encodeWithCoder(platform::ArchiveEncoder& coder) const {
    coder.encodeInt64("cityId", cityId_);
    coder.encodeString("cityName", cityName_);
    coder.encodeString("pinyin", cityName_pinyin_);
    coder.encodeString("provinceId", provinceId_);
    coder.encodeString("provinceName", provinceName_);
    if (!countys_.is_null()) {
        std::string text;
        if (platform::jsonDump(countys_, text)) coder.encodeString("countys", text);
    }
}

std::shared_ptr<KQCityModel> KQCityModel::initWithCoder(const platform::ArchiveDecoder& coder) {
    auto r = std::make_shared<KQCityModel>();
    r->cityId_ = coder.decodeInt64("cityId");  // older 32-bit archives read too
    r->cityName_ = coder.decodeString("cityName");
    r->cityName_pinyin_ = coder.decodeString("pinyin");
    r->provinceId_ = coder.decodeString("provinceId");
    r->provinceName_ = coder.decodeString("provinceName");
    if (coder.contains("countys")) r->countys_ = platform::jsonParse(coder.decodeString("countys")).value_or(Json());
    return r;
}

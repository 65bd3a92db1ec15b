#include "api/models/KQLocationModel.h"

using namespace kqmodel;

std::shared_ptr<KQLocationModel> KQLocationModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQLocationModel>();
    if (const Json* v = present(dict, "provinceId")) {
        r->provinceId_ = asText(*v);
    }
    if (const Json* v = present(dict, "provinceName")) {
        r->provinceName_ = asText(*v);
    }
    if (const Json* v = present(dict, "cityId")) {
        r->cityId_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "cityName")) {
        r->cityName_ = asText(*v);
    }
    if (const Json* v = present(dict, "countyId")) {
        r->countyId_ = asText(*v);
    }
    if (const Json* v = present(dict, "countyName")) {
        r->countyName_ = asText(*v);
    }
    return r;
}

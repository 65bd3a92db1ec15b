#include "api/models/KQCountryModel.h"

using namespace kqmodel;

std::shared_ptr<KQCountryModel> KQCountryModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCountryModel>();
    if (const Json* v = present(dict, "cityId")) {
        r->cityId_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "id")) {
        r->countryId_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "name")) {
        r->countryName_ = asText(*v);
    }
    if (const Json* v = present(dict, "pinyin")) {
        r->countryName_pinyin_ = asText(*v);
    }
    return r;
}

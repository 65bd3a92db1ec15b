#include "api/models/KQPlayerCareerModel.h"

using namespace kqmodel;

std::shared_ptr<KQPlayerCareerModel> KQPlayerCareerModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPlayerCareerModel>();
    if (const Json* v = present(dict, "id")) {
        r->Id_ = asText(*v);
    }
    if (const Json* v = present(dict, "careerDate")) {
        r->careerDate_ = asText(*v);
    }
    if (const Json* v = present(dict, "careerDesc")) {
        r->careerDesc_ = asText(*v);
    }
    if (const Json* v = present(dict, "careerTemplateId")) {
        r->careerTemplateId_ = asInteger(*v);
    }
    return r;
}

#include "api/models/KQEventTypesModel.h"

using namespace kqmodel;

std::shared_ptr<KQEventTypesModel> KQEventTypesModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQEventTypesModel>();
    if (const Json* v = present(dict, "eventName")) {
        r->eventName_ = asText(*v);
    }
    if (const Json* v = present(dict, "id")) {
        r->eventId_ = asInteger(*v);
    }
    if (const Json* v = present(dict, "eventTemplateIds")) {
        r->eventTemplateIds_ = splitAtCommas(asText(*v));
    }
    return r;
}

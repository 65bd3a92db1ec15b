#include "api/models/KQConfigModel.h"

using namespace kqmodel;

std::shared_ptr<KQConfigModel> KQConfigModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQConfigModel>();
    static const FieldTable<KQConfigModel> table = {
        {"keyValue", read::value<&KQConfigModel::keyValue_>},
    };
    table.fill(*r, dict);
    return r;
}

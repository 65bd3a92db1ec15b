/*
 * Builds a camera record from one JSON object through a one-key table that cleans the stream
 * address.
 */
#include "api/models/KQCameraModel.h"

using namespace kqmodel;

std::shared_ptr<KQCameraModel> KQCameraModel::initWithDictionary(const Json& dict) {
    auto r = std::make_shared<KQCameraModel>();
    static const FieldTable<KQCameraModel> table = {
        {"livePath", read::trimmedAddress<&KQCameraModel::livePath_>},
    };
    table.fill(*r, dict);
    return r;
}

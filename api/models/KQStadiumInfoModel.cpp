/*
 * Wraps a venue's record together with a flag for an answer that held nothing.
 */
#include "api/models/KQStadiumInfoModel.h"

#include "api/models/Model.h"

std::shared_ptr<KQStadiumInfoModel> KQStadiumInfoModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQStadiumInfoModel>();
    const bool object = dict.is_object();
    // The venue's reader is handed an empty object in place of any other kind of value, so it
    // works on an object in every case.
    r->stadium_ = Model::initWithDictionary(object ? dict : platform::Json::object());
    r->isEmpty_ = !object || dict.empty();
    return r;
}

#include "api/models/KQUserInfoModel.h"

using namespace kqmodel;

std::shared_ptr<KQUserInfoModel> KQUserInfoModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQUserInfoModel>();
    r->profile_ = Json::object();
    if (!dict.is_object()) return r;
    for (auto it = dict.begin(); it != dict.end(); ++it) r->profile_[it.key()] = it->is_null() ? Json("") : *it;
    // Read from the stored form, where no value is null, so every key given
    // is read.
    static const FieldTable<KQUserInfoModel> table = {
        {"favoriteSportType", read::text<&KQUserInfoModel::favoriteSportType_>},
        {"photoUrl",
         [](KQUserInfoModel& m, const Json& v) {
             m.photoUrl_ = asText(v);
             m.namesPhoto_ = true;
         }},
    };
    table.fill(*r, r->profile_);
    return r;
}

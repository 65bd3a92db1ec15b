/*
 * Builds the user's record in two layers: a copy of the object without nulls, kept in profile_,
 * and single fields read out of that copy. Only the alias mark goes back to the original object,
 * since the copy no longer shows which values were null.
 */
#include "api/models/KQUserInfoModel.h"

#include <algorithm>

using namespace kqmodel;

std::shared_ptr<KQUserInfoModel> KQUserInfoModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQUserInfoModel>();
    // Set before the early return, so that a value that is not an object still leaves an empty
    // object here.
    r->profile_ = nullsAsEmptyText(dict);
    if (!dict.is_object()) return r;
    // Read from the stored form, where no value is null, so every key given
    // is read.
    static const FieldTable<KQUserInfoModel> table = {
        {"alias", read::text<&KQUserInfoModel::alias_>},
        {"birthday", read::text<&KQUserInfoModel::birthday_>},
        {"favoriteSportType", read::text<&KQUserInfoModel::favoriteSportType_>},
        {"phone", read::text<&KQUserInfoModel::phone_>},
        {"photoUrl",
         [](KQUserInfoModel& m, const Json& v) {
             m.photoUrl_ = asText(v);
             // Marks that the key came, whatever its value: a null "photoUrl" is an empty text in
             // the copy, so photoUrl_ is empty and this is true.
             m.namesPhoto_ = true;
         }},
        {"roleIdList",
         [](KQUserInfoModel& m, const Json& v) {
             if (!v.is_array()) return;
             // Roles are compared as text, so a role sent as the number 2 matches as well; an
             // empty list gives false.
             m.isPlayer_ = std::any_of(v.begin(), v.end(), [](const Json& role) { return asText(role) == "2"; });
         }},
        {"sex", read::text<&KQUserInfoModel::sex_>},
        {"userName", read::text<&KQUserInfoModel::userName_>},
    };
    table.fill(*r, r->profile_);
    // Must ask dict: in profile_ a null alias has already become an empty text and would pass as
    // named.
    r->namesAlias_ = isNotNull(dict, "alias");
    return r;
}

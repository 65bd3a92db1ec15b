/*
 * Turns a whole registration answer into a record, handing "data" on to KQSessionModel and
 * reducing the role list to one flag.
 */
#include "api/models/KQRegistrationModel.h"

#include <algorithm>

using namespace kqmodel;

std::shared_ptr<KQRegistrationModel> KQRegistrationModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQRegistrationModel>();
    static const FieldTable<KQRegistrationModel> table = {
        {"data", [](KQRegistrationModel& m, const Json& v) { m.session_ = recordFrom<KQSessionModel>(v); }},
        {"roleList",
         [](KQRegistrationModel& m, const Json& v) {
             // One matching role is enough: ["1", "2"] gives true, ["1"] and an empty list give
             // false. A bare text "2" gives false too, since the list test comes first.
             m.isPlayer_ = v.is_array() && std::any_of(v.begin(), v.end(), [](const Json& role) {
                               return platform::jsonText(role) == "2";
                           });
         }},
    };
    table.fill(*r, dict);
    return r;
}

#include "api/models/KQCourtListModel.h"

#include "api/models/Model.h"

using namespace kqmodel;

std::shared_ptr<KQCourtListModel> KQCourtListModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCourtListModel>();
    r->stadium_ = Json::object();
    static const FieldTable<KQCourtListModel> table = {
        {"courtList", [](KQCourtListModel& c, const Json& v) { c.courtList_ = recordsFrom<Model>(v); }},
        {"stadium",
         [](KQCourtListModel& c, const Json& v) {
             if (v.is_object()) c.stadium_ = v;
         }},
    };
    table.fill(*r, dict);
    return r;
}

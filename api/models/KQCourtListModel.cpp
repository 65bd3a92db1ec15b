/*
 * Turns a court-list answer into a venue record and a list of courts. The outer key table hands
 * "stadium" to the venue's own reader and "courtList" to the reader of Model, whose full
 * definition is included here because the header only declares it.
 */
#include "api/models/KQCourtListModel.h"

#include "api/models/Model.h"

using namespace kqmodel;

std::shared_ptr<KQCourtStadiumModel> KQCourtStadiumModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCourtStadiumModel>();
    static const FieldTable<KQCourtStadiumModel> table = {
        {"mainLivePath", read::text<&KQCourtStadiumModel::mainLivePath_>},
        {"name", read::text<&KQCourtStadiumModel::name_>},
        {"networkType", read::text<&KQCourtStadiumModel::networkType_>},
        {"realityDownlink", read::text<&KQCourtStadiumModel::realityDownlink_>},
        {"realityUplink", read::text<&KQCourtStadiumModel::realityUplink_>},
    };
    table.fill(*r, dict);
    return r;
}

std::shared_ptr<KQCourtListModel> KQCourtListModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCourtListModel>();
    // Set before the table runs, so the venue is not null even when "stadium" is missing or null.
    r->stadium_ = std::make_shared<KQCourtStadiumModel>();
    static const FieldTable<KQCourtListModel> table = {
        {"courtList", [](KQCourtListModel& c, const Json& v) { c.courtList_ = recordsFrom<Model>(v); }},
        {"stadium",
         [](KQCourtListModel& c, const Json& v) {
             // Any other value keeps the empty venue set above.
             if (v.is_object()) c.stadium_ = KQCourtStadiumModel::initWithDictionary(v);
         }},
    };
    table.fill(*r, dict);
    return r;
}

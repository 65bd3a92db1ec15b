/*
 * Gathers the fields of several small answers into one record, so a given answer usually fills
 * just a few of them. A key table does the reading, and one flag is worked out afterwards from the
 * raw object.
 */
#include "api/models/KQResultModel.h"

using namespace kqmodel;

std::shared_ptr<KQResultModel> KQResultModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQResultModel>();
    static const FieldTable<KQResultModel> table = {
        {"result", read::text<&KQResultModel::result_>},
        {"teamId", read::text<&KQResultModel::teamId_>},
        {"hasNew", read::text<&KQResultModel::hasNew_>},
        {"userId", read::text<&KQResultModel::userId_>},
        {"remaindCreateTeamsCount", read::integer<&KQResultModel::remaindCreateTeamsCount_>},
        {"totalCount", [](KQResultModel& m, const Json& v) { m.totalCount_ = asInteger(Json(asText(v))); }},
        {"hasFavorite", read::text<&KQResultModel::hasFavorite_>},
        {"hasPraise", read::text<&KQResultModel::hasPraise_>},
        {"praiseNum", read::text<&KQResultModel::praiseNum_>},
    };
    table.fill(*r, dict);
    // A null "userId" still names the key: the token check counts it.
    r->hasUserId_ = dict.is_object() && dict.contains("userId");
    return r;
}

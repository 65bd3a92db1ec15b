#include "api/models/KQGameEventListModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQGameEventListModel> KQGameEventListModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameEventListModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQGameEventListModel> table = {
        {"eventDescrips", [](KQGameEventListModel& r,
                             const Json& v) { r.eventDescrips_ = recordsOfEveryItem<KQGameEventDescripsModel>(v); }},
        {"gameMixStatus", read::text<&KQGameEventListModel::gameMixStatus_>},
    };
    table.fill(*r, dict);
    return r;
}

#include "api/models/KQFootballStaticsModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQFootballStaticsModel> KQFootballStaticsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQFootballStaticsModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQFootballStaticsModel> table = {
        {"eventName",
         [](KQFootballStaticsModel& r, const Json& v) {
             if (auto text = unescapedText(asText(v))) r.eventName_ = *text;
         }},
        {"teamAEventsCount", read::text<&KQFootballStaticsModel::teamAEventsCount_>},
        {"teamBEventsCount", read::text<&KQFootballStaticsModel::teamBEventsCount_>},
    };
    table.fill(*r, dict);
    return r;
}

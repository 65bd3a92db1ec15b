#include "api/models/KQFootballStaticsModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& footballStaticsKeyTable() {
    static const KeyTable table = {
        {"eventName", 0},
        {"teamAEventsCount", 1},
        {"teamBEventsCount", 2},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQFootballStaticsModel> KQFootballStaticsModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQFootballStaticsModel>();
    if (!dict.is_object()) return r;
    const auto& table = footballStaticsKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "eventName"
                if (auto text = unescapedText(asText(*v))) r->eventName_ = *text;
                break;
            case 1:  // "teamAEventsCount"
                r->teamAEventsCount_ = asText(*v);
                break;
            case 2:  // "teamBEventsCount"
                r->teamBEventsCount_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

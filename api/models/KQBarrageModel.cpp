#include "api/models/KQBarrageModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& barrageKeyTable() {
    static const KeyTable table = {
        {"ID", 0},
        {"Content", 1},
        {"videoID", 2},
        {"AbsoluteTime", 3},
        {"RelativeTime", 4},
        {"ColorID", 5},
        {"Creator", 6},
        {"CreatedTime", 7},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQBarrageModel> KQBarrageModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQBarrageModel>();
    if (!dict.is_object()) return r;
    const auto& table = barrageKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "ID"
                r->ID_ = asInteger(*v);
                break;
            case 1:  // "Content"
                r->Content_ = asText(*v);
                break;
            case 2:  // "videoID"
                r->videoID_ = asInteger(*v);
                break;
            case 3:  // "AbsoluteTime"
                r->AbsoluteTime_ = asText(*v);
                break;
            case 4:  // "RelativeTime"
                r->RelativeTime_ = asInteger(*v);
                break;
            case 5:  // "ColorID"
                r->ColorID_ = asInteger(*v);
                break;
            case 6:  // "Creator"
                r->Creator_ = asText(*v);
                break;
            case 7:  // "CreatedTime"
                r->CreatedTime_ = asText(*v);
                break;
            default:
                break;
        }
    }
    r->isMine_ = false;
    return r;
}

bool KQBarrageModel::isNotNull(const platform::Json& dict, const std::string& key) const {
    return present(dict, key) != nullptr;
}

#include "api/models/KQVideoWrapperModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& videoWrapperKeyTable() {
    static const KeyTable table = {
        {"gameId", 0},
        {"isPack", 1},
        {"videoPackCount", 2},
        {"videoPackTitle", 3},
        {"video", 4},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQVideoWrapperModel> KQVideoWrapperModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQVideoWrapperModel>();
    if (!dict.is_object()) return r;
    const auto& table = videoWrapperKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "gameId"
                r->gameId_ = asText(*v);
                break;
            case 1:  // "isPack"
                r->isPack_ = flagUnlessZero(*v);
                break;
            case 2:  // "videoPackCount"
                r->videoPackCount_ = asText(*v);
                break;
            case 3:  // "videoPackTitle"
                r->videoPackTitle_ = asText(*v);
                break;
            case 4:  // "video"
                r->video_ = recordFrom<KQGameClipsModel>(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

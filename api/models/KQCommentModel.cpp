#include "api/models/KQCommentModel.h"

#include <string_view>

using namespace kqmodel;

namespace {

// The keys this record reads, by the statement that reads them.
const KeyTable& commentKeyTable() {
    static const KeyTable table = {
        {"content", 0},
        {"createTime", 1},
        {"alias", 2},
        {"userId", 3},
        {"deviceId", 4},
        {"isEssence", 5},
        {"isShield", 6},
        {"commentType", 7},
        {"bizId", 8},
        {"bizName", 9},
        {"absoluteTime", 10},
        {"commentId", 11},
        {"photoUrl", 12},
    };
    return table;
}

}  // namespace

std::shared_ptr<KQCommentModel> KQCommentModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCommentModel>();
    if (!dict.is_object()) return r;
    const auto& table = commentKeyTable();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const Json* v = &it.value();
        if (v->is_null()) continue;
        auto found = table.find(it.key());
        if (found == table.end()) continue;
        switch (found->second) {
            case 0:  // "content"
                r->content_ = asText(*v);
                break;
            case 1:  // "createTime"
                r->createTime_ = asText(*v);
                break;
            case 2:  // "alias"
                r->alias_ = asText(*v);
                break;
            case 3:  // "userId"
                r->userId_ = asText(*v);
                break;
            case 4:  // "deviceId"
                r->deviceId_ = asText(*v);
                break;
            case 5:  // "isEssence"
                r->isEssence_ = asText(*v);
                break;
            case 6:  // "isShield"
                r->isShield_ = asText(*v);
                break;
            case 7:  // "commentType"
                r->commentType_ = asText(*v);
                break;
            case 8:  // "bizId"
                r->bizId_ = asText(*v);
                break;
            case 9:  // "bizName"
                r->bizName_ = asText(*v);
                break;
            case 10:  // "absoluteTime"
                r->absoluteTime_ = asText(*v);
                break;
            case 11:  // "commentId"
                r->commentId_ = asText(*v);
                break;
            case 12:  // "photoUrl"
                r->photoUrl_ = asText(*v);
                break;
            default:
                break;
        }
    }
    return r;
}

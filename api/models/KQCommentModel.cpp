#include "api/models/KQCommentModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQCommentModel> KQCommentModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQCommentModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQCommentModel> table = {
        {"absoluteTime", read::text<&KQCommentModel::absoluteTime_>},
        {"alias", read::text<&KQCommentModel::alias_>},
        {"bizId", read::text<&KQCommentModel::bizId_>},
        {"bizName", read::text<&KQCommentModel::bizName_>},
        {"commentId", read::text<&KQCommentModel::commentId_>},
        {"commentType", read::text<&KQCommentModel::commentType_>},
        {"content", read::text<&KQCommentModel::content_>},
        {"createTime", read::text<&KQCommentModel::createTime_>},
        {"deviceId", read::text<&KQCommentModel::deviceId_>},
        {"isEssence", read::text<&KQCommentModel::isEssence_>},
        {"isShield", read::text<&KQCommentModel::isShield_>},
        {"photoUrl", read::text<&KQCommentModel::photoUrl_>},
        {"userId", read::text<&KQCommentModel::userId_>},
    };
    table.fill(*r, dict);
    return r;
}

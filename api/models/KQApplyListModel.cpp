#include "api/models/KQApplyListModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQApplyListModel> KQApplyListModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQApplyListModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQApplyListModel> table = {
        {"applyState", read::text<&KQApplyListModel::applyState_>},
        {"applyTime", read::text<&KQApplyListModel::applyTime_>},
        {"applyUserId", read::text<&KQApplyListModel::applyUserId_>},
        {"id", read::text<&KQApplyListModel::Id_>},
        {"memo", read::text<&KQApplyListModel::memo_>},
        {"phone", read::text<&KQApplyListModel::phone_>},
        {"photoUrl", read::text<&KQApplyListModel::photoUrl_>},
        {"userName", read::text<&KQApplyListModel::userName_>},
    };
    table.fill(*r, dict);
    return r;
}

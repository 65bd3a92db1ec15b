#include "api/models/KQPushMsgModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQPushMsgModel> KQPushMsgModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPushMsgModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQPushMsgModel> table = {
        {"bizId", read::text<&KQPushMsgModel::bizId_>},       {"gameId", read::text<&KQPushMsgModel::gameId_>},
        {"playerId", read::text<&KQPushMsgModel::playerId_>}, {"teamId", read::text<&KQPushMsgModel::teamId_>},
        {"teamName", read::text<&KQPushMsgModel::teamName_>}, {"videoId", read::text<&KQPushMsgModel::videoId_>},
    };
    table.fill(*r, dict);
    return r;
}

/*
 * Builds a message, and the target nested in it, from one JSON object. The message's table hands
 * the "extras" value to the target's own table, so each of the two reads only its own keys.
 */
#include "api/models/KQMessageModel.h"

#include <string_view>

using namespace kqmodel;

// Returned by value, since a message holds its target directly and not by pointer. An "extras"
// that is a text or a list fills nothing, and the fields stay empty.
KQMessageTargetModel KQMessageTargetModel::fromDictionary(const platform::Json& dict) {
    KQMessageTargetModel r;
    static const FieldTable<KQMessageTargetModel> table = {
        {"bizId", read::text<&KQMessageTargetModel::bizId_>},
        {"gameId", read::text<&KQMessageTargetModel::gameId_>},
        {"playerId", read::text<&KQMessageTargetModel::playerId_>},
        {"teamId", read::text<&KQMessageTargetModel::teamId_>},
        {"teamName", read::text<&KQMessageTargetModel::teamName_>},
    };
    table.fill(r, dict);
    return r;
}

std::shared_ptr<KQMessageModel> KQMessageModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQMessageModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQMessageModel> table = {
        {"bizType", read::text<&KQMessageModel::bizType_>},
        {"body", read::text<&KQMessageModel::body_>},
        {"extras", [](KQMessageModel& r, const Json& v) { r.extras_ = KQMessageTargetModel::fromDictionary(v); }},
        {"id", read::text<&KQMessageModel::messageId_>},
        {"sendTime", read::text<&KQMessageModel::sendTime_>},
        {"senderPhoto", read::text<&KQMessageModel::senderPhoto_>},
        {"title", read::text<&KQMessageModel::title_>},
    };
    // The content key of a message without an id is hashed from the whole object, so "extras"
    // counts towards it too.
    table.fill(*r, dict);
    return r;
}

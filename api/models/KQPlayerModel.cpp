#include "api/models/KQPlayerModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQPlayerModel> KQPlayerModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPlayerModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQPlayerModel> table = {
        {"isCreator", [](KQPlayerModel& r, const Json& v) { r.isCreator_ = flagUnlessZero(v); }},
        {"isManager", read::text<&KQPlayerModel::isManager_>},
        {"isMe", [](KQPlayerModel& r, const Json& v) { r.isMe_ = flagUnlessZero(v); }},
        {"logoUrl", read::text<&KQPlayerModel::logoUrl_>},
        {"phoneNumber", read::text<&KQPlayerModel::phoneNumber_>},
        {"playerId", read::text<&KQPlayerModel::playerId_>},
        {"playerName",
         [](KQPlayerModel& r, const Json& v) {
             if (auto text = unescapedText(asText(v))) r.playerName_ = *text;
         }},
        {"playerNumber", read::text<&KQPlayerModel::playerNumber_>},
        {"team", [](KQPlayerModel& r, const Json& v) { r.team_ = recordFrom<KQTeamProfileModel>(v); }},
    };
    table.fill(*r, dict);
    return r;
}

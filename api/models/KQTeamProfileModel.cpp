/*
 * Fills a team record from JSON through a key table. Most keys are copied as texts, but a few
 * readers set a second field as well, to keep what the first one loses: the name as sent, the
 * manager mark as sent, and whether the short name and logo were given at all.
 */
#include "api/models/KQTeamProfileModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQTeamProfileModel> KQTeamProfileModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQTeamProfileModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQTeamProfileModel> table = {
        {"cityId", read::text<&KQTeamProfileModel::cityId_>},
        {"cityName", read::text<&KQTeamProfileModel::cityName_>},
        {"countyId", read::text<&KQTeamProfileModel::countyId_>},
        {"countyName", read::text<&KQTeamProfileModel::countyName_>},
        {"isCreator", [](KQTeamProfileModel& r, const Json& v) { r.isCreator_ = flagUnlessZero(v); }},
        {"isManager",
         [](KQTeamProfileModel& r, const Json& v) {
             // The flag and the text can disagree for a caller: a value of "2" makes isManager_
             // true, yet a test of isManagerText_ for "1" fails.
             r.isManager_ = flagUnlessZero(v);
             r.isManagerText_ = asText(v);
         }},
        {"logoId", read::text<&KQTeamProfileModel::logoId_>},
        {"logoUrl",
         [](KQTeamProfileModel& r, const Json& v) {
             r.logoUrl_ = asText(v);
             // An empty logoUrl_ alone can't tell a logo sent as an empty text from one that was
             // missing or null; this flag is set just in the first case.
             r.namesLogo_ = true;
         }},
        {"playerCount", read::text<&KQTeamProfileModel::playerCount_>},
        {"proId", read::text<&KQTeamProfileModel::proId_>},
        {"proName", read::text<&KQTeamProfileModel::proName_>},
        {"sportType", read::text<&KQTeamProfileModel::sportType_>},
        {"teamBrief", read::text<&KQTeamProfileModel::teamBrief_>},
        {"teamColor", read::text<&KQTeamProfileModel::teamColor_>},
        {"teamId", read::text<&KQTeamProfileModel::teamId_>},
        {"teamName",
         [](KQTeamProfileModel& r, const Json& v) {
             r.teamName_ = asText(v);
             r.sentName_ = r.teamName_;
             // A name sent as an empty text reads as an unknown team.
             if (r.teamName_.empty()) r.teamName_ = "未知球队";
         }},
        {"teamNameBrief",
         [](KQTeamProfileModel& r, const Json& v) {
             r.teamNameBrief_ = asText(v);
             // Set for an empty short name too, so that a short name sent empty differs from one
             // not sent.
             r.namesBrief_ = true;
         }},
    };
    table.fill(*r, dict);
    return r;
}

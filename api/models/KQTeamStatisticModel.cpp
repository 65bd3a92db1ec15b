/*
 * Reads one standings line into its fields and then builds the display columns from those fields.
 * The order matters: teamScoreArray_ holds copies, so the table has to be filled first. The sport
 * type is asked of KQApiContext during parsing, so a record keeps the column order of the sport
 * that was current then.
 */
#include "api/models/KQTeamStatisticModel.h"

#include <cstdio>

#include "api/KQApiContext.h"

using namespace kqmodel;

std::shared_ptr<KQTeamStatisticModel> KQTeamStatisticModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQTeamStatisticModel>();
    static const FieldTable<KQTeamStatisticModel> table = {
        {"autoOrderId", read::integer<&KQTeamStatisticModel::autoOrderId_>},
        {"logoUrl", read::text<&KQTeamStatisticModel::logoUrl_>},
        {"logoId", read::text<&KQTeamStatisticModel::logoId_>},
        {"teamName", read::text<&KQTeamStatisticModel::teamName_>},
        {"totalRonda", read::text<&KQTeamStatisticModel::totalRonda_>},
        {"winRonda", read::text<&KQTeamStatisticModel::winRonda_>},
        {"loseRonda", read::text<&KQTeamStatisticModel::loseRonda_>},
        {"fairRonda", read::text<&KQTeamStatisticModel::fairRonda_>},
        {"winRate",
         [](KQTeamStatisticModel& r, const Json& v) {
             // The format has no decimals, so the rate is rounded to a whole number: 0.456 becomes
             // 45.6 and then "46%".
             float rate = static_cast<float>(asReal(v));
             char buf[64];
             std::snprintf(buf, sizeof buf, "%.f%%", static_cast<double>(rate * 100));
             r.winRate_ = buf;
         }},
        {"totalScore", read::text<&KQTeamStatisticModel::totalScore_>},
    };
    table.fill(*r, dict);
    // The score columns only when all six came.
    int columns = 0;
    // Looks at the keys of the answer, not at the fields, because a field that is empty does not
    // tell whether its key came.
    for (const char* key : {"totalRonda", "winRonda", "loseRonda", "fairRonda", "winRate", "totalScore"})
        if (present(dict, key)) ++columns;
    if (columns == 6) {
        const std::string sport = KQApiContext::currentSportType();
        if (sport == "basketball") {
            // Draws are not shown here, yet their key still counts towards the six.
            r->teamScoreArray_ = {r->totalRonda_, r->winRonda_, r->loseRonda_, r->winRate_, r->totalScore_};
        } else if (sport == "football") {
            r->teamScoreArray_ = {r->totalRonda_, r->winRonda_, r->fairRonda_,
                                  r->loseRonda_,  r->winRate_,  r->totalScore_};
        }
    }
    return r;
}

#include "api/models/KQPlayerLeagueDataModel.h"

#include <string_view>

using namespace kqmodel;

std::shared_ptr<KQPlayerLeagueDataModel> KQPlayerLeagueDataModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQPlayerLeagueDataModel>();
    // The keys this record reads, in the order of an answer's members
    // (sorted), so where two keys fill one field the later key wins.
    static const FieldTable<KQPlayerLeagueDataModel> table = {
        {"autoOrderId", read::text<&KQPlayerLeagueDataModel::autoOrderId_>},
        {"playerLogoUrl", read::text<&KQPlayerLeagueDataModel::playerLogoUrl_>},
        {"playerName", read::text<&KQPlayerLeagueDataModel::playerName_>},
        {"rankingValue", read::text<&KQPlayerLeagueDataModel::rankingValue_>},
        {"rankingValueAvg", read::text<&KQPlayerLeagueDataModel::rankingValueAvg_>},
        {"teamName", read::text<&KQPlayerLeagueDataModel::teamName_>},
    };
    table.fill(*r, dict);
    return r;
}

#include "api/models/KQBasketballStatisticsModel.h"

#include "api/models/KQBasketballRow.h"

using namespace kqmodel;

std::shared_ptr<KQBasketballStatisticsModel> KQBasketballStatisticsModel::initWithDictionary(
    const platform::Json& dict) {
    auto r = std::make_shared<KQBasketballStatisticsModel>();
    static const FieldTable<KQBasketballStatisticsModel> table = {
        KQ_BASKETBALL_ROW_FIELDS(KQBasketballStatisticsModel),
        {"freeThrow", read::text<&KQBasketballStatisticsModel::freeThrow_>},
    };
    table.fill(*r, dict);
    return r;
}

/*
 * Fills a typed basketball row from one JSON object through a static key table, made of the shared
 * basketball rows a macro supplies and two keys added here.
 */
#include "api/models/KQGameStatisticModel.h"

#include "api/models/KQBasketballRow.h"

using namespace kqmodel;

std::shared_ptr<KQGameStatisticModel> KQGameStatisticModel::initWithDictionary(const platform::Json& dict) {
    auto r = std::make_shared<KQGameStatisticModel>();
    static const FieldTable<KQGameStatisticModel> table = {
        KQ_BASKETBALL_ROW_FIELDS(KQGameStatisticModel),
        {"freeThrow", read::text<&KQGameStatisticModel::freeThrowShot_>},
        {"beBlocking", read::integer<&KQGameStatisticModel::beBlocking_>},
    };
    table.fill(*r, dict);
    return r;
}

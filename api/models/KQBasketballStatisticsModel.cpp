/*
 * Reads one row twice: the table fills the named fields, then a loop copies each member that is
 * not null, as text, into the map that statistic() searches by key.
 */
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
    // Kept apart from the text, since a missing name and an empty one both leave playerName_
    // empty.
    r->hasPlayerName_ = isNotNull(dict, "playerName");
    if (dict.is_object())
        for (auto it = dict.begin(); it != dict.end(); ++it)
            if (isNotNull(&it.value())) r->statistics_.emplace(it.key(), asText(it.value()));
    return r;
}

std::string KQBasketballStatisticsModel::statistic(const std::string& key) const {
    auto it = statistics_.find(key);
    return it == statistics_.end() ? std::string() : it->second;
}

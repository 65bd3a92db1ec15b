#pragma once
// One page of per-game statistics, a player's own or a team's: the games of
// the page and, for a player, the career milestones, each a record.

#include <memory>
#include <vector>

#include "api/models/KQGameFiguresModel.h"
#include "api/models/KQModelSupport.h"
#include "api/models/KQPlayerCareerModel.h"

class KQStatisticsPageModel {
public:
    KQStatisticsPageModel() = default;
    // A record from the answer's data object: "careers",
    // "basketballStatisticsList" and "footballStatisticsList", each only when
    // present and not null; any other value gives an empty record.
    static std::shared_ptr<KQStatisticsPageModel> initWithDictionary(const platform::Json& dict);

    using Games = std::vector<std::shared_ptr<KQGameFiguresModel>>;
    // The games of the page of one sport, one record for every item (an
    // item that is not an object gives an empty record); empty when the list
    // is missing or not a list.
    const Games& games(bool basketball) const { return basketball ? basketballGames_ : footballGames_; }

    // "careers" was present and not null, whatever it held.
    KQ_FIELD(bool, careersGiven, setCareersGiven)
    // "careers" was a list with at least one item.
    KQ_FIELD(bool, careersListed, setCareersListed)
    // The milestones (the objects of the "careers" list).
    KQ_FIELD(std::vector<std::shared_ptr<KQPlayerCareerModel>>, careers, setCareers)
    KQ_FIELD(Games, basketballGames, setBasketballGames)
    KQ_FIELD(Games, footballGames, setFootballGames)
};

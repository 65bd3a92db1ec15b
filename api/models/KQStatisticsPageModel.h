#pragma once
// One page of per-game statistics, a player's own or a team's: the games of
// the page and, for a player, the career milestones. Each game stays the
// object the answer carried (the statistics rows read it); the careers
// become records.

#include <memory>
#include <vector>

#include "api/models/KQModelSupport.h"
#include "api/models/KQPlayerCareerModel.h"

class KQStatisticsPageModel {
public:
    KQStatisticsPageModel() = default;
    // A record from the answer's data object: "careers",
    // "basketballStatisticsList" and "footballStatisticsList", each only when
    // present and not null; any other value gives an empty record.
    static std::shared_ptr<KQStatisticsPageModel> initWithDictionary(const platform::Json& dict);

    // The games of the page of one sport (empty when the list is missing or
    // not a list).
    const std::vector<platform::Json>& games(bool basketball) const {
        return basketball ? basketballGames_ : footballGames_;
    }

    // "careers" was present and not null, whatever it held.
    KQ_FIELD(bool, careersGiven, setCareersGiven)
    // "careers" was a list with at least one item.
    KQ_FIELD(bool, careersListed, setCareersListed)
    // The milestones (the objects of the "careers" list).
    KQ_FIELD(std::vector<std::shared_ptr<KQPlayerCareerModel>>, careers, setCareers)
    KQ_FIELD(std::vector<platform::Json>, basketballGames, setBasketballGames)
    KQ_FIELD(std::vector<platform::Json>, footballGames, setFootballGames)
};

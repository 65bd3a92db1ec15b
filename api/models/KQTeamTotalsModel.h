#pragma once
// A team's totals in one sport ("teamRecordSum" of a team's page data): its
// games, wins, losses, draws and win rate.

#include <memory>
#include <optional>
#include <string>

#include "api/models/KQModelSupport.h"

class KQTeamTotalsModel {
public:
    KQTeamTotalsModel() = default;
    // Any value that is not an object gives empty totals.
    static std::shared_ptr<KQTeamTotalsModel> initWithDictionary(const platform::Json& dict);

    // The object had any member at all.
    KQ_FIELD(bool, hasMembers, setHasMembers)
    // "totalRonda" as text when present and not null.
    KQ_FIELD(std::optional<std::string>, totalRonda, setTotalRonda)
    // "totalRonda" is there, null or not.
    KQ_FIELD(bool, namesTotalRonda, setNamesTotalRonda)
    // "totalRonda" as a whole number (a number, or a text that begins with
    // one; 0 otherwise).
    KQ_FIELD(long long, totalCount, setTotalCount)
    // "winRonda", "loseRonda" and "fairRonda" as text; "0" when missing or
    // null.
    KQ_FIELD(std::string, winRonda, setWinRonda)
    KQ_FIELD(std::string, loseRonda, setLoseRonda)
    KQ_FIELD(std::string, fairRonda, setFairRonda)
    // "winRate": a number, or a text read as a real; 0 otherwise.
    KQ_FIELD(double, winRate, setWinRate)
};

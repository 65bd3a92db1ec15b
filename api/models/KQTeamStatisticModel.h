#pragma once
// One team's line in a league's standings, with its column values put in
// display order for the current sport type.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

class KQTeamStatisticModel {
public:
    KQTeamStatisticModel() = default;
    // "winRate" (a fraction of 1) becomes a whole percentage with "%". When
    // played, won, lost, drawn, rate and points are all present, the columns
    // are: basketball played, won, lost, rate, points; football played, won,
    // drawn, lost, rate, points; none for any other sport type (read now).
    static std::shared_ptr<KQTeamStatisticModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, totalRonda, setTotalRonda)
    KQ_FIELD(std::string, winRonda, setWinRonda)
    KQ_FIELD(std::string, loseRonda, setLoseRonda)
    KQ_FIELD(std::string, fairRonda, setFairRonda)
    KQ_FIELD(std::string, winRate, setWinRate)
    KQ_FIELD(std::string, totalScore, setTotalScore)
    KQ_FIELD(int64_t, autoOrderId, setAutoOrderId)
    KQ_FIELD(std::string, logoUrl, setLogoUrl)
    KQ_FIELD(std::string, logoId, setLogoId)
    KQ_FIELD(std::string, teamName, setTeamName)
    KQ_FIELD(std::vector<std::string>, teamScoreArray, setTeamScoreArray)
};

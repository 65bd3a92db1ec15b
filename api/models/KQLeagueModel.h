#pragma once
// An amateur league with its dates, sport, state and introduction.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCityModel.h"
#include "api/models/KQModelSupport.h"

class KQLeagueModel {
public:
    KQLeagueModel() = default;
    // A record from one JSON object: the keys it knows, each only when present
    // and not null; other keys are ignored, and any other value gives an
    // empty record.
    static std::shared_ptr<KQLeagueModel> initWithDictionary(const platform::Json& dict);
    KQ_CONTENT_KEY(kqmodel::isId(leagueId_))

    KQ_FIELD(std::string, leagueId, setLeagueId)
    KQ_FIELD(std::string, leagueName, setLeagueName)
    // The answer named the league (its name may be empty): a record without
    // a league name is told from one whose name is empty.
    KQ_FIELD(bool, hasLeagueName, setHasLeagueName)
    KQ_FIELD(std::string, logoUrl, setLogoUrl)
    KQ_FIELD(std::string, startDate, setStartDate)
    KQ_FIELD(std::string, endDate, setEndDate)
    KQ_FIELD(std::string, sportType, setSportType)
    KQ_FIELD(std::string, teamCount, setTeamCount)
    KQ_FIELD(std::string, leagueDesc, setLeagueDesc)
    // The league's cities ("citys"); items that are not objects are passed
    // over.
    KQ_FIELD(std::vector<std::shared_ptr<KQCityModel>>, citys, setCitys)
    KQ_FIELD(std::string, leagueState, setLeagueState)
    KQ_FIELD(std::string, leagueScheduleGroupName, setLeagueScheduleGroupName)
    KQ_FIELD(std::string, leagueScheduleSectionName, setLeagueScheduleSectionName)
    KQ_FIELD(std::string, gamesGoingCount, setGamesGoingCount)
    KQ_FIELD(std::string, videoIsOnShelf, setVideoIsOnShelf)
    KQ_FIELD(std::string, gameType, setGameType)
    KQ_FIELD(std::string, leagueCompetitionRules, setLeagueCompetitionRules)
};

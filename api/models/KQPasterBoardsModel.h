#pragma once
// What the live overlay's boards show: the head-to-head board's two teams
// and their players, and the statistics boards' rows (a football game's
// events team by team, a basketball game's players). Every text is the
// value as sent ("" when missing).

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQModelSupport.h"

// A player on the head-to-head board.
class KQBoardPlayerModel {
public:
    KQBoardPlayerModel() = default;
    static std::shared_ptr<KQBoardPlayerModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, playerNumber, setPlayerNumber)
    KQ_FIELD(std::string, playerName, setPlayerName)
};

// A team on the head-to-head board: every item of its "players" is a row
// (an item that is not an object an empty one).
class KQBoardTeamModel {
public:
    KQBoardTeamModel() = default;
    static std::shared_ptr<KQBoardTeamModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, logoUrl, setLogoUrl)
    KQ_FIELD(std::string, teamName, setTeamName)
    KQ_FIELD(std::vector<std::shared_ptr<KQBoardPlayerModel>>, players, setPlayers)
};

// The head-to-head board: its two teams, each an empty team when missing
// or not an object.
class KQTwoSidesModel {
public:
    KQTwoSidesModel();
    static std::shared_ptr<KQTwoSidesModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::shared_ptr<KQBoardTeamModel>, homeTeam, setHomeTeam)
    KQ_FIELD(std::shared_ptr<KQBoardTeamModel>, guestTeam, setGuestTeam)
};

// One row of the football statistics board: an event and each team's count.
class KQBoardEventRowModel {
public:
    KQBoardEventRowModel() = default;
    static std::shared_ptr<KQBoardEventRowModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, teamAEventsCount, setTeamAEventsCount)
    KQ_FIELD(std::string, eventName, setEventName)
    KQ_FIELD(std::string, teamBEventsCount, setTeamBEventsCount)
};

// One player of the basketball statistics board; a value that is a list or
// an object stands as its JSON text.
class KQBoardPlayerStatsModel {
public:
    KQBoardPlayerStatsModel() = default;
    static std::shared_ptr<KQBoardPlayerStatsModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::string, teamId, setTeamId)
    KQ_FIELD(std::string, playerNumber, setPlayerNumber)
    KQ_FIELD(std::string, playerName, setPlayerName)
    KQ_FIELD(std::string, score, setScore)
    KQ_FIELD(std::string, assist, setAssist)
    KQ_FIELD(std::string, backboard, setBackboard)
};

// The statistics boards: every item of each list is a row (an item that is
// not an object an empty one).
class KQTeamEventsBoardModel {
public:
    KQTeamEventsBoardModel() = default;
    static std::shared_ptr<KQTeamEventsBoardModel> initWithDictionary(const platform::Json& dict);

    KQ_FIELD(std::vector<std::shared_ptr<KQBoardEventRowModel>>, footBallEventsStatistics, setFootBallEventsStatistics)
    KQ_FIELD(std::vector<std::shared_ptr<KQBoardPlayerStatsModel>>, statisticsList, setStatisticsList)
};

#pragma once
// Games grouped into table sections, as the game lists show them: the keys
// in the order they first appear, and each key's games in list order. Also
// what the lists grouped by day share: a game's team names as the lists
// show them, the rows' heights and the day headers.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace platform {
struct Color;
class Label;
class TableView;
class View;
}  // namespace platform
class KQCompetitionModel;

namespace kqgames {

using Games = std::vector<std::shared_ptr<KQCompetitionModel>>;
using GamesByKey = std::map<std::string, Games>;

// Fills `keys` and `rows` anew from `games`; a game whose key is empty is
// left out.
void groupGames(const Games& games, const std::function<std::string(const KQCompetitionModel&)>& keyOf,
                std::vector<std::string>& keys, GamesByKey& rows);

// The day key of a start time ("yyyy-MM-dd"; a fraction after a "." is cut
// off), or "" when it cannot be read.
std::string dayKey(const std::string& startTime);

// groupGames by the day of each game's start time (dayKey): a game without a
// readable start time is in no section.
void groupGamesByDay(const Games& games, std::vector<std::string>& keys, GamesByKey& rows);

// A game of a list: its team names made as the lists show them (the brief
// name, or the home and guest defaults when a team has no name).
void useListTeamNames(KQCompetitionModel& game);

// A page of games come into a list: the names of its `added` newest games
// made as the lists show them (useListTeamNames), an entry that is not a
// game dropped.
void takePageOfGames(Games& games, size_t added);

// The game at a row, or none when the row is not there.
std::shared_ptr<KQCompetitionModel> gameAt(const std::vector<std::string>& keys, const GamesByKey& rows,
                                           const platform::IndexPath& indexPath);

// The number of games in a section (0 for a section that is not there).
int rowCount(const std::vector<std::string>& keys, const GamesByKey& rows, int section);

// The label of a day section's header: the date of the section's first game
// ("12月20日 周日"), light 12 point grey text, 15 points from the left.
std::shared_ptr<platform::Label> dayHeaderLabel(const std::shared_ptr<KQCompetitionModel>& first, double maxWidth);
// A day section's header: a band 30 points high and `width` wide, grey 230,
// holding the dayHeaderLabel of `first`.
std::shared_ptr<platform::View> dayHeaderView(const std::shared_ptr<KQCompetitionModel>& first, double width);

// The height of a game row's league line: one line of light 12 point text
// across the screen.
double leagueNameHeight();
// The height of a game row in a list grouped by day: 93 points, or 107 plus
// `leagueLine` when the game's league has a name.
double dayRowHeight(const KQCompetitionModel& game, double leagueLine);

// The look of a table of games grouped by day (the games tab's, a team's
// games): `background` behind the rows, no separators, rows of
// KQCompetitionViewCell for `cellId`, and an empty footer `width` wide, so
// that no line is drawn under the last row.
void styleDayTable(platform::TableView& table, const platform::Color& background, double width,
                   const std::string& cellId);

}  // namespace kqgames

#pragma once
// Games grouped into table sections, as the game lists show them: the keys
// in the order they first appear, and each key's games in list order.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace platform {
class Label;
}
class KQCompetitionModel;

namespace kqgames {

using Games = std::vector<std::shared_ptr<KQCompetitionModel>>;
using GamesByKey = std::map<std::string, Games>;

// Fills `keys` and `rows` anew from `games`; a game whose key is empty is
// left out.
void groupGames(const Games& games, const std::function<std::string(const KQCompetitionModel&)>& keyOf,
                std::vector<std::string>& keys, GamesByKey& rows);

// The game at a row, or none when the row is not there.
std::shared_ptr<KQCompetitionModel> gameAt(const std::vector<std::string>& keys, const GamesByKey& rows,
                                           const platform::IndexPath& indexPath);

// The number of games in a section (0 for a section that is not there).
int rowCount(const std::vector<std::string>& keys, const GamesByKey& rows, int section);

// The label of a day section's header: the date of the section's first game
// ("12月20日 周日"), light 12 point grey text, 15 points from the left.
std::shared_ptr<platform::Label> dayHeaderLabel(const std::shared_ptr<KQCompetitionModel>& first, double maxWidth);

}  // namespace kqgames

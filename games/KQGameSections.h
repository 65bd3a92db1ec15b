#pragma once
// Games grouped into table sections, as the game lists show them: the keys
// in the order they first appear, and each key's games in list order.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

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

}  // namespace kqgames

#pragma once
// What a push message names, fetched before its alert shows: the game, the
// player joining a team, a team's squad. Each answer comes back on the main
// run loop; a failed request or an answer that is not a success gives no
// answer at all.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class KQCompetitionModel;
class KQPlayerModel;

namespace KQPushFetch {
// The game with its teams' shown names and its league's game type.
void game(const std::string& gameId, std::function<void(std::shared_ptr<KQCompetitionModel>)> done);
// The player (an empty record when the answer holds none).
void player(const std::string& teamId, const std::string& playerId,
            std::function<void(std::shared_ptr<KQPlayerModel>)> done);
// The team's players.
void squad(const std::string& teamId, std::function<void(std::vector<std::shared_ptr<KQPlayerModel>>)> done);
// The message's alert text, its "%XX" escapes decoded (as it came when an
// escape is broken or the result is not UTF-8); empty without one.
std::string alertText(const platform::Json& payload);
}  // namespace KQPushFetch

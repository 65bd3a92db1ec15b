#pragma once
// The team player list's parts (players/KQPlayersViewController, on its own
// screen and as the management screen's players page): the player's row with
// the managers' badge, the "邀请球员" button under the list, and the list
// without a removed player.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"

namespace platform {
class Button;
}  // namespace platform
class KQPlayerModel;
class KQPlayerTableViewCell;

namespace kqplayers {

using Players = std::vector<std::shared_ptr<KQPlayerModel>>;

// The row of `player` (a reused one of `identifier` or a new one): the
// player's content, the badge shown for managers only. An empty row when
// there is no player.
std::shared_ptr<KQPlayerTableViewCell> playerRow(platform::TableView& table, const std::string& identifier,
                                                 const KQPlayerModel* player);

// The green "邀请球员" button across the bottom of a list, 50 points high at
// `frame`.
std::shared_ptr<platform::Button> inviteButton(const platform::Rect& frame, std::function<void()> pressed);

// `players` without `gone`, in their order.
Players without(const Players& players, const std::shared_ptr<KQPlayerModel>& gone);

}  // namespace kqplayers

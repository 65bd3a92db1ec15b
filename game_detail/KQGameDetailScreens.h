#pragma once
// Installs the game detail as the screen every game list opens.

namespace game_detail {
void registerScreens();
}  // namespace game_detail

#pragma once
// Installs the player list and the player page in the shell's slots.

namespace players {
void registerScreens();
}  // namespace players

#pragma once
// Installs the player list, the player page and the own record page in the
// shell's slots.

namespace players {
void registerScreens();
}  // namespace players

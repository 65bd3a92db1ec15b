#pragma once
// Installs the games tab as the shell's first tab screen.

namespace games {
void registerScreens();
}  // namespace games

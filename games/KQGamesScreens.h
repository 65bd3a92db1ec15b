#pragma once
// Installs the games tab as the shell's first tab screen, and the league
// schedule the league page hosts.

namespace games {
void registerScreens();
}  // namespace games

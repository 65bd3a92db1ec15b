#pragma once
// Installs the teams tab, the team page, the all-teams page and the user's
// teams in the shell's slots.

namespace teams {
void registerScreens();
}  // namespace teams

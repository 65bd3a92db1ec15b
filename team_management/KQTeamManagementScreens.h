#pragma once
// Installs the team form, the team switcher, the management screen and the
// player strip in the shell's slots.

namespace team_management {
void registerScreens();
}  // namespace team_management

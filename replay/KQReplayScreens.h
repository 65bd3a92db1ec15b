#pragma once
// The replay subsystem's screens in the shell's slots.

namespace replay {

// Installs the replay player's and the clip list's makers (called once at
// start-up).
void registerScreens();

}  // namespace replay

#pragma once
// Fills the shell's slots of the playback screens: the venue's camera viewer.

namespace playback {
void registerScreens();
}

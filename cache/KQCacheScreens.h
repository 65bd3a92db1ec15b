#pragma once
// Start-up of the video cache: fills the shell's slots of the video lists
// and the local videos screen.

namespace cache {
void registerScreens();
}

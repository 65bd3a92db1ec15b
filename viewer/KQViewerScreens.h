#pragma once
// Fills the shell's slots of the viewer's screen: the venue's camera viewer.

namespace viewer {
void registerScreens();
}

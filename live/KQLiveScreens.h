#pragma once
// Fills the KQShellScreens slots that live/ builds: the live player, its
// event due test and the game discussion page.

namespace live {
void registerScreens();
}

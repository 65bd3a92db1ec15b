#pragma once
// Installs the discovery tab and the combined search in the shell's slots.

namespace discovery {
void registerScreens();
}  // namespace discovery

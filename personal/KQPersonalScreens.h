#pragma once
// Installs the personal tab and the screens it opens in the shell's slots.

namespace personal {
void registerScreens();
}  // namespace personal

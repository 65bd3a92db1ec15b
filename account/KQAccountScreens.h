#pragma once
// Installs the account screens in the shell's slots: registration, password
// change and the second step of password recovery.

namespace account {
void registerScreens();
}  // namespace account

#pragma once
// Installs the account screens in the shell's slots: registration, login,
// binding, the favourite-sport chooser, the profile, the one-line input,
// password change and the second step of password recovery.

namespace account {
void registerScreens();
}  // namespace account

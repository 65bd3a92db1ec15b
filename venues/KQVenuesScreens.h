#pragma once
// Installs the venue screens in the shell's slots: the discovery tab's venue
// page and the venue screen.

namespace venues {
void registerScreens();
}  // namespace venues

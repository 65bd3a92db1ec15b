#include "personal/KQPersonalScreens.h"

#include "personal/KQMyViewController.h"
#include "shell/KQShellScreens.h"

namespace personal {

void registerScreens() {
    // The hub.
    KQShellScreens::my() = []() -> KQShellScreens::Screen { return KQMyViewController::init(); };

    // Favourites.

    // Messages, settings, feedback, about and help.
}

}  // namespace personal

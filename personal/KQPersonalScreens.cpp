#include "personal/KQPersonalScreens.h"

#include "shell/KQShellScreens.h"

namespace personal {

void registerScreens() {
    // The hub.

    // Favourites.

    // Messages, settings, feedback, about and help.
}

}  // namespace personal

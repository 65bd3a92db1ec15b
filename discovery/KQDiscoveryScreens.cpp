#include "discovery/KQDiscoveryScreens.h"

#include "shell/KQShellScreens.h"

namespace discovery {

void registerScreens() {}

}  // namespace discovery

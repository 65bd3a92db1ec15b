#pragma once
// Start-up of the monitoring kit: connects the foundation's page statistics
// to the shared monitoring front. The kit has no screens.

namespace monitoring {
void registerScreens();
}

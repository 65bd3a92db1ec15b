// The network type from the reachability monitor.

#include "foundation/KQUtility.h"
#include "platform/net/Reachability.h"

std::string KQUtility::currentNetWorkType() {
    return networkTypeText(platform::Reachability::internet().currentStatus());
}

bool KQUtility::isWifi() {
    return platform::Reachability::localWiFi().currentStatus() == platform::Reachability::ReachableViaWiFi;
}

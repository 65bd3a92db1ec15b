/*
 * Fills the foundation's event-log hook with a forwarder; registering does not create the shared
 * front, which is looked up per event.
 */
#include "monitoring/MonitoringSetup.h"

#include "foundation/KQFoundationHooks.h"
#include "monitoring/DLMonitorPointManager.h"

namespace monitoring {

void registerScreens() {
    KQFoundationHooks::addEventLogs() = [](const std::string& type, const platform::Json& dictionaryLogs) {
        DLMonitorPointManager::sharedInstance().addEventLogsWithType(type, dictionaryLogs);
    };
}

}  // namespace monitoring

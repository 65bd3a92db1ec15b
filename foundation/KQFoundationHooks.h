#pragma once
// The few calls the foundation makes into subsystems built on top of it:
// the shell's tab-bar icon reset, the monitoring kit and the toast. Each hook is empty until its subsystem installs it
// at start-up; an empty hook does nothing.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"

namespace platform {
class View;
}

struct KQFoundationHooks {
    // The application delegate's resetToolbarIconForTeam(sportIndex):
    // 1 basketball, 0 football, 2 any other sport.
    static std::function<void(int sportIndex)>& resetToolbarIconForTeam();

    // The monitoring kit: DLMonitorPointManager::sharedInstance() then
    // addEventLogsWithType(type, dictionaryLogs); `dictionaryLogs` is null
    // when there is no dictionary.
    static std::function<void(const std::string& type, const platform::Json& dictionaryLogs)>& addEventLogs();

    // The toast of the common widgets (showInfo:autoHidden: on a view).
    static std::function<void(const std::shared_ptr<platform::View>& view, const std::string& text, bool autoHidden)>&
    showInfo();
};

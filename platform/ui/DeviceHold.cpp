#include "platform/ui/DeviceHold.h"

#include <optional>

namespace platform {

namespace {
std::optional<DeviceOrientation> gHeld;
}  // namespace

DeviceOrientation DeviceHold::orientation() { return gHeld.value_or(Application::shared().deviceOrientation()); }

bool DeviceHold::isKnown() { return gHeld.has_value(); }

void DeviceHold::hold(DeviceOrientation o) {
    gHeld = o;
    auto& app = Application::shared();
    if (o != app.deviceOrientation()) app.setDeviceOrientation(o);
}

void DeviceHold::windowTurnedUpright() {
    if (gHeld) gHeld = DeviceOrientationPortrait;
}

void DeviceHold::reset() { gHeld.reset(); }

}  // namespace platform

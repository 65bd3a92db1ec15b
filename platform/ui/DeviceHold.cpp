#include "platform/ui/DeviceHold.h"

#include <optional>

namespace platform {

namespace {
std::optional<DeviceOrientation> gHeld;
// Screens come into view since the start; a refused turn notes the count.
unsigned long gAppearances = 0;
// A turn the window did not take: the count of screens come into view then,
// and how the phone was held before the first of such turns in a row.
std::optional<unsigned long> gRefusedAt;
DeviceOrientation gBeforeRefused = DeviceOrientationPortrait;

bool windowShows(DeviceOrientation o) {
    return Application::shared().statusBarOrientation() == interfaceOrientationFor(o);
}

// The held position is a turn the window has still not taken.
bool refused() { return gRefusedAt && gHeld && !windowShows(*gHeld); }

// ... refused by a screen no longer in view.
bool refusedByAnEarlierScreen() { return refused() && *gRefusedAt != gAppearances; }
}  // namespace

DeviceOrientation DeviceHold::orientation() {
    if (refusedByAnEarlierScreen()) return gBeforeRefused;
    return gHeld.value_or(Application::shared().deviceOrientation());
}

bool DeviceHold::isKnown() { return gHeld.has_value(); }

void DeviceHold::hold(DeviceOrientation o) {
    auto& app = Application::shared();
    const bool unheard = refusedByAnEarlierScreen();
    const bool refusedHere = refused() && !unheard;
    const DeviceOrientation before = orientation();
    gHeld = o;
    gRefusedAt.reset();
    if (o != app.deviceOrientation() || unheard) app.setDeviceOrientation(o);
    if (windowShows(o)) return;
    if (!refusedHere) gBeforeRefused = before;
    gRefusedAt = gAppearances;
}

void DeviceHold::windowTurnedUpright() {
    if (!gHeld) return;
    gHeld = DeviceOrientationPortrait;
    gRefusedAt.reset();
}

void DeviceHold::screenAppeared() { ++gAppearances; }

void DeviceHold::reset() {
    gHeld.reset();
    gRefusedAt.reset();
}

}  // namespace platform

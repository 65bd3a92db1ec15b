#pragma once
// How the person holds the phone (the host's turns; the host holds it
// upright when it opens), kept apart from what the device reports. The
// device reports the held position when it changes; a screen that forces
// another value (Application::setDeviceOrientation) changes what the device
// reports, not how the phone is held, so the next quarter turn goes from
// where the phone is held; and a screen that allows the held position takes
// it when it appears (Application::attemptRotationToDeviceOrientation).
// A window that a screen turns upright again (the page a player leaves to
// allows only upright) is a phone held upright: the person holds the window
// as it stands, so the next quarter turn goes from upright.
// A turn the window does not take (the screen in view refuses it) is kept
// while that screen stays in view, so quarter turns there go on round from
// it; once another screen has appeared, and the window still does not show
// it, the phone is held as it was before the refused turn: the next screen's
// first turn goes from there, and the device reports it even when it still
// says so from the refused turn, since no screen in view has heard it.

#include "platform/ui/Application.h"

namespace platform {

// The interface orientation a screen takes for the device's (landscape left
// and right the other way round); unknown for face up, face down, unknown.
InterfaceOrientation interfaceOrientationFor(DeviceOrientation d);

class DeviceHold {
public:
    // Until the host holds it, the device's value stands for it.
    static DeviceOrientation orientation();
    static bool isKnown();
    // The phone held so: the device reports it unless it already does.
    static void hold(DeviceOrientation o);
    // The window turned upright (Application's rotation): held so from now.
    static void windowTurnedUpright();
    // A screen came into view (ViewController's appearance).
    static void screenAppeared();
    // Not known again (Application::reset).
    static void reset();
};

}  // namespace platform

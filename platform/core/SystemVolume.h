#pragma once
// The device's output volume, 0 (silent) to 1 (full): what the phone's
// system volume view shows and sets. The audio output plays at this level.
// A change posts kChangedNotification (object: the new level as double).

namespace platform {

class SystemVolume {
public:
    static constexpr const char* kChangedNotification = "SystemVolumeDidChangeNotification";
    static double level();
    // Kept between 0 and 1.
    static void setLevel(double level);
};

}  // namespace platform

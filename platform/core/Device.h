#pragma once
// What the phone would report about itself.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct Size2 {
    double width = 0;
    double height = 0;
};

class Device {
public:
    // A UUID made once per installation (data folder) and kept.
    static std::string vendorIdentifier();
    // The machine identifier ("iPhone8,1"; setting "device.machine").
    static std::string machine();
    // The generic model name of the machine ("iPhone", "iPad", "iPod touch").
    static std::string model();
    // The system version ("9.3"; setting "device.systemVersion").
    static std::string systemVersion();
    static double systemVersionNumber();
    // Screen size in points (375 x 667; settings "screen.width", "screen.height").
    static Size2 screenSize();
    // Pixels per point (2; setting "screen.scale").
    static double screenScale();
    // One item of the hardware information, by the phone's numbers of the
    // hardware class: 3 the processors, 4 the byte order (1234 or 4321), 5 the
    // physical memory in bytes, 7 the page size in bytes; each as the 4-byte
    // integer the phone gives (a larger value keeps its low 32 bits).
    // Nothing for another item or when the system does not answer.
    static std::optional<int32_t> hardwareInfo(unsigned item);
};

}  // namespace platform

/*
 * Answers questions about the device from three sources: the settings for the model, version and
 * screen, a file in the data folder for the installation's identifier, and sysconf or a memory
 * probe for the hardware items.
 */
#include "platform/core/Device.h"

#include <cstdlib>
#include <mutex>

#include <unistd.h>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"

namespace platform {

std::string Device::vendorIdentifier() {
    static std::mutex mutex;
    // Held across the read and the write, so two threads making the first call do not each create
    // an identifier.
    std::lock_guard<std::mutex> lock(mutex);
    std::string path = joinPath(Paths::dataDir(), "vendor-id");
    // A UUID's text is 36 characters long; a file of any other length is replaced with a new
    // identifier.
    if (auto text = readFile(path); text && text->size() == 36) return *text;
    std::string id = Random::uuid();
    writeFileAtomic(path, id, 0600);
    return id;
}

std::string Device::machine() { return Settings::shared().string("device.machine"); }

std::string Device::model() {
    std::string m = machine();
    if (m.rfind("iPad", 0) == 0) return "iPad";
    if (m.rfind("iPod", 0) == 0) return "iPod touch";
    return "iPhone";
}

std::string Device::systemVersion() { return Settings::shared().string("device.systemVersion"); }

// atof stops at the second dot, so "9.3.5" gives 9.3.
double Device::systemVersionNumber() { return std::atof(systemVersion().c_str()); }

Size2 Device::screenSize() {
    return {Settings::shared().number("screen.width"), Settings::shared().number("screen.height")};
}

double Device::screenScale() { return Settings::shared().number("screen.scale"); }

std::optional<int32_t> Device::hardwareInfo(unsigned item) {
    long value = -1;
    switch (item) {
        case 3: value = sysconf(_SC_NPROCESSORS_ONLN); break;
        case 4: {
            const uint16_t probe = 1;
            // On a little-endian machine the low byte of the 1 comes first in memory.
            return *reinterpret_cast<const uint8_t*>(&probe) == 1 ? 1234 : 4321;
        }
        case 5: {
            long pages = sysconf(_SC_PHYS_PAGES);
            long size = sysconf(_SC_PAGESIZE);
            if (pages <= 0 || size <= 0) return std::nullopt;
            // Multiplied in 64 bits, then cut: 5 GiB comes out as 1073741824.
            return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(pages) * size));
        }
        case 7: value = sysconf(_SC_PAGESIZE); break;
        default: return std::nullopt;
    }
    // sysconf reports failure as -1.
    if (value <= 0) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace platform

#include "platform/core/Device.h"

#include <cstdlib>
#include <mutex>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"

namespace platform {

std::string Device::vendorIdentifier() {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    std::string path = joinPath(Paths::dataDir(), "vendor-id");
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

double Device::systemVersionNumber() { return std::atof(systemVersion().c_str()); }

Size2 Device::screenSize() {
    return {Settings::shared().number("screen.width"), Settings::shared().number("screen.height")};
}

double Device::screenScale() { return Settings::shared().number("screen.scale"); }

}  // namespace platform

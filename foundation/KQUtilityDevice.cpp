// The device model name and the network type texts.

#include <map>

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"

// The table is asked first, so the family tests below only see codes it lacks: "iPad2,5" gives
// "iPad Mini", while an unlisted "iPad6,3" ends as plain "iPad".
std::string KQUtility::currentDeviceModel() {
    // Built on the first call and reused by later ones.
    static const std::map<std::string, std::string> kModels = {
        {"i386", "Simulator"},      {"iPod1,1", "iPod Touch"},       {"iPod2,1", "iPod Touch"},
        {"iPod3,1", "iPod Touch"},  {"iPod4,1", "iPod Touch"},       {"iPhone1,1", "iPhone"},
        {"iPhone1,2", "iPhone"},    {"iPhone2,1", "iPhone"},         {"iPhone3,1", "iPhone 4"},
        {"iPhone4,1", "iPhone 4S"}, {"iPhone5,1", "iPhone 5"},       {"iPhone5,2", "iPhone 5"},
        {"iPhone5,3", "iPhone 5c"}, {"iPhone5,4", "iPhone 5c"},      {"iPhone6,1", "iPhone 5s"},
        {"iPhone6,2", "iPhone 5s"}, {"iPhone7,2", "iPhone 6"},       {"iPhone7,1", "iPhone 6 Plus"},
        {"iPhone8,1", "iPhone 6S"}, {"iPhone8,2", "iPhone 6S Plus"}, {"iPad1,1", "iPad"},
        {"iPad2,1", "iPad 2"},      {"iPad2,5", "iPad Mini"},        {"iPad3,1", "iPad"},
        {"iPad3,4", "iPad"},        {"iPad4,1", "iPad Air"},         {"iPad4,2", "iPad Air"},
        {"iPad4,4", "iPad Mini"},   {"iPad4,5", "iPad Mini"},
    };
    std::string machine = platform::Device::machine();
    if (auto it = kModels.find(machine); it != kModels.end()) return it->second;
    // A code the table lacks still gets its family name, because it only has to contain the word.
    if (machine.find("iPod") != std::string::npos) return "iPod Touch";
    if (machine.find("iPad") != std::string::npos) return "iPad";
    if (machine.find("iPhone") != std::string::npos) return "iPhone";
    // A code that names none of the three families, such as "x86_64", counts as the simulator.
    return "Simulator";
}

std::string KQUtility::networkTypeText(int reachabilityStatus) {
    // currentNetWorkType() passes the monitor's status straight in. Status 0 gives an empty text,
    // which callers can tell from the "Unknown" of an unlisted number.
    switch (reachabilityStatus) {
        case 2: return "Wifi";
        case 1: return "WWAN";
        case 0: return "";
        default: return "Unknown";
    }
}

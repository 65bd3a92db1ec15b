/*
 * Checks how KQUtility names a device model, keeps the user network type and words the
 * reachability status. The inputs are process-wide: each case writes the device.machine setting or
 * forces a status, then calls the utility, which reads it back. The fixture clears settings and
 * memory before and after each test, so cases can't leak through those.
 */
#include "foundation/KQUtility.h"
#include "platform/net/Reachability.h"
#include "tests/foundation/FoundationTestSupport.h"

namespace {

class DeviceTest : public kqfoundation::FoundationTest {};

TEST_F(DeviceTest, ModelNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"i386", "Simulator"},      {"x86_64", "Simulator"},
        {"iPod1,1", "iPod Touch"},  {"iPod4,1", "iPod Touch"},
        {"iPod7,1", "iPod Touch"},  {"iPhone1,2", "iPhone"},
        {"iPhone2,1", "iPhone"},    {"iPhone3,1", "iPhone 4"},
        {"iPhone4,1", "iPhone 4S"}, {"iPhone5,2", "iPhone 5"},
        {"iPhone5,3", "iPhone 5c"}, {"iPhone6,2", "iPhone 5s"},
        {"iPhone7,2", "iPhone 6"},  {"iPhone7,1", "iPhone 6 Plus"},
        {"iPhone8,1", "iPhone 6S"}, {"iPhone8,2", "iPhone 6S Plus"},
        {"iPhone9,1", "iPhone"},    {"iPad1,1", "iPad"},
        {"iPad2,1", "iPad 2"},      {"iPad2,5", "iPad Mini"},
        {"iPad3,4", "iPad"},        {"iPad4,2", "iPad Air"},
        {"iPad4,5", "iPad Mini"},   {"iPad6,7", "iPad"},
        {"", "Simulator"},
    };
    // Each pass overwrites the same setting, so the model must be worked out afresh on each call.
    // Numbers without a name of their own fall back to the family: "iPhone9,1" gives "iPhone" and
    // "iPad6,7" gives "iPad".
    for (const auto& [machine, model] : cases) {
        platform::Settings::shared().set("device.machine", machine);
        EXPECT_EQ(KQUtility::currentDeviceModel(), model) << machine;
    }
}

// The user network type is any value kept for the run; it starts empty.
TEST_F(DeviceTest, UserNetTypeIsKeptInMemory) {
    EXPECT_FALSE(KQUtility::userNetType().has_value());
    KQUtility::setUserNetType(std::string("Wifi"));
    // any_cast throws when the held type differs, so these lines check the type as well as the
    // value; a bare literal would have been held as const char*.
    EXPECT_EQ(std::any_cast<std::string>(KQUtility::userNetType()), "Wifi");
    KQUtility::setUserNetType(2);
    EXPECT_EQ(std::any_cast<int>(KQUtility::userNetType()), 2);
    kqstate::resetSessionMemory();  // a new start of the program
    EXPECT_FALSE(KQUtility::userNetType().has_value());
}

TEST_F(DeviceTest, NetworkTypeTexts) {
    // Status 0 gives an empty text, while values outside 0 to 2 give "Unknown".
    const std::pair<int, const char*> cases[] = {{2, "Wifi"}, {1, "WWAN"}, {0, ""}, {-1, "Unknown"}, {3, "Unknown"}};
    for (const auto& [status, text] : cases) EXPECT_EQ(KQUtility::networkTypeText(status), text) << status;
}

TEST_F(DeviceTest, NetworkTypeFollowsTheReachabilityMonitor) {
    struct Case {
        int status;
        const char* type;
        bool wifi;
    };
    const Case cases[] = {{2, "Wifi", true}, {1, "WWAN", false}, {0, "", false}};
    for (const Case& c : cases) {
        platform::Reachability::forceStatus(c.status);
        EXPECT_EQ(KQUtility::currentNetWorkType(), c.type) << c.status;
        EXPECT_EQ(KQUtility::isWifi(), c.wifi) << c.status;
    }
    // Passing no status ends the forcing, so the last case's 0 doesn't stay behind for later
    // tests.
    platform::Reachability::forceStatus(std::nullopt);
}

}  // namespace

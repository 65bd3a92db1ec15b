// The registration domain of the user defaults: values given for keys with
// nothing stored, never written out, gone at a new start.

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/TestSupport.h"

using namespace platform;

TEST(UserDefaultsRegisteredTest, RegisteredValuesStandInForStoredOnesOnly) {
    Paths::setDataDir(kqtest::makeTempDir("registered"));
    {
        UserDefaults d("defaults.json");
        d.registerDefaults(Json{{"UserAgent", "Agent KelvoApp/2.3.0"}, {"count", 3}});
        EXPECT_EQ(d.string("UserAgent"), "Agent KelvoApp/2.3.0");
        EXPECT_EQ(d.integer("count"), 3);
        EXPECT_FALSE(d.has("UserAgent"));
        // A stored value wins; removing it brings the registered one back.
        d.setInteger("count", 9);
        EXPECT_EQ(d.integer("count"), 9);
        d.remove("count");
        EXPECT_EQ(d.integer("count"), 3);
        ASSERT_TRUE(d.synchronize());
        auto file = readFile(d.path());
        ASSERT_TRUE(file);
        EXPECT_EQ(file->find("KelvoApp"), std::string::npos);
        // A new start forgets them.
        d.reload();
        EXPECT_EQ(d.string("UserAgent"), "");
    }
    Paths::setDataDir(kqtest::dataDir());
}

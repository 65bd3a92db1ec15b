#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "platform/kits/SettingsDefaults.h"
#include "platform/kits/SettingsKeys.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {
std::string documentPath() { return kqtest::sourceDir() + "/resources/settings.defaults.json"; }
}  // namespace

// Every key the platform reads is in the documented list, with the same
// default, and every entry of the list says what it is.
TEST(SettingsDefaults, DocumentListsEveryBuiltInKeyWithTheSameDefault) {
    Json doc = SettingsDefaults::readDocument(documentPath());
    ASSERT_TRUE(doc.is_object());
    for (auto& [key, value] : SettingsDefaults::builtIn().items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(doc.contains(key));
        EXPECT_EQ(doc[key]["default"], value);
    }
    for (auto& [key, entry] : doc.items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(entry.is_object());
        EXPECT_TRUE(entry.contains("default"));
        EXPECT_FALSE(jsonText(entry, "about").empty());
    }
}

TEST(SettingsDefaults, KeyValuesHaveTheFormsTheKitsExpect) {
    auto hexOf = [](const std::string& s, size_t n) {
        return s.size() == n && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    };
    auto alnumOf = [](const std::string& s, size_t n) {
        return s.size() == n && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c); });
    };
    Settings::shared().clear();
    EXPECT_TRUE(hexOf(SettingsDefaults::string(keys::kPushAppKey), 24));
    EXPECT_TRUE(hexOf(SettingsDefaults::string(keys::kShareAppKey), 24));
    EXPECT_TRUE(alnumOf(SettingsDefaults::string(keys::kMapKey), 24));
    std::string wx = SettingsDefaults::string(keys::kShareWechatAppId);
    EXPECT_EQ(wx.substr(0, 2), "wx");
    EXPECT_TRUE(hexOf(wx.substr(2), 16));
    EXPECT_TRUE(hexOf(SettingsDefaults::string(keys::kShareWechatAppSecret), 32));
    std::string qq = SettingsDefaults::string(keys::kShareQQAppId);
    EXPECT_EQ(qq.size(), 10u);
    EXPECT_EQ(qq.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(alnumOf(SettingsDefaults::string(keys::kShareQQAppKey), 16));
    EXPECT_EQ(SettingsDefaults::string(keys::kPushChannel), "Publish channel");
    EXPECT_TRUE(SettingsDefaults::boolean(keys::kPushProduction));
}

TEST(SettingsDefaults, SettingsFileOverridesAndApplyFillsOnlyWhatIsMissing) {
    Settings::shared().clear();
    std::string dir = kqtest::makeTempDir("settings");
    std::string file = joinPath(dir, "mine.json");
    ASSERT_TRUE(writeFileAtomic(file, R"({"push.appKey": "00112233445566778899aabb", "api.base": "http://x/api/"})"));
    ASSERT_TRUE(Settings::shared().load(file));
    ASSERT_TRUE(SettingsDefaults::apply(documentPath()));
    EXPECT_EQ(Settings::shared().string(keys::kPushAppKey), "00112233445566778899aabb");
    EXPECT_EQ(Settings::shared().string(keys::kApiBase), "http://x/api/");
    EXPECT_EQ(Settings::shared().string(keys::kMapKey), "Kq7mP2xR9tW4vB6nH8jL3sDf");
    EXPECT_EQ(Settings::shared().number("screen.width"), 375);
    // A null default is left unset.
    EXPECT_FALSE(Settings::shared().has(keys::kLocationPlace));
    Settings::shared().clear();
}

TEST(SettingsDefaults, BrokenDocumentIsRefusedAndChangesNothing) {
    Settings::shared().clear();
    std::string dir = kqtest::makeTempDir("settings");
    std::string file = joinPath(dir, "broken.json");
    ASSERT_TRUE(writeFileAtomic(file, "{\"api.base\": "));
    EXPECT_FALSE(SettingsDefaults::apply(file));
    EXPECT_FALSE(SettingsDefaults::apply(joinPath(dir, "missing.json")));
    EXPECT_FALSE(Settings::shared().has(keys::kApiBase));
}

// The device's locale: from the setting, else the environment, else
// Chinese (China); its name in its own language.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Locale.h"
#include "platform/core/Settings.h"

using namespace platform;

namespace {

// Sets (or, for nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before setenv runs, which may invalidate the pointer getenv gave. old_ stays
        // empty if the variable was unset, which the destructor keeps apart from a variable set to
        // "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(LocaleTest, TheSettingTheEnvironmentOrChineseAndTheNameInItsOwnLanguage) {
    struct Case {
        const char* setting;  // nullptr: none
        const char* lcAll;    // nullptr: unset
        const char* lang;
        const char* identifier;
        const char* language;
        const char* name;
    } cases[] = {
        {nullptr, nullptr, nullptr, "zh_CN", "zh", "中文（中国）"},
        {nullptr, "C.UTF-8", "en_US.UTF-8", "zh_CN", "zh", "中文（中国）"},  // LC_ALL decides
        {nullptr, nullptr, "en_US.UTF-8", "en_US", "en", "English (United States)"},
        {nullptr, "ja_JP.UTF-8@x", "en_US.UTF-8", "ja_JP", "ja", "日本語 (日本)"},
        {"en_GB", "ja_JP.UTF-8", nullptr, "en_GB", "en", "English (United Kingdom)"},
        {"../../x y", nullptr, "fr_FR.UTF-8", "fr_FR", "fr", "français (France)"},  // not a locale name
    };
    // Unset for the whole test, so that a value from the machine running it cannot decide a row.
    ScopedEnv messages("LC_MESSAGES", std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        // The settings are shared between rows: a row without a setting must write null to clear
        // the one before it.
        Settings::shared().set("device.locale", c.setting ? Json(c.setting) : Json());
        ScopedEnv all("LC_ALL", c.lcAll ? std::optional<std::string>(c.lcAll) : std::nullopt);
        ScopedEnv lang("LANG", c.lang ? std::optional<std::string>(c.lang) : std::nullopt);
        // "ja_JP.UTF-8@x" loses both its charset and its modifier; the setting "../../x y" is
        // passed over and LANG gives fr_FR.
        EXPECT_EQ(Locale::currentIdentifier(), c.identifier);
        EXPECT_EQ(Locale::languageCode(), c.language);
        EXPECT_EQ(Locale::displayName(), c.name);
    }
    // The checks above do not end the test when they fail, so this clearing is still reached.
    Settings::shared().set("device.locale", Json());
}

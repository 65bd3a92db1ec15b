#include "shell/KQShellSettings.h"

#include "platform/core/Settings.h"
#include "platform/kits/SettingsDefaults.h"
#include "platform/kits/SettingsKeys.h"

using platform::SettingsDefaults;
namespace keys = platform::keys;

std::string KQShellSettings::pushAppKey() { return SettingsDefaults::string(keys::kPushAppKey); }
std::string KQShellSettings::pushChannel() { return SettingsDefaults::string(keys::kPushChannel); }
bool KQShellSettings::pushProduction() { return SettingsDefaults::boolean(keys::kPushProduction); }
std::string KQShellSettings::mapAccessKey() { return SettingsDefaults::string(keys::kMapKey); }
std::string KQShellSettings::shareAppKey() { return SettingsDefaults::string(keys::kShareAppKey); }
std::string KQShellSettings::wechatAppId() { return SettingsDefaults::string(keys::kShareWechatAppId); }
std::string KQShellSettings::wechatAppSecret() { return SettingsDefaults::string(keys::kShareWechatAppSecret); }
std::string KQShellSettings::qqAppId() { return SettingsDefaults::string(keys::kShareQQAppId); }
std::string KQShellSettings::qqAppKey() { return SettingsDefaults::string(keys::kShareQQAppKey); }
std::string KQShellSettings::shareUrl() { return SettingsDefaults::string(keys::kShareURL); }
std::string KQShellSettings::sinaRedirectUrl() { return SettingsDefaults::string(keys::kShareSinaRedirectURL); }

std::string KQShellSettings::storeHost() { return platform::Settings::shared().string("store.host", "itunes.apple.com"); }
std::string KQShellSettings::storeAppId() { return platform::Settings::shared().string("store.appId", "1046273519"); }
std::string KQShellSettings::storeLookupUrl() { return "https://" + storeHost() + "/cn/lookup?id=" + storeAppId(); }

/*
 * Hands the shell its keys, identifiers and addresses by looking each one up in the shared
 * platform settings under a fixed key. Nothing is kept here between calls, so every call asks the
 * settings again and a caller that needs one consistent value should hold its own copy. The store
 * lookup address is the one value put together from others.
 */
#include "shell/KQShellSettings.h"

#include "platform/core/Settings.h"
#include "platform/kits/SettingsKeys.h"

using platform::Settings;
namespace keys = platform::keys;

std::string KQShellSettings::pushAppKey() { return Settings::shared().string(keys::kPushAppKey); }
std::string KQShellSettings::pushChannel() { return Settings::shared().string(keys::kPushChannel); }
bool KQShellSettings::pushProduction() { return Settings::shared().boolean(keys::kPushProduction); }
std::string KQShellSettings::mapAccessKey() { return Settings::shared().string(keys::kMapKey); }
std::string KQShellSettings::shareAppKey() { return Settings::shared().string(keys::kShareAppKey); }
std::string KQShellSettings::wechatAppId() { return Settings::shared().string(keys::kShareWechatAppId); }
std::string KQShellSettings::wechatAppSecret() { return Settings::shared().string(keys::kShareWechatAppSecret); }
std::string KQShellSettings::qqAppId() { return Settings::shared().string(keys::kShareQQAppId); }
std::string KQShellSettings::qqAppKey() { return Settings::shared().string(keys::kShareQQAppKey); }
std::string KQShellSettings::shareUrl() { return Settings::shared().string(keys::kShareURL); }
std::string KQShellSettings::sinaRedirectUrl() { return Settings::shared().string(keys::kShareSinaRedirectURL); }

// The two store keys are spelled out here instead of coming from the keys namespace, so whatever
// sets them must use exactly these strings.
std::string KQShellSettings::storeHost() { return Settings::shared().string("store.host"); }
std::string KQShellSettings::storeAppId() { return Settings::shared().string("store.appId"); }
std::string KQShellSettings::storeLookupUrl() { return "https://" + storeHost() + "/cn/lookup?id=" + storeAppId(); }

#include "platform/kits/SettingsDefaults.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/kits/SettingsKeys.h"

namespace platform {

const Json& SettingsDefaults::builtIn() {
    using namespace keys;
    static const Json table = {
        {kApiBase, "https://api.kelvo.example/api/"},
        {kLogBase, "https://log.kelvo.example/logapi/"},
        {kPushAppKey, "5f3a9c21d7e84b06a1c2e3f4"},
        {kPushChannel, "Publish channel"},
        {kPushProduction, true},
        {kPushInboxDir, ""},
        {kPushPollInterval, 0.5},
        {kPushDeliverToken, true},
        {kMapKey, "Kq7mP2xR9tW4vB6nH8jL3sDf"},
        {kLocationServicesEnabled, true},
        {kLocationAuthorizationStatus, 3},
        {kLocationLatitude, 39.9042},
        {kLocationLongitude, 116.4074},
        {kLocationPlace, nullptr},
        {kLocationPlaces, Json::array()},
        {kLocationFixDelay, 0.2},
        {kShareAppKey, "57a1c3e5f7b9d2e4f6a8c0b1"},
        {kShareWechatAppId, "wx3c5e7a9b1d2f4e6a"},
        {kShareWechatAppSecret, "8d2f6a0c4e1b5d9f3a7c2e6b0d4f8a1c"},
        {kShareQQAppId, "1105123456"},
        {kShareQQAppKey, "aB3dE5gH7jK9mN1p"},
        {kShareURL, "http://www.kelvo.example/app/download"},
        {kShareSinaRedirectURL, "http://www.kelvo.example/sina/callback"},
        {kShareWechatInstalled, false},
        {kShareQQInstalled, false},
        {kShareTargetAnswer, 5052},
        {kShareOutboxDir, ""},
        {kShareAccountQQ, nullptr},
        {kShareAccountWechat, nullptr},
        {kImagePickerFolder, ""},
        {kImagePickerChoice, ""},
        {kDeviceHasCamera, false},
    };
    return table;
}

Json SettingsDefaults::get(const std::string& key) {
    const Json& table = builtIn();
    auto it = table.find(key);
    return Settings::shared().get(key, it == table.end() ? Json(nullptr) : *it);
}

std::string SettingsDefaults::string(const std::string& key) {
    Json v = get(key);
    return v.is_null() ? std::string() : jsonText(v);
}

double SettingsDefaults::number(const std::string& key) { return jsonDouble(get(key), 0); }

bool SettingsDefaults::boolean(const std::string& key) {
    Json v = get(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return v == "1" || v == "true" || v == "yes";
    return false;
}

Json SettingsDefaults::readDocument(const std::string& documentPath) {
    auto text = readFile(documentPath);
    if (!text) return nullptr;
    auto parsed = jsonParse(*text);
    if (!parsed || !parsed->is_object()) return nullptr;
    return *parsed;
}

bool SettingsDefaults::apply(const std::string& documentPath) {
    Json doc = readDocument(documentPath);
    if (doc.is_null()) {
        logWarning("settings: the defaults document " + documentPath + " is missing or not a JSON object");
        return false;
    }
    for (auto& [key, entry] : doc.items()) {
        if (!entry.is_object() || !entry.contains("default") || entry["default"].is_null()) continue;
        if (!Settings::shared().has(key)) Settings::shared().set(key, entry["default"]);
    }
    return true;
}

std::string SettingsDefaults::documentPath() {
    return joinPath(Paths::resourcesDir(), "settings.defaults.json");
}

}  // namespace platform

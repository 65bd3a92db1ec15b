#include "platform/core/Settings.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace platform {

Settings& Settings::shared() {
    static Settings* s = new Settings();
    return *s;
}

bool Settings::load(const std::string& path) {
    auto text = readFile(path);
    if (!text) {
        logWarning("settings: cannot read " + path);
        return false;
    }
    auto parsed = jsonParse(*text);
    if (!parsed || !parsed->is_object()) {
        logWarning("settings: " + path + " is not a JSON object; using defaults");
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [k, v] : parsed->items()) values_[k] = v;
    return true;
}

void Settings::set(const std::string& key, Json value) {
    std::lock_guard<std::mutex> lock(mutex_);
    values_[key] = std::move(value);
}

void Settings::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    values_ = Json::object();
}

Json Settings::get(const std::string& key, const Json& fallback) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() || it->is_null() ? fallback : *it;
}

std::string Settings::string(const std::string& key, const std::string& fallback) const {
    Json v = get(key);
    return v.is_null() ? fallback : jsonText(v);
}

double Settings::number(const std::string& key, double fallback) const {
    return jsonDouble(get(key), fallback);
}

bool Settings::boolean(const std::string& key, bool fallback) const {
    Json v = get(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return v == "1" || v == "true" || v == "yes";
    return fallback;
}

bool Settings::has(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.contains(key);
}

}  // namespace platform

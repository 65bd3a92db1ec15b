/*
 * Fills the settings from a JSON list of defaults and leaves values that are already set alone, so
 * a second run does not overwrite them.
 */
#include "platform/kits/SettingsDefaults.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace platform {

// Null covers an unreadable file, invalid JSON and JSON that is no object, such as an array.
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
        // Entries without a usable default are skipped, so their keys stay unset.
        if (!entry.is_object() || !entry.contains("default") || entry["default"].is_null()) continue;
        if (!Settings::shared().has(key)) Settings::shared().set(key, entry["default"]);
    }
    return true;
}

std::string SettingsDefaults::documentPath() { return Settings::documentPath(); }

}  // namespace platform

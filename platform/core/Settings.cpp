/*
 * Answers setting lookups from two layers: values loaded or set in memory, then the defaults in
 * the resources folder's documented list. Each layer has its own mutex, and get() releases the
 * first before it turns to the second. The typed readers and settingBound() all go through get()
 * and convert what it returns. The list is cached by path, so changing the resources folder brings
 * in another list at the next lookup.
 */
#include "platform/core/Settings.h"

#include <algorithm>
#include <set>

#include "platform/core/Files.h"
#include "platform/core/SettingBound.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace platform {

namespace {

struct DocumentedList {
    std::mutex mutex;
    std::string path;
    Json entries = Json::object();
    std::set<std::string> warned;
};

DocumentedList& documentedList() {
    static DocumentedList* list = new DocumentedList();
    return *list;
}

// The documented list of `path`, read when the path changes. Call with the
// list's mutex held.
const Json& entriesOf(DocumentedList& list, const std::string& path) {
    if (list.path != path) {
        // Recorded before reading, so a missing or broken list is tried and warned about once, not
        // at every lookup.
        list.path = path;
        list.entries = Json::object();
        if (auto text = readFile(path)) {
            auto parsed = jsonParse(*text);
            if (parsed && parsed->is_object()) list.entries = std::move(*parsed);
        }
        if (list.entries.empty()) logWarning("settings: the documented list " + path + " is missing or broken");
    }
    return list.entries;
}

// The documented default of `key` (null when it has none); warns once for a
// key the list does not document.
Json defaultOf(const std::string& key) {
    auto& list = documentedList();
    std::lock_guard<std::mutex> lock(list.mutex);
    const Json& entries = entriesOf(list, Settings::documentPath());
    auto it = entries.find(key);
    if (it == entries.end()) {
        // With an empty list every key would look undocumented, so the warning from entriesOf()
        // stands alone. insert() reports true just the first time a key is added.
        if (!entries.empty() && list.warned.insert(key).second)
            logWarning("settings: \"" + key + "\" is read but not documented in settings.defaults.json");
        return nullptr;
    }
    if (!it->is_object()) return nullptr;
    auto value = it->find("default");
    return value == it->end() ? Json(nullptr) : *value;
}

}  // namespace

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
    // Keys are merged over those already held: a later file replaces the values it names and
    // leaves the others.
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

Json Settings::get(const std::string& key) const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = values_.find(key);
        // The lock ends with this block, so the file reading and logging that defaultOf() may do
        // happen without it.
        if (it != values_.end() && !it->is_null()) return *it;
    }
    return defaultOf(key);
}

std::string Settings::string(const std::string& key) const {
    Json v = get(key);
    return v.is_null() ? std::string() : jsonText(v);
}

double Settings::number(const std::string& key) const { return jsonDouble(get(key), 0); }

double settingBound(const std::string& key) {
    // Every caller names a documented key (the settings test reads them).
    const Settings& settings = Settings::shared();
    double value = settings.number(key);
    // Written as a negation so that NaN, which fails every comparison, also takes the default, as
    // do 0 and -5.
    if (!(value >= 1)) value = jsonDouble(defaultOf(key), 1);
    // The cap is below 2^63 (about 9.22e18), so the result can be converted to a signed 64-bit
    // integer without overflow.
    return std::min(value, 9.0e18);
}

bool Settings::boolean(const std::string& key) const {
    Json v = get(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    // The match is exact: "TRUE" or "on" counts as false.
    if (v.is_string()) return v == "1" || v == "true" || v == "yes";
    return false;
}

bool Settings::has(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A key held with a null value counts here, although get() answers its default.
    return values_.contains(key);
}

Json Settings::documented() {
    auto& list = documentedList();
    std::lock_guard<std::mutex> lock(list.mutex);
    // Returned by value, so the copy is made while the list is still locked.
    return entriesOf(list, documentPath());
}

bool Settings::isDocumented(const std::string& key) { return documented().contains(key); }

Json Settings::documentedDefault(const std::string& key) { return defaultOf(key); }

std::string Settings::documentPath() { return joinPath(Paths::resourcesDir(), "settings.defaults.json"); }

}  // namespace platform

#pragma once
// The program's settings: every address, key, code and secret the system
// needs, read from a JSON settings file (--settings FILE or $KQ_SETTINGS).
//
// Every key the program reads is documented, with its default, in the
// resources folder's settings.defaults.json (a JSON object of
//   "key": {"default": value, "about": "what it is", "secret": true|absent}).
// A key the settings file does not give (or gives as null) has that default;
// the default lives there only, readers pass none of their own. Reading a
// key the list does not document gives null and a warning. Values are never
// logged.

#include <mutex>
#include <string>

#include "platform/core/Json.h"

namespace platform {

class Settings {
public:
    static Settings& shared();

    // Reads the settings file; false (with a message, and no settings from
    // it) when it is missing or not a JSON object.
    bool load(const std::string& path);
    // Sets one value in memory (command-line options, tests).
    void set(const std::string& key, Json value);
    // Forgets every value set; the documented defaults remain.
    void clear();

    // The value set for `key`, else its documented default, else null.
    Json get(const std::string& key) const;
    // The value as a text ("" for null), a number (0 when it is none) or a
    // flag (true, a non-zero number, "1", "true", "yes").
    std::string string(const std::string& key) const;
    double number(const std::string& key) const;
    bool boolean(const std::string& key) const;
    // Whether a value was set for `key` (its default does not count).
    bool has(const std::string& key) const;

    // The documented list of the resources folder (an empty object when it
    // cannot be read), read once for each resources folder.
    static Json documented();
    static bool isDocumented(const std::string& key);
    // The documented default of `key` (null when it has none).
    static Json documentedDefault(const std::string& key);
    // resources/settings.defaults.json of the resources folder.
    static std::string documentPath();

private:
    mutable std::mutex mutex_;
    Json values_ = Json::object();
};

}  // namespace platform

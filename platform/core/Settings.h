#pragma once
// The program's settings: every address, key, code and secret the system
// needs, read from a JSON settings file (--settings FILE or $KQ_SETTINGS).
// A key the file does not give has the default its reader passes. Values are
// never logged.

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
    void clear();

    Json get(const std::string& key, const Json& fallback = nullptr) const;
    std::string string(const std::string& key, const std::string& fallback = "") const;
    double number(const std::string& key, double fallback = 0) const;
    bool boolean(const std::string& key, bool fallback = false) const;
    bool has(const std::string& key) const;

private:
    mutable std::mutex mutex_;
    Json values_ = Json::object();
};

}  // namespace platform

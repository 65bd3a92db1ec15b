#pragma once
// The defaults of the settings (platform::Settings) and the documented list
// of every key (resources/settings.defaults.json, a JSON object of
//   "key": {"default": value, "about": "what it is", "secret": true|absent}).

#include <string>

#include "platform/core/Json.h"

namespace platform {

class SettingsDefaults {
public:
    // The keys the platform layer and its kits read, with their defaults.
    static const Json& builtIn();

    // The setting's value, or its built-in default when it is not set.
    static Json get(const std::string& key);
    static std::string string(const std::string& key);
    static double number(const std::string& key);
    static bool boolean(const std::string& key);

    // Reads the documented list and sets every key that is not set yet to
    // its default. False (with a message) when the file is missing or broken.
    static bool apply(const std::string& documentPath);
    // The documented list itself (null when it cannot be read).
    static Json readDocument(const std::string& documentPath);
    // resources/settings.defaults.json of the resources folder.
    static std::string documentPath();
};

}  // namespace platform

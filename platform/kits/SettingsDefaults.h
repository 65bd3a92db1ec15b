#pragma once
// The documented list of every setting with its default
// (resources/settings.defaults.json, see platform/core/Settings.h).

#include <string>

#include "platform/core/Json.h"

namespace platform {

class SettingsDefaults {
public:
    // Reads the documented list and sets every key that is not set yet to
    // its default. False (with a message) when the file is missing or broken.
    static bool apply(const std::string& documentPath);
    // The documented list itself (null when it cannot be read).
    static Json readDocument(const std::string& documentPath);
    // resources/settings.defaults.json of the resources folder.
    static std::string documentPath();
};

}  // namespace platform

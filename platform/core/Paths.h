#pragma once
// Where the program keeps its files, and the bundle's resources.
//
// The data folder holds the defaults files, the documents folder and the
// caches folder. It is, in order of precedence: what configure() was given
// (the --data-dir option), $KQ_DATA_DIR, $XDG_DATA_HOME/kelvo,
// ~/.local/share/kelvo. The resources folder is configure()'s, or
// $KQ_RESOURCES_DIR, or the source tree's resources/.

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace platform {

class Paths {
public:
    static void setDataDir(const std::string& dir);
    static void setResourcesDir(const std::string& dir);

    static std::string dataDir();
    static std::string documentsDir();
    static std::string cachesDir();
    static std::string tempDir();
    static std::string resourcesDir();

    // The path of resource `name` of `type` ("serviceID", "xml"); also finds
    // "name@2x.type" for images. Nothing when there is no such file.
    static std::optional<std::string> resourcePath(const std::string& name, const std::string& type);
    // A value of the bundle's information ("CFBundleShortVersionString",
    // "APPKEY", "APPCHANNEL"), from resources/Info.json; "" when absent.
    static std::string infoValue(const std::string& key);
};

}  // namespace platform

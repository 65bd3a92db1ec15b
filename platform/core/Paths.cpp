/*
 * Works out the data and resources folders and finds files and bundle values in the latter.
 * Folders given to the setters and the parsed Info.json sit in globals behind one mutex; the
 * environment and the built-in default are consulted only when no folder was set. Paths are worked
 * out afresh on each call, so one handed out earlier does not follow a later setter.
 */
#include "platform/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/core/Files.h"

#ifndef KQ_RESOURCES_DIR
#define KQ_RESOURCES_DIR "resources"
#endif

namespace platform {
namespace {
std::mutex gPathsMutex;
std::string gDataDir;
std::string gResourcesDir;
std::optional<Json> gInfo;

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// A folder named relative to the working folder, named from the root: the
// paths made from it (a cached video's picture, say) are whole paths.
std::string absoluteFolder(const std::string& dir) {
    // An empty name stays empty, which lets dataDir() go on to its next choice.
    if (dir.empty() || dir.front() == '/') return dir;
    std::error_code ec;
    auto whole = std::filesystem::absolute(dir, ec);
    if (ec) return dir;
    std::string text = whole.lexically_normal().string();
    // With /work as the working folder, "data/" becomes "/work/data/" and ends as "/work/data"; a
    // lone "/" is kept.
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}
}  // namespace

void Paths::setDataDir(const std::string& dir) {
    const std::string whole = absoluteFolder(dir);
    std::lock_guard<std::mutex> lock(gPathsMutex);
    gDataDir = whole;
}

void Paths::setResourcesDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(gPathsMutex);
    gResourcesDir = dir;
    // The cached values came from the former folder, so the next infoValue() must read again.
    gInfo.reset();
}

std::string Paths::dataDir() {
    std::string dir;
    {
        std::lock_guard<std::mutex> lock(gPathsMutex);
        dir = gDataDir;
    }
    if (dir.empty()) dir = absoluteFolder(env("KQ_DATA_DIR"));
    if (dir.empty() && !env("XDG_DATA_HOME").empty()) dir = env("XDG_DATA_HOME") + "/kelvo";
    if (dir.empty()) dir = (env("HOME").empty() ? std::string("/tmp") : env("HOME")) + "/.local/share/kelvo";
    makeDirectories(dir);
    return dir;
}

static std::string sub(const std::string& name) {
    std::string dir = joinPath(Paths::dataDir(), name);
    makeDirectories(dir);
    return dir;
}

std::string Paths::documentsDir() { return sub("Documents"); }
std::string Paths::cachesDir() { return sub("Caches"); }
std::string Paths::tempDir() { return sub("tmp"); }

std::string Paths::resourcesDir() {
    {
        std::lock_guard<std::mutex> lock(gPathsMutex);
        if (!gResourcesDir.empty()) return gResourcesDir;
    }
    std::string dir = env("KQ_RESOURCES_DIR");
    return dir.empty() ? std::string(KQ_RESOURCES_DIR) : dir;
}

std::optional<std::string> Paths::resourcePath(const std::string& name, const std::string& type) {
    // Resource names never leave the resources folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return std::nullopt;
    std::string base = joinPath(resourcesDir(), name);
    std::string suffix = type.empty() ? "" : "." + type;
    for (const std::string& candidate : {base + suffix, base + "@2x" + suffix, base}) {
        if (fileExists(candidate) && (type.empty() || candidate != base)) return candidate;
    }
    return std::nullopt;
}

std::string Paths::infoValue(const std::string& key) {
    std::lock_guard<std::mutex> lock(gPathsMutex);
    if (!gInfo) {
        // The folder is chosen here rather than through resourcesDir(), which would lock the mutex
        // already held.
        std::string dir = gResourcesDir.empty() ? env("KQ_RESOURCES_DIR") : gResourcesDir;
        if (dir.empty()) dir = KQ_RESOURCES_DIR;
        auto text = readFile(joinPath(dir, "Info.json"));
        auto parsed = text ? jsonParse(*text) : std::nullopt;
        // A missing or broken file is remembered as an empty object, so it is not read again until
        // setResourcesDir() is called.
        gInfo = parsed && parsed->is_object() ? *parsed : Json::object();
    }
    return jsonText(*gInfo, key);
}

}  // namespace platform

/*
 * Gives the app one monitoring front that stamps records with the session id and time and passes
 * them to the data center. The first call of sharedInstance builds it, loading the stored queues,
 * the settings and the device id, and then logs the app start. Event records go through
 * addEventLogsWithType, and storing and uploading happen later, off the caller's thread.
 */
#include "monitoring/DLMonitorPointManager.h"

#include <openssl/rand.h>

#include <cstdio>
#include <mutex>

#include "monitoring/DLMonitorPointDataCenter.h"
#include "monitoring/DLMonitorPointUtils.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"

using platform::Json;

namespace {
constexpr const char* kDeviceIdKey = "DLMonitorPointDeviceId";
// The first-run marker is one short dictionary.
constexpr size_t kMaxMarkerBytes = 64 * 1024;
}  // namespace

// The lock is held through construction and the start record, and it is not recursive: code run
// from either on the same thread must not call sharedInstance.
DLMonitorPointManager& DLMonitorPointManager::sharedInstance() {
    static std::mutex classLock;
    static DLMonitorPointManager* shared = nullptr;
    std::lock_guard<std::mutex> guard(classLock);
    if (!shared) {
        shared = new DLMonitorPointManager();  // lives until the process ends
        shared->logWhenFirstTime();
    }
    return *shared;
}

DLMonitorPointManager::DLMonitorPointManager() {
    dataCenter_ = std::make_shared<DLMonitorPointDataCenter>(this);
    sessionId_ = DLMonitorPointUtils::genSessionId();
    appKey_ = platform::Settings::shared().string("monitor.appKey");
    appChannel_ = platform::Settings::shared().string("monitor.appChannel");
    deviceId_ = persistentDeviceId();
}

DLMonitorPointManager::~DLMonitorPointManager() = default;

// Returns the stored id if it is exactly 40 lowercase hex digits; anything else is replaced by a
// new one and saved.
std::string DLMonitorPointManager::persistentDeviceId() {
    auto& defaults = platform::UserDefaults::standard();
    std::string stored = defaults.string(kDeviceIdKey);
    bool valid = stored.size() == 40 && stored.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (valid) return stored;
    unsigned char bytes[20];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        for (auto& b : bytes) b = static_cast<unsigned char>(platform::Random::uniform(256));
    }
    std::string id;
    // Two hex digits and the terminating zero. 20 bytes give the 40 characters checked above, with
    // a byte of 10 written as "0a".
    char buf[3];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        id += buf;
    }
    defaults.set(kDeviceIdKey, id);
    defaults.synchronize();
    return id;
}

std::string DLMonitorPointManager::markerPath() {
    return platform::joinPath(platform::joinPath(DLMonitorPointUtils::getPowerSearchPath(), "dlmonitorsdk"),
                              "cache.data");
}

void DLMonitorPointManager::addEventLogsWithType(const std::string& type, const Json& dictionaryLogs) {
    Json record = Json::object();
    record["session_id"] = sessionId_;
    record["time"] = DLMonitorPointUtils::getTimeSince1970();
    // An empty type leaves out the tag, and a body that is empty or not an object is left out too.
    if (!type.empty()) record["tag"] = type;
    if (dictionaryLogs.is_object() && !dictionaryLogs.empty()) record["body"] = dictionaryLogs;
    dataCenter_->insertLog(record, DLMonitorPointEvent);
}

void DLMonitorPointManager::logWhenFirstTime() {
    std::string folder = platform::joinPath(DLMonitorPointUtils::getPowerSearchPath(), "dlmonitorsdk");
    platform::logDebug("monitoring folder: " + folder);
    if (!platform::makeDirectories(folder)) platform::logWarning("the monitoring folder cannot be made: " + folder);
    auto marker = DLMonitorPointUtils::readPropertyList(markerPath(), kMaxMarkerBytes);
    Json record = Json::object();
    record["session_id"] = sessionId_;
    record["time"] = DLMonitorPointUtils::getTimeSince1970();
    record["tag"] = 1011;
    record["page"] = "startApp";
    // A marker that is missing or cannot be read counts as a first run and is written anew. Later
    // starts log the same record without an action.
    if (!marker || !marker->is_object()) {
        record["action"] = "firstTime";
        DLMonitorPointUtils::writePropertyList(markerPath(), Json{{"ALREADY_RUN", "YES"}});
    }
    dataCenter_->insertLog(record, DLMonitorPointTerminate);
}

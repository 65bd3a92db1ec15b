#pragma once
// The entry of the in-house usage monitoring: one shared object per process
// that stamps each report with the run's session id and the time and hands
// it to the store. Creating it adds the run's start record (marked
// "firstTime" on the first run on a device). The page statistics of the
// foundation are its only feed.

#include <memory>
#include <string>

#include "platform/core/Json.h"

class DLMonitorPointDataCenter;

class DLMonitorPointManager {
public:
    // The process's front, made (with its start record) on the first call.
    static DLMonitorPointManager& sharedInstance();

    // A front with its store, which loads the records of earlier runs.
    DLMonitorPointManager();
    ~DLMonitorPointManager();

    // An event record tagged `type` ("tag" left out when empty), with "body"
    // when `dictionaryLogs` is a dictionary with an entry.
    void addEventLogsWithType(const std::string& type, const platform::Json& dictionaryLogs);
    // The run's start record; the first run on a device writes the marker.
    void logWhenFirstTime();

    const std::string& appKey() const { return appKey_; }
    const std::string& appChannel() const { return appChannel_; }
    const std::string& sessionId() const { return sessionId_; }
    const std::string& deviceId() const { return deviceId_; }
    std::string sdkVersion = "1.1.2";

    const std::shared_ptr<DLMonitorPointDataCenter>& dataCenter() const { return dataCenter_; }

    // <documents>/dlmonitorsdk/cache.data
    static std::string markerPath();

private:
    static std::string persistentDeviceId();

    std::shared_ptr<DLMonitorPointDataCenter> dataCenter_;
    std::string appKey_;
    std::string appChannel_;
    std::string sessionId_;
    std::string deviceId_;
};

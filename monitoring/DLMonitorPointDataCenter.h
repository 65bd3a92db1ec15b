#pragma once
// The store of the monitoring kit: the pending records in four queues (one
// per kind), each mirrored whole in a property-list file in the documents
// folder's "logs" (a queue holds at most "monitor.maxQueueRecords" records
// and its file "monitor.maxQueueBytes" bytes: past them the oldest records
// are dropped; a file past the bytes is not read but kept aside); once 20 records of the kinds that count are pending
// and no upload is in flight, one packet (the JSON of a header and the queues, gzip, Base64) goes to the collector; a
// delivered packet drops what it carried, records added meanwhile stay.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "monitoring/DLMonitorPointOperation.h"
#include "platform/core/Json.h"

class DLMonitorPointManager;

enum DLMonitorPointType {
    DLMonitorPointTerminate = 0,
    DLMonitorPointEvent = 1,
    DLMonitorPointDetectApp = 2,
    DLMonitorPointError = 3
};

class DLMonitorPointDataCenter : public DLMonitorPointOperationDelegate,
                                 public std::enable_shared_from_this<DLMonitorPointDataCenter> {
public:
    // `front` supplies the header's kit fields; it owns the store and outlives it.
    explicit DLMonitorPointDataCenter(const DLMonitorPointManager* front);

    // Queues the insertion on the global queue and returns.
    void insertLog(const platform::Json& record, int type);

    void postDataDidFinish() override;
    void postDataFailWithError(const platform::URLError* error) override;

    void readLogs();
    void saveLogs();
    void checkLogs();
    std::string packetPostData();
    platform::Json packetHeader();
    void uploadLogs(const std::string& postData);

    // The folder "logs" in the documents folder and a kind's file in it.
    static std::string logsFolder();
    static std::string logFilePath(int type);
    // gzip (RFC 1952) of bytes at the default level.
    static std::string gzip(const std::string& bytes);

    int64_t uploadLength = 20;

private:
    platform::Json& queueOf(int type);
    void insertNow(const platform::Json& record, int type);
    // Writes one queue's file, first dropping its oldest records past the
    // file's bound.
    void saveLog(int type);
    // Drops a queue's oldest records, and says so in the log.
    void dropOldest(int type, size_t count);

    const DLMonitorPointManager* front_;
    // Each queue's bounds ("monitor.maxQueueRecords", "monitor.maxQueueBytes").
    size_t maxRecords_;
    size_t maxBytes_;
    std::recursive_mutex lock_;
    platform::Json terminateQueue = platform::Json::array();
    platform::Json eventsQueue = platform::Json::array();
    platform::Json detectAppQueue = platform::Json::array();
    platform::Json errorQueue = platform::Json::array();
    uint64_t terminatePos = 0, eventsPos = 0, errorPos = 0;
    // The queues changed since their files were last written (by kind).
    std::array<bool, 4> unsaved_{};
    bool isPostLogs = false;
};

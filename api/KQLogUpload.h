#pragma once
// Uploading the pending log records to the log server ("log/uploadAppLog",
// without the request envelope), each upload with a helper of its own.
//
// Pending visit records live under "visitStatistics" and video transfer
// records under "KQ_VideoTransferModel_Key" in the standard user defaults.
// An upload answered with code "0" removes exactly the records it sent:
// records appended while it was on its way stay for the next upload. Any
// other answer, or a failure, leaves the list as it is.

#include <functional>
#include <string>

#include "platform/core/Json.h"

class KQLogUpload {
public:
    static constexpr const char* kVisitStatisticsKey = "visitStatistics";
    static constexpr const char* kVideoTransferKey = "KQ_VideoTransferModel_Key";
    // Called with whether the upload was answered with code "0".
    using Done = std::function<void(bool delivered)>;

    // {"appName": "visitrecord", "logModels": the pending visit records, each
    // a copy with "@timestamp" (now) and "@version" "1"}. Nothing is sent
    // when nothing is pending.
    static void uploadVisitRecords(Done done = nullptr);
    // The same for the visit records `records` (the pending ones a caller
    // read); on code "0" those records leave the pending list.
    static void uploadVisitRecords(const platform::Json& records, Done done = nullptr);
    // The venue detail's form: {"visitRecords": the pending records as stored}.
    static void uploadVenueVisitRecords(Done done = nullptr);
    // The same for the visit records `records` (the pending ones a caller
    // read); on code "0" those records leave the pending list.
    static void uploadVenueVisitRecords(const platform::Json& records, Done done = nullptr);
    // {"appName": "logoneexception", "logModels": `records`} (as stored, time
    // stamps included); on code "0" those records leave the pending list.
    static void uploadTransferLogs(const platform::Json& records, Done done = nullptr);
    // {"appName": "sharelog", "logModels": [record]}; nothing is kept.
    static void uploadShareLog(const platform::Json& record, Done done = nullptr);

    // Removes from the list under `key` one stored record equal to each of
    // `sent`, keeps the others in order, and writes the defaults; the key
    // goes when nothing is left.
    static void removeSentRecords(const std::string& key, const platform::Json& sent);
};

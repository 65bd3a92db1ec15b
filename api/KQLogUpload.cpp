/*
 * Builds the bodies of the log uploads and passes them to one private send, which reports the
 * outcome and takes delivered records off the stored list. The forms without a record argument
 * read the pending list once and hand it on, so the same snapshot is sent and later removed. The
 * visit and venue forms draw on one stored list, so a record delivered by either is gone for the
 * other.
 */
#include "api/KQLogUpload.h"

#include "api/KQApiContext.h"
#include "api/KQHttpHelper.h"
#include "platform/core/UserDefaults.h"

using platform::Json;

namespace {

bool codeIsZero(const Json& answer) { return platform::jsonText(answer, "code") == "0"; }

// Sends `body` and, on code "0", removes `sent` from the list under `key`.
void send(const Json& body, const std::string& key, const Json& sent, KQLogUpload::Done done) {
    // A fresh helper keeps uploads apart: on a shared one a second upload would cancel the first,
    // since all have the same kind. The started request outlives this local.
    auto helper = KQHttpHelper::create();
    helper->send(
        kqop::uploadAppLog, body,
        [key, sent, done](int, Json& answer) {
            bool delivered = codeIsZero(answer);
            // Removal comes before done, so a callback that reads the list finds it shortened. The
            // share log's empty key skips this step.
            if (delivered && !key.empty()) KQLogUpload::removeSentRecords(key, sent);
            if (done) done(delivered);
        },
        [done](int, const platform::URLError&) {
            if (done) done(false);
        });
}

Json pending(const std::string& key) {
    Json list = platform::UserDefaults::standard().object(key);
    return list.is_array() ? list : Json::array();
}

}  // namespace

void KQLogUpload::uploadVisitRecords(Done done) { uploadVisitRecords(pending(kVisitStatisticsKey), std::move(done)); }

void KQLogUpload::uploadVisitRecords(const Json& records, Done done) {
    if (!records.is_array() || records.empty()) {
        if (done) done(false);
        return;
    }
    Json models = Json::array();
    for (const auto& record : records) {
        // The stamps go on a copy, because the unstamped records are what is later compared with
        // the stored ones.
        Json copy = record.is_object() ? record : Json::object();
        copy["@timestamp"] = KQApiContext::timeStamp();
        copy["@version"] = "1";
        models.push_back(std::move(copy));
    }
    send(Json{{"logModels", std::move(models)}, {"appName", "visitrecord"}}, kVisitStatisticsKey, records,
         std::move(done));
}

void KQLogUpload::uploadVenueVisitRecords(Done done) {
    uploadVenueVisitRecords(pending(kVisitStatisticsKey), std::move(done));
}

void KQLogUpload::uploadVenueVisitRecords(const Json& records, Done done) {
    if (!records.is_array() || records.empty()) {
        if (done) done(false);
        return;
    }
    send(Json{{"visitRecords", records}}, kVisitStatisticsKey, records, std::move(done));
}

void KQLogUpload::uploadTransferLogs(const Json& records, Done done) {
    Json list = records.is_array() ? records : Json::array();
    send(Json{{"appName", "logoneexception"}, {"logModels", list}}, kVideoTransferKey, list, std::move(done));
}

void KQLogUpload::uploadShareLog(const Json& record, Done done) {
    send(Json{{"appName", "sharelog"}, {"logModels", Json::array({record})}}, "", Json::array(), std::move(done));
}

void KQLogUpload::removeSentRecords(const std::string& key, const Json& sent) {
    auto& defaults = platform::UserDefaults::standard();
    Json stored = defaults.object(key);
    if (!stored.is_array()) return;
    Json left = Json::array();
    // Marks sent records already matched, so duplicates count singly: stored [a, a, b] with sent
    // [a] leaves [a, b].
    std::vector<bool> used(sent.is_array() ? sent.size() : 0, false);
    for (const auto& record : stored) {
        bool removed = false;
        for (size_t i = 0; i < used.size(); ++i) {
            if (!used[i] && sent[i] == record) {
                used[i] = removed = true;
                break;
            }
        }
        if (!removed) left.push_back(record);
    }
    if (left.empty()) {
        defaults.remove(key);
    } else {
        defaults.set(key, left);
    }
    defaults.synchronize();
}

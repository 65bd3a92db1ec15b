#pragma once
// What the cache tests share: the local service (with its sample video),
// catalogue entries, and a recording listener of the download engine.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCachedFileModel.h"
#include "downloads/KQFileCacheEngine.h"
#include "tests/service/LocalService.h"

namespace cachetest {

kqservice::LocalService& service();
// The sample video's bytes as the service sends them.
std::string sampleBytes();
std::string sampleUrl(const std::string& query = "");

std::shared_ptr<KQCachedFileModel> entry(const std::string& id, uint64_t status, double totalMB = 0,
                                         const std::string& videoTime = "");

struct RecordingListener : KQFileCacheEngineDelegate {
    void downloadProgress(KQFileCacheEngine&, int64_t written, int64_t expected, const std::string& id) override {
        lastWritten = written;
        lastExpected = expected;
        progressIds.push_back(id);
    }
    void downloadFinished(KQFileCacheEngine&, const std::string& id) override { finished.push_back(id); }
    void downloadError(KQFileCacheEngine&, const std::string& id, const platform::URLError&) override {
        errors.push_back(id);
    }
    void downloadAllFinished(KQFileCacheEngine&) override { ++allFinished; }
    void downloadAllError(KQFileCacheEngine&) override { ++allErrors; }

    int64_t lastWritten = 0, lastExpected = 0;
    std::vector<std::string> progressIds, finished, errors;
    int allFinished = 0, allErrors = 0;
};

}  // namespace cachetest

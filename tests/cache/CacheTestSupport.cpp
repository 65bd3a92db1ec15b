/*
 * Gives the cache tests one shared local service, the sample video's address and bytes, and
 * ready-made catalogue entries.
 */
#include "tests/cache/CacheTestSupport.h"

#include <gtest/gtest.h>

#include "platform/core/Files.h"

namespace cachetest {

kqservice::LocalService& service() {
    static kqservice::LocalService& s = kqservice::startForProcess();
    return s;
}

// A sample that cannot be read gives an empty string, not a failure.
std::string sampleBytes() {
    service();
    return platform::readFile(std::string(KQ_SERVICE_MEDIA_DIR) + "/sample.mp4").value_or("");
}

std::string sampleUrl(const std::string& query) {
    return service().host() + "/static/sample.mp4" + (query.empty() ? "" : "?" + query);
}

// Written size and progress are half whatever the status: a total of 20 gives 10 written and 0.5.
std::shared_ptr<KQCachedFileModel> entry(const std::string& id, uint64_t status, double totalMB,
                                         const std::string& videoTime) {
    auto e = std::make_shared<KQCachedFileModel>();
    e->setVideoId(id);
    e->setVideoTitle("视频 " + id);
    e->setVideoUrl(sampleUrl());
    e->setDownStatus(status);
    e->setFileTotalSize(totalMB);
    e->setFileWrittenSize(totalMB / 2);
    e->setDownloadProgress(0.5);
    e->setManualVideoType("集锦");
    e->setVideoTime(videoTime);
    return e;
}

}  // namespace cachetest

#pragma once
// The download engine's record of one file, also the object of the download
// notifications. Not stored.

#include <cstdint>
#include <memory>
#include <string>

#include "api/models/KQModelSupport.h"
#include "platform/core/Base64.h"
#include "platform/net/URLLoader.h"

class KQFileCacheModel {
public:
    static constexpr uint64_t kNoTask = ~0ULL;  // all bits set
    static constexpr uint64_t kFinishedTask = static_cast<uint64_t>(-1000LL);

    KQFileCacheModel() = default;
    // A record for a file to download: progress 0, not downloading, no task
    // (`taskIdentifier` all bits set), `downStatus` 0.
    static std::shared_ptr<KQFileCacheModel> initWithFileTitle(const std::string& fileTitle,
                                                               const std::string& sourceUrl, const std::string& fileId);

    KQ_FIELD(std::string, fileTitle, setFileTitle)
    KQ_FIELD(std::string, fileId, setFileId)
    KQ_FIELD(std::string, sourceUrl, setSourceUrl)
    KQ_FIELD(std::shared_ptr<platform::URLTask>, downloadTask, setDownloadTask)
    KQ_FIELD(platform::Bytes, taskResume, setTaskResume)
    KQ_FIELD(double, downloadProgress, setDownloadProgress)
    KQ_FIELD(bool, isDownloading, setIsDownloading)
    KQ_FIELD(uint64_t, downStatus, setDownStatus)
    KQ_FIELD(uint64_t, taskIdentifier, setTaskIdentifier)
    KQ_FIELD(double, fileTotalSize, setFileTotalSize)
    KQ_FIELD(double, fileWrittenSize, setFileWrittenSize)
};

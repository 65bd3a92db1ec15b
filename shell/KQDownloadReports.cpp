// The offline downloads' progress records and catalogue entries.

#include "shell/KQDownloadReports.h"

#include "api/models/KQCacheCatalogue.h"
#include "api/models/KQCachedFileModel.h"
#include "api/models/KQFileCacheModel.h"

// The sizes come in as bytes and go out as megabytes of 1024 * 1024: 5242880 written of 10485760
// expected gives a progress of 0.5, a written size of 5 and a total of 10.
std::shared_ptr<KQFileCacheModel> KQDownloadReports::progress(const std::string& fileId, int64_t written,
                                                              int64_t expected) {
    auto record = std::make_shared<KQFileCacheModel>();
    record->setFileId(fileId);
    // An expected size of zero or less gives a progress of 0.0, which also avoids a division by
    // zero.
    record->setDownloadProgress(expected > 0 ? static_cast<double>(written) / static_cast<double>(expected) : 0.0);
    record->setFileTotalSize(static_cast<double>(expected) / 1024.0 / 1024.0);
    record->setFileWrittenSize(static_cast<double>(written) / 1024.0 / 1024.0);
    record->setDownStatus(2);
    // A newer report for the same id overwrites the older one, so finished() takes the latest
    // total.
    expectedSizes_[fileId] = record->fileTotalSize();
    return record;
}

std::shared_ptr<KQFileCacheModel> KQDownloadReports::finished(const std::string& fileId) {
    auto record = std::make_shared<KQFileCacheModel>();
    record->setFileId(fileId);
    record->setDownStatus(5);
    auto size = expectedSizes_.find(fileId);
    double total = size == expectedSizes_.end() ? 0.0 : size->second;
    // The size was copied to total above, because the erase makes the iterator invalid.
    if (size != expectedSizes_.end()) expectedSizes_.erase(size);
    record->setFileTotalSize(total);
    record->setFileWrittenSize(total);
    record->setDownloadProgress(1.0);
    auto& catalogue = KQCacheCatalogue::shared();
    if (auto entry = catalogue.entryForVideoId(fileId)) {
        entry->setDownStatus(5);
        // If no size was reported, total is 0 and the entry keeps the size it had.
        if (total > 0) entry->setFileTotalSize(total);
        catalogue.putEntry(entry);
    }
    return record;
}

std::shared_ptr<KQFileCacheModel> KQDownloadReports::failed(const std::string& fileId) {
    auto record = std::make_shared<KQFileCacheModel>();
    record->setFileId(fileId);
    record->setDownStatus(4);
    // Dropped here so that a later finish of the same id cannot pick up the size of this failed
    // attempt.
    expectedSizes_.erase(fileId);
    auto& catalogue = KQCacheCatalogue::shared();
    if (auto entry = catalogue.entryForVideoId(fileId)) {
        entry->setDownStatus(4);
        catalogue.putEntry(entry);
    }
    return record;
}

#pragma once
// The reports of the offline downloads: what the download engine tells the
// shell, turned into the progress records the cache screens read and kept
// in the cache catalogue. It remembers each running download's expected
// size for its entry once the file is in place.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class KQFileCacheModel;

class KQDownloadReports {
public:
    // A running download's progress (status 2); the end of the transfer is
    // not the end of the download.
    std::shared_ptr<KQFileCacheModel> progress(const std::string& fileId, int64_t written, int64_t expected);
    // The file in place (status 5): the catalogue's entry is finished with
    // the size last reported.
    std::shared_ptr<KQFileCacheModel> finished(const std::string& fileId);
    // A failed download (status 4), stored in the catalogue.
    std::shared_ptr<KQFileCacheModel> failed(const std::string& fileId);
    // A download that stopped for good.
    void forget(const std::string& fileId) { expectedSizes_.erase(fileId); }

private:
    // The expected size (megabytes) of each running download.
    std::map<std::string, double> expectedSizes_;
};

#pragma once
// The download engine of offline video copies, in its least form: a list of
// files (id, title, source address) downloaded one task each through the
// background download session, paused with resume data, resumed from it,
// and moved into the video's folder when complete. The application delegate
// is its only listener.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {
class DownloadSession;
class DownloadTask;
}  // namespace platform

class KQFileCacheEngine;

class KQFileCacheEngineDelegate {
public:
    virtual ~KQFileCacheEngineDelegate() = default;
    // Main thread; only while the expected size is known.
    virtual void downloadProgress(KQFileCacheEngine& engine, int64_t totalBytesWritten,
                                  int64_t totalBytesExpectedToWrite, const std::string& fileId) = 0;
    // Main thread; the file is in the video's folder.
    virtual void downloadFinished(KQFileCacheEngine& engine, const std::string& fileId) = 0;
    // Main thread; the download of that file stopped with an error.
    virtual void downloadError(KQFileCacheEngine& engine, const std::string& fileId) = 0;
    // Main thread; no download runs any more.
    virtual void downloadAllFinished(KQFileCacheEngine& engine) = 0;
    virtual void downloadAllError(KQFileCacheEngine& engine) = 0;
};

class KQFileCacheEngine : public std::enable_shared_from_this<KQFileCacheEngine> {
public:
    explicit KQFileCacheEngine(std::weak_ptr<KQFileCacheEngineDelegate> delegate,
                               std::shared_ptr<platform::DownloadSession> session = nullptr);
    ~KQFileCacheEngine();

    void addCacheFileWithTitle(const std::string& title, const std::string& sourceUrl, const std::string& fileId);
    void startCachesWithFileId(const std::string& fileId);
    bool doesContainFileWithFileId(const std::string& fileId);
    bool isDownloadingFileWithFileId(const std::string& fileId);
    void pauseOrResumeCacheWithFileId(const std::string& fileId);

    // Where a finished file goes: <cache folder>/<id>/<id>_video.<extension>;
    // nothing for an id the cache refuses (one that could name a place
    // outside the cache folder), whose download then ends in an error.
    static std::optional<std::string> videoFilePath(const std::string& fileId, const std::string& sourceUrl);

private:
    struct File {
        std::string title;
        std::string sourceUrl;
        bool everStarted = false;
        bool downloading = false;
        std::optional<std::string> resumeData;
        std::shared_ptr<platform::DownloadTask> task;
        uint64_t generation = 0;
    };
    void start(const std::string& fileId, File& file);
    void checkAllFinished();

    std::weak_ptr<KQFileCacheEngineDelegate> delegate_;
    std::shared_ptr<platform::DownloadSession> session_;
    std::recursive_mutex mutex_;
    std::map<std::string, File> files_;
};

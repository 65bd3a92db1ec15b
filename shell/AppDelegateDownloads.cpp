// The offline download glue (the engine's reports become records through
// KQDownloadReports) and the video transfer-log upload.

#include "api/KQLogUpload.h"
#include "api/models/KQCacheCatalogue.h"
#include "api/models/KQCachedFileModel.h"
#include "api/models/KQFileCacheModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Archive.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/DownloadSession.h"
#include "platform/net/URLLoader.h"
#include "shell/AppDelegate.h"
#include "shell/KQDownloadReports.h"

using platform::Json;

void AppDelegate::changeReadyAndDownloadingCacheVideoToPause() {
    // Every progress back to 0, waiting and running downloads paused; stored
    // on the catalogue's own queue when it holds an entry.
    KQCacheCatalogue::shared().resetAtStartup();
}

void AppDelegate::ensureFileCacheEngine() {
    if (!fileCacheEngine) {
        fileCacheEngine = KQFileCacheEngine::initWithDelegate(
            std::static_pointer_cast<KQFileCacheEngineDelegate>(shared_from_this()));
    }
}

void AppDelegate::downloadVideo(const platform::Notification& notification) {
    std::shared_ptr<KQCachedFileModel> entry;
    if (auto p = std::any_cast<std::shared_ptr<KQCachedFileModel>>(&notification.object)) entry = *p;
    if (!entry) return;
    // Every path of the download is built from the id: one the cache refuses
    // (empty, or naming a place outside the cache folder) downloads nothing.
    if (!KQUtility::cacheVideoDirectory(entry->videoId())) {
        platform::logWarning("offline download refused: the video id cannot name a cache folder");
        return;
    }

    auto& catalogue = KQCacheCatalogue::shared();
    platform::logDebug("offline catalogue holds " + std::to_string(catalogue.entries().size()) + " entries");
    // Stored on the catalogue's queue; the entry goes in as the sender made it.
    catalogue.putEntry(entry->copy());

    std::string videoId = entry->videoId();
    std::string screenshot = entry->screenshotUrl();
    if (!screenshot.empty() && !videoId.empty()) {
        // The screenshot: fetched off the main thread, written into the video's folder.
        platform::URLLoader::shared()->start(
            platform::URLRequest{screenshot, "GET", {}, "", 20}, [videoId, screenshot](const platform::URLResponse& r) {
                if (!r.ok() || r.body.empty()) return;
                std::string body = r.body;
                platform::dispatchGlobal([videoId, screenshot, body] {
                    if (!KQUtility::saveCacheVideoSnapshot(videoId, screenshot, body))
                        platform::logWarning("the offline video's still picture cannot be stored");
                });
            });
    }

    ensureFileCacheEngine();
    fileCacheEngine->addCacheFileWithTitle(entry->videoTitle(), entry->videoUrl(), entry->videoId());
    fileCacheEngine->startCachesWithFileId(entry->videoId());
}

void AppDelegate::pauseOrResumeCacheWithFileId(const std::string& fileId, bool isPause) {
    if (fileId.empty()) return;
    ensureFileCacheEngine();
    if (!fileCacheEngine->doesContainFileWithFileId(fileId)) {
        if (auto entry = KQCacheCatalogue::shared().entryForVideoId(fileId)) {
            fileCacheEngine->addCacheFileWithTitle(entry->videoTitle(), entry->videoUrl(), entry->videoId());
        }
    }
    // The engine toggles the file between running and paused; the list that
    // asks keeps the row's state itself.
    fileCacheEngine->pauseOrResumeCacheWithFileId(fileId);
}

void AppDelegate::cancelCacheWithFileId(const std::string& fileId) {
    // The catalogue names the address when the engine no longer holds the
    // file (a download paused in an earlier run).
    std::string source;
    if (auto entry = KQCacheCatalogue::shared().entryForVideoId(fileId)) source = entry->videoUrl();
    ensureFileCacheEngine();
    fileCacheEngine->deleteCacheFileWithFileId(fileId, source);
    downloadReports_->forget(fileId);
}

void AppDelegate::downloadProgress(KQFileCacheEngine& engine, int64_t written, int64_t expected,
                                   const std::string& fileId) {
    if (&engine != fileCacheEngine.get()) return;
    auto record = downloadReports_->progress(fileId, written, expected);
    platform::NotificationCenter::defaultCenter().post("KQ_CacheVideoProgressKey", this, std::any(record));
}

void AppDelegate::downloadFinished(KQFileCacheEngine& engine, const std::string& fileId) {
    if (&engine != fileCacheEngine.get()) return;
    auto record = downloadReports_->finished(fileId);
    platform::NotificationCenter::defaultCenter().post("KQ_CacheVideoProgressKey", this, std::any(record));
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    platform::RunLoop::main().postAfter(1.0, [weak, record] {
        if (auto self = weak.lock()) self->postFinishedTagToLocoalVideo(record);
    });
}

void AppDelegate::downloadError(KQFileCacheEngine& engine, const std::string& fileId, const platform::URLError& error) {
    platform::logDebug("download error for a cached video");
    if (&engine != fileCacheEngine.get()) return;
    auto record = downloadReports_->failed(fileId);
    platform::NotificationCenter::defaultCenter().post("KQ_CacheVideoProgressKey", this, std::any(record));
}

void AppDelegate::downloadAllFinished(KQFileCacheEngine&) {}
void AppDelegate::downloadAllError(KQFileCacheEngine&) {}

void AppDelegate::postFinishedTagToLocoalVideo(const std::shared_ptr<KQFileCacheModel>& record) {
    platform::NotificationCenter::defaultCenter().post("KQ_CacheVideoFinishedKey", this, std::any(record));
}

// -------------------------------------------------------------- transfer logs

void AppDelegate::uploadVideoTransferLog(const platform::Notification& notification) {
    Json records;
    if (auto p = std::any_cast<Json>(&notification.object)) records = *p;
    if (!records.is_array()) return;  // the engine always sends its list
    KQLogUpload::uploadTransferLogs(records, [](bool delivered) {
        platform::logDebug(delivered ? "uploadVideoTransferLog 成功" : "uploadVideoTransferLog 失败");
    });
}

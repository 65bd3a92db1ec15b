#pragma once
// The download engine of offline video copies: an ordered list of files
// (KQFileCacheModel records), each downloaded by one task of the background
// download session, paused with resume data and resumed from it, and placed
// into the video's folder of the offline cache when complete. Its listener
// (the application delegate) turns the reports into notifications and
// catalogue changes.
//
// Every path is built from the video id through the cache's one id check;
// only http and https addresses are fetched. A task that stops with an error
// (not a pause; among them a download the disk has no room for,
// platform::isOutOfSpace) and a finished file that cannot be placed are
// reported with downloadError; the file then stops running and keeps its
// resume data. Removing a file cancels its download (what it downloaded
// stays, for a later registration of the same address); deleting it also
// throws that away. When no download runs any more the listener hears
// downloadAllFinished, and the user gets the local notification "All files
// have been downloaded!" unless one of those downloads ended with an error.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/DownloadSession.h"
#include "platform/net/URLLoader.h"

class KQCachedFileModel;
class KQFileCacheModel;

class KQFileCacheEngine;

class KQFileCacheEngineDelegate {
public:
    virtual ~KQFileCacheEngineDelegate() = default;
    // Main thread; only while the expected size is known.
    virtual void downloadProgress(KQFileCacheEngine& engine, int64_t totalBytesWritten,
                                  int64_t totalBytesExpectedToWrite, const std::string& fileId) = 0;
    // Main thread; the file is in the video's folder.
    virtual void downloadFinished(KQFileCacheEngine& engine, const std::string& fileId) = 0;
    // Main thread; the download of that file stopped with `error`, or its
    // file could not be placed.
    virtual void downloadError(KQFileCacheEngine& engine, const std::string& fileId,
                               const platform::URLError& error) = 0;
    // Main thread; no download runs any more.
    virtual void downloadAllFinished(KQFileCacheEngine& engine) = 0;
    // Main thread; a task ended with an error.
    virtual void downloadAllError(KQFileCacheEngine& engine) = 0;
};

class KQFileCacheEngine : public std::enable_shared_from_this<KQFileCacheEngine>,
                          public platform::DownloadSessionDelegate {
public:
    using FileModel = std::shared_ptr<KQFileCacheModel>;

    explicit KQFileCacheEngine(std::weak_ptr<KQFileCacheEngineDelegate> delegate,
                               std::shared_ptr<platform::DownloadSession> session = nullptr);
    ~KQFileCacheEngine();
    static std::shared_ptr<KQFileCacheEngine> initWithDelegate(std::weak_ptr<KQFileCacheEngineDelegate> delegate);

    // Registers a file (an entry of the same id is removed first); nothing starts.
    void addCacheFileWithTitle(const std::string& title, const std::string& sourceUrl, const std::string& fileId);
    bool doesContainFileWithFileId(const std::string& fileId);
    // Removes the first entry of the id and cancels its download.
    void removeCacheFileWithFileId(const std::string& fileId);
    // Removes the entry of the id as above and throws away what was
    // downloaded of its address, or of `sourceUrl` when the list holds no
    // entry of the id (a download paused in an earlier run).
    void deleteCacheFileWithFileId(const std::string& fileId, const std::string& sourceUrl);
    // Starts the first entry of the id unless it runs already.
    void startCachesWithFileId(const std::string& fileId);
    // A running entry is paused (its resume data kept), a stopped one started
    // or resumed.
    void pauseOrResumeCacheWithFileId(const std::string& fileId);
    bool isDownloadingFileWithFileId(const std::string& fileId);
    // Index of the first entry carried by that task, or -1.
    long getFileCacheModelIndexWithTaskIdentifier(uint64_t taskIdentifier);
    // Copies of the entries, in order.
    std::vector<KQFileCacheModel> files();

    // Merges entries into the offline catalogue (through its one owner); an
    // entry stored as finished keeps its finished state.
    static void saveDicDataArray(const std::vector<std::shared_ptr<KQCachedFileModel>>& entries);

    // Where a finished file goes: <cache folder>/<id>/<id>_video.<extension>;
    // nothing for an id the cache refuses.
    static std::optional<std::string> videoFilePath(const std::string& fileId, const std::string& sourceUrl);
    // Whether the engine fetches from that address (http and https only).
    static bool isFetchableAddress(const std::string& sourceUrl);

    // What the session's reports do; the session's callbacks of a task call
    // them with the task's identifier. A task no entry carries (an earlier
    // one of a file registered again) is passed over.
    // Bytes of the task's file so far: the file's progress, told to the
    // listener; nothing while the whole length is unknown (-1).
    void URLSession(platform::DownloadSession& session, uint64_t downloadTask, int64_t didWriteData,
                    int64_t totalBytesWritten, int64_t totalBytesExpectedToWrite);
    // The whole file at `didFinishDownloadingToURL` (a path in the session's
    // folder) goes into the video's folder and the file is finished; one that
    // cannot be placed is an error of the file.
    void URLSession(platform::DownloadSession& session, uint64_t downloadTask,
                    const std::string& didFinishDownloadingToURL);
    // The end of a task: with an error the file stops (keeping `resumeData`
    // when there are any) and the listener hears downloadAllError and
    // downloadError; without one nothing changes.
    void URLSession(platform::DownloadSession& session, uint64_t task,
                    const std::optional<platform::URLError>& didCompleteWithError, const std::string& resumeData);
    // The session can no longer be used (the session tells it): nothing
    // changes; its downloads fail one by one as errors of their files.
    void URLSession(platform::DownloadSession& session, const platform::URLError& didBecomeInvalidWithError) override;
    // A server's authentication challenge (the session asks before a
    // download from an https server): the engine takes no decision of its
    // own and answers with the default handling, the session's own check of
    // the server's certificate; it never accepts a certificate itself.
    void URLSession(platform::DownloadSession& session, const platform::AuthenticationChallenge& didReceiveChallenge,
                    const platform::AuthChallengeCompletion& completionHandler) override;
    // The end of the session's events: with no download left running, the
    // listener hears downloadAllFinished and the user gets the notice "All
    // files have been downloaded!" (not after a download that failed).
    void URLSessionDidFinishEventsForBackgroundURLSession(platform::DownloadSession& session);

private:
    // The engine's download session: `session` when one is given, else the
    // program's one background session, whose folder is the same in every
    // run so that a paused download resumes from what it kept.
    void configSession(std::shared_ptr<platform::DownloadSession> session);
    FileModel entryWithFileId(const std::string& fileId);
    void start(const FileModel& entry);
    void reportError(const std::string& fileId, const platform::URLError& error);

    std::weak_ptr<KQFileCacheEngineDelegate> delegate_;
    std::shared_ptr<platform::DownloadSession> session_;
    std::recursive_mutex fileArrayLock_;
    std::vector<FileModel> fileArray_;
    std::map<uint64_t, std::shared_ptr<platform::DownloadTask>> tasks_;
    uint64_t lastTaskIdentifier_ = 0;
    // A download ended with an error since no download last ran.
    bool failedSinceAllFinished_ = false;
};

/*
 * Keeps an ordered list of file entries and moves each through start, pause, resume and completion
 * by way of one download task at a time. A start gives the entry a fresh task identifier; the
 * session's callbacks bring it back to the URLSession overloads, which look the entry up by it and
 * pass over reports that match none. The list, the task map and the failure flag share
 * fileArrayLock_, which is recursive because the public methods call one another while holding it.
 * The engine must be owned by a shared_ptr before a download starts, since the callbacks hold it
 * weakly.
 */
#include "downloads/KQFileCacheEngine.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "api/models/KQCacheCatalogue.h"
#include "api/models/KQCachedFileModel.h"
#include "api/models/KQFileCacheModel.h"
#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/kits/LocalNotifications.h"
#include "platform/net/DownloadSession.h"

namespace fs = std::filesystem;

namespace {

// The session hands resume data over as a string and the entry stores platform::Bytes; these two
// convert byte for byte, so zero bytes inside the data survive.
platform::Bytes toBytes(const std::string& s) { return platform::Bytes(s.begin(), s.end()); }
std::string fromBytes(const platform::Bytes& b) { return std::string(b.begin(), b.end()); }

// Moves (or, across file systems, copies) the downloaded file into place,
// replacing a file already there.
bool placeFile(const std::string& tempPath, const std::string& target) {
    // A rename cannot cross file systems, so its failure leads to a copy instead of an error. A
    // directory at the target is refused before that. Once the copy has succeeded the result is
    // true even if the temporary file cannot be removed, because the target is already complete.
    std::error_code ec;
    fs::rename(tempPath, target, ec);
    if (!ec) return true;
    if (fs::is_directory(target, ec)) return false;
    ec.clear();
    fs::copy_file(tempPath, target, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    fs::remove(tempPath, ec);
    return true;
}

}  // namespace

// The listener is held weakly: the engine does not keep it alive, and a report made after it is
// gone is dropped.
KQFileCacheEngine::KQFileCacheEngine(std::weak_ptr<KQFileCacheEngineDelegate> delegate,
                                     std::shared_ptr<platform::DownloadSession> session)
    : delegate_(std::move(delegate)) {
    configSession(std::move(session));
}

void KQFileCacheEngine::configSession(std::shared_ptr<platform::DownloadSession> session) {
    session_ = session ? std::move(session) : platform::DownloadSession::shared();
}

KQFileCacheEngine::~KQFileCacheEngine() = default;

std::shared_ptr<KQFileCacheEngine> KQFileCacheEngine::initWithDelegate(
    std::weak_ptr<KQFileCacheEngineDelegate> delegate) {
    // Shared ownership from the beginning is what lets start() call shared_from_this(), which
    // throws on an object no shared_ptr owns.
    return std::make_shared<KQFileCacheEngine>(std::move(delegate));
}

bool KQFileCacheEngine::isFetchableAddress(const std::string& sourceUrl) {
    auto starts = [&](const char* scheme) {
        std::string s(scheme);
        if (sourceUrl.size() <= s.size()) return false;
        for (size_t i = 0; i < s.size(); ++i) {
            // The cast matters because std::tolower is undefined for negative values, which a
            // plain char above 127 can be.
            if (std::tolower(static_cast<unsigned char>(sourceUrl[i])) != s[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

std::optional<std::string> KQFileCacheEngine::videoFilePath(const std::string& fileId, const std::string& sourceUrl) {
    auto folder = KQUtility::cacheVideoDirectory(fileId);
    auto name = KQUtility::cacheVideoFileName(fileId, sourceUrl);
    if (!folder || !name) return std::nullopt;
    return platform::joinPath(*folder, *name);
}

// Gives shared ownership of the first match, or null, so the entry stays valid for the caller even
// when another thread takes it off the list afterwards.
KQFileCacheEngine::FileModel KQFileCacheEngine::entryWithFileId(const std::string& fileId) {
    std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
    for (const auto& entry : fileArray_) {
        if (entry->fileId() == fileId) return entry;
    }
    return nullptr;
}

// One lock spans the check, the removal and the append, so two registrations of the same id cannot
// both leave an entry. A file registered again moves to the end of the list.
void KQFileCacheEngine::addCacheFileWithTitle(const std::string& title, const std::string& sourceUrl,
                                              const std::string& fileId) {
    std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
    if (doesContainFileWithFileId(fileId)) removeCacheFileWithFileId(fileId);
    fileArray_.push_back(KQFileCacheModel::initWithFileTitle(title, sourceUrl, fileId));
}

bool KQFileCacheEngine::doesContainFileWithFileId(const std::string& fileId) {
    return entryWithFileId(fileId) != nullptr;
}

// Taking the entry off the list is what silences the task: any report it still sends finds no
// entry with its identifier. The task leaves the map under the lock, and the cancel comes after
// this method's own lock scope has closed.
void KQFileCacheEngine::removeCacheFileWithFileId(const std::string& fileId) {
    std::shared_ptr<platform::DownloadTask> task;
    {
        std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
        for (auto it = fileArray_.begin(); it != fileArray_.end(); ++it) {
            if ((*it)->fileId() != fileId) continue;
            auto found = tasks_.find((*it)->taskIdentifier());
            if (found != tasks_.end()) {
                task = found->second;
                tasks_.erase(found);
            }
            fileArray_.erase(it);
            break;
        }
    }
    // The partial file stays: registering the same address again continues it.
    if (task) task->cancelByProducingResumeData([](const std::string&) {});
}

void KQFileCacheEngine::deleteCacheFileWithFileId(const std::string& fileId, const std::string& sourceUrl) {
    std::string url = sourceUrl;
    // The address has to be read here, since the next line drops the entry that holds it.
    if (auto entry = entryWithFileId(fileId)) url = entry->sourceUrl();
    removeCacheFileWithFileId(fileId);
    // After the cancel above: the session discards once the transfer has
    // closed its file.
    if (isFetchableAddress(url)) session_->discardPartial(url);
}

bool KQFileCacheEngine::isDownloadingFileWithFileId(const std::string& fileId) {
    std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
    auto entry = entryWithFileId(fileId);
    return entry && entry->isDownloading();
}

// The index is good only while the caller holds fileArrayLock_, as an erase shifts the entries
// behind it. The report handlers below call this with the lock already taken.
long KQFileCacheEngine::getFileCacheModelIndexWithTaskIdentifier(uint64_t taskIdentifier) {
    std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
    for (size_t i = 0; i < fileArray_.size(); ++i) {
        if (fileArray_[i]->taskIdentifier() == taskIdentifier) return static_cast<long>(i);
    }
    return -1;
}

std::vector<KQFileCacheModel> KQFileCacheEngine::files() {
    std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
    std::vector<KQFileCacheModel> out;
    for (const auto& entry : fileArray_) out.push_back(*entry);
    return out;
}

// The running check and the start happen under one lock, so two calls at the same moment cannot
// give the entry two tasks.
void KQFileCacheEngine::startCachesWithFileId(const std::string& fileId) {
    if (fileId.empty()) return;
    std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
    auto entry = entryWithFileId(fileId);
    if (!entry || entry->isDownloading()) return;
    start(entry);
}

void KQFileCacheEngine::pauseOrResumeCacheWithFileId(const std::string& fileId) {
    std::shared_ptr<platform::DownloadTask> task;
    {
        std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
        auto entry = entryWithFileId(fileId);
        if (!entry) return;
        if (!entry->isDownloading()) {
            start(entry);
            return;
        }
        // The entry keeps its identifier through a pause, because start() uses resume data only
        // for an entry that has had a task. Leaving tasks_ means a paused download does not hold
        // back downloadAllFinished when the others end.
        entry->setIsDownloading(false);
        auto found = tasks_.find(entry->taskIdentifier());
        if (found != tasks_.end()) {
            task = found->second;
            tasks_.erase(found);
        }
    }
    if (!task) return;
    std::weak_ptr<KQFileCacheEngine> weak = weak_from_this();
    std::weak_ptr<KQFileCacheModel> weakEntry = entryWithFileId(fileId);
    // The resume data comes through a callback, by which time the engine or the entry may be gone;
    // the weak pointers turn that case into a no-op. Empty data leaves whatever the entry stored
    // earlier.
    task->cancelByProducingResumeData([weak, weakEntry](const std::string& resume) {
        auto self = weak.lock();
        auto entry = weakEntry.lock();
        if (!self || !entry || resume.empty()) return;
        std::lock_guard<std::recursive_mutex> lock(self->fileArrayLock_);
        entry->setTaskResume(toBytes(resume));
    });
}

// Both callers hold fileArrayLock_, which covers the identifier counter and the task map used
// here. A refused entry is reported before any of its state changes, so it stays stopped.
void KQFileCacheEngine::start(const FileModel& entry) {
    if (!isFetchableAddress(entry->sourceUrl()) || !videoFilePath(entry->fileId(), entry->sourceUrl())) {
        platform::logWarning("offline download refused: not an http or https address, or an id the cache refuses");
        reportError(entry->fileId(), platform::URLError{"NSURLErrorDomain", platform::kURLErrorUnsupportedURL,
                                                        "not an address the cache fetches from"});
        return;
    }
    // The session's own reports (a server's challenge, the session unable
    // to take downloads) come here.
    session_->setDelegate(std::static_pointer_cast<platform::DownloadSessionDelegate>(shared_from_this()));
    // Identifiers count up from 1 and are not reused by this engine. A file paused as task 1 and
    // resumed as task 2 therefore ignores a late report from task 1.
    uint64_t identifier = ++lastTaskIdentifier_;
    std::optional<std::string> resume;
    if (entry->taskIdentifier() != KQFileCacheModel::kNoTask && !entry->taskResume().empty()) {
        resume = fromBytes(entry->taskResume());
    }
    std::weak_ptr<KQFileCacheEngine> weak = weak_from_this();
    platform::DownloadCallbacks callbacks;
    // The callback receives running totals, while the handler's signature also takes the bytes
    // added since the last report. Totals of 1000 and then 2500 give 1000 and 1500. The counter
    // sits behind a shared_ptr so that copies of the callback share it.
    auto lastWritten = std::make_shared<int64_t>(0);
    callbacks.progress = [weak, identifier, lastWritten](int64_t written, int64_t expected) {
        const int64_t wrote = written - std::exchange(*lastWritten, written);
        if (auto self = weak.lock()) self->URLSession(*self->session_, identifier, wrote, written, expected);
    };
    callbacks.finished = [weak, identifier](const std::string& tempPath) {
        auto self = weak.lock();
        // With the engine gone nobody would move the temporary file, so it is deleted here.
        if (!self) {
            std::remove(tempPath.c_str());
            return;
        }
        self->URLSession(*self->session_, identifier, tempPath);
        self->URLSession(*self->session_, identifier, std::nullopt, {});
    };
    callbacks.failed = [weak, identifier](const platform::URLError& error, const std::string& resumeData) {
        platform::logDebug("offline download stopped: " + error.message);
        if (auto self = weak.lock()) self->URLSession(*self->session_, identifier, error, resumeData);
    };
    // Set before the session starts the transfer, so that even a very early report finds its
    // entry.
    entry->setTaskIdentifier(identifier);
    entry->setIsDownloading(true);
    tasks_[identifier] = session_->start(entry->sourceUrl(), resume, std::move(callbacks));
}

void KQFileCacheEngine::URLSession(platform::DownloadSession&, uint64_t downloadTask, int64_t,
                                   int64_t totalBytesWritten, int64_t totalBytesExpectedToWrite) {
    const uint64_t taskIdentifier = downloadTask;
    const int64_t written = totalBytesWritten, expected = totalBytesExpectedToWrite;
    // A negative length means unknown, and no fraction can be formed. A length of zero gives
    // progress 0.0 instead of a division by zero; 25 of 100 gives 0.25.
    if (expected < 0) return;
    std::string fileId;
    {
        std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
        long index = getFileCacheModelIndexWithTaskIdentifier(taskIdentifier);
        if (index < 0) return;
        auto& entry = fileArray_[static_cast<size_t>(index)];
        entry->setDownloadProgress(expected > 0 ? static_cast<double>(written) / static_cast<double>(expected) : 0.0);
        fileId = entry->fileId();
    }
    // Called with this handler's lock released, so other threads need not wait for the listener;
    // the id was copied out for that reason.
    if (auto listener = delegate_.lock()) listener->downloadProgress(*this, written, expected, fileId);
}

void KQFileCacheEngine::URLSession(platform::DownloadSession& session, uint64_t downloadTask,
                                   const std::string& didFinishDownloadingToURL) {
    const uint64_t taskIdentifier = downloadTask;
    const std::string& tempPath = didFinishDownloadingToURL;
    FileModel entry;
    {
        std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
        // Erased even when no entry matches, or the finished task would go on counting as running.
        tasks_.erase(taskIdentifier);
        long index = getFileCacheModelIndexWithTaskIdentifier(taskIdentifier);
        if (index >= 0) entry = fileArray_[static_cast<size_t>(index)];
    }
    if (!entry) {
        std::remove(tempPath.c_str());
        return;
    }
    // The file is moved without the lock, as a copy across file systems can take long; the shared
    // pointer keeps the entry alive meanwhile.
    auto target = videoFilePath(entry->fileId(), entry->sourceUrl());
    bool placed = false;
    if (target) {
        platform::makeDirectories(fs::path(*target).parent_path().string());
        placed = placeFile(tempPath, *target);
    }
    if (!placed) {
        std::remove(tempPath.c_str());
        platform::logWarning("a finished offline download could not be placed in its folder");
        {
            std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
            entry->setIsDownloading(false);
            // Holds back the success notification once the last download ends.
            failedSinceAllFinished_ = true;
        }
        reportError(entry->fileId(), platform::URLError{"NSURLErrorDomain", platform::kURLErrorCannotCreateFile,
                                                        "the finished file cannot be placed"});
        URLSessionDidFinishEventsForBackgroundURLSession(session);
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
        // Looked up again because the list may have changed while the lock was released; the
        // earlier index could now point at another entry.
        long index = getFileCacheModelIndexWithTaskIdentifier(taskIdentifier);
        if (index >= 0 && static_cast<size_t>(index) < fileArray_.size()) {
            fileArray_.erase(fileArray_.begin() + index);
        }
        entry->setIsDownloading(false);
        entry->setDownStatus(5);
        entry->setTaskIdentifier(KQFileCacheModel::kFinishedTask);
    }
    if (auto listener = delegate_.lock()) listener->downloadFinished(*this, entry->fileId());
    URLSessionDidFinishEventsForBackgroundURLSession(session);
}

void KQFileCacheEngine::URLSession(platform::DownloadSession& session, uint64_t task,
                                   const std::optional<platform::URLError>& didCompleteWithError,
                                   const std::string& resumeData) {
    // A completion without an error follows the finished-file report, which has already done the
    // work.
    if (!didCompleteWithError) return;
    const uint64_t taskIdentifier = task;
    const platform::URLError& error = *didCompleteWithError;
    std::string fileId;
    {
        std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
        tasks_.erase(taskIdentifier);
        long index = getFileCacheModelIndexWithTaskIdentifier(taskIdentifier);
        if (index < 0) return;
        auto& entry = fileArray_[static_cast<size_t>(index)];
        entry->setIsDownloading(false);
        // Without new resume data the entry keeps what an earlier pause or failure stored.
        if (!resumeData.empty()) entry->setTaskResume(toBytes(resumeData));
        fileId = entry->fileId();
        failedSinceAllFinished_ = true;
    }
    if (auto listener = delegate_.lock()) listener->downloadAllError(*this);
    reportError(fileId, error);
    URLSessionDidFinishEventsForBackgroundURLSession(session);
}

void KQFileCacheEngine::URLSession(platform::DownloadSession&, const platform::URLError&) {}

void KQFileCacheEngine::URLSession(platform::DownloadSession&, const platform::AuthenticationChallenge&,
                                   const platform::AuthChallengeCompletion& completionHandler) {
    if (completionHandler) completionHandler(platform::AuthChallengeDisposition::PerformDefaultHandling);
}

void KQFileCacheEngine::reportError(const std::string& fileId, const platform::URLError& error) {
    if (auto listener = delegate_.lock()) listener->downloadError(*this, fileId, error);
}

// Runs after each reported end of a download and goes on only when tasks_ is empty. If A fails
// while B runs, the flag is set and this returns; when B finishes, the flag is read and reset, the
// listener hears downloadAllFinished and no notification appears. The reset lets the next batch
// begin without the old failure.
void KQFileCacheEngine::URLSessionDidFinishEventsForBackgroundURLSession(platform::DownloadSession&) {
    bool failed = false;
    {
        std::lock_guard<std::recursive_mutex> lock(fileArrayLock_);
        if (!tasks_.empty()) return;
        failed = std::exchange(failedSinceAllFinished_, false);
    }
    if (auto listener = delegate_.lock()) listener->downloadAllFinished(*this);
    // Not after a failed download: its file is not there.
    if (!failed) platform::LocalNotifications::presentNow({"All files have been downloaded!"});
}

// Null entries are skipped, and the rest are copied and handed to the catalogue in one call, or in
// none when nothing is left to store.
void KQFileCacheEngine::saveDicDataArray(const std::vector<std::shared_ptr<KQCachedFileModel>>& entries) {
    if (entries.empty()) return;
    auto& catalogue = KQCacheCatalogue::shared();
    std::vector<std::shared_ptr<KQCachedFileModel>> changed;
    for (const auto& entry : entries) {
        if (!entry) continue;
        // A finish stored by the download glue is never undone by a list
        // that still shows the entry as running or paused.
        auto stored = catalogue.entryForVideoId(entry->videoId());
        // With 5 stored, an incoming 5 is still written, while any other status is dropped.
        if (stored && stored->downStatus() == 5 && entry->downStatus() != 5) continue;
        changed.push_back(entry->copy());
    }
    if (!changed.empty()) catalogue.putEntries(changed);
}

/*
 * Keeps a list of files by id and runs one download task for each started file, passing progress
 * and results to a weakly held delegate. A file must be added before it can be started; pausing
 * cancels its task and keeps the resume data for the next start. Each start or pause raises the
 * file's generation number, and task callbacks carrying an older number are dropped. The list is
 * shared with those callbacks and guarded by a mutex, which they release before they call the
 * delegate. A finished download is moved from its temporary path to the video's folder before
 * success is reported.
 */
#include "shell/KQFileCacheEngine.h"

#include <cstdio>

#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/net/DownloadSession.h"

// With no session given, the engine uses the process-wide shared one.
KQFileCacheEngine::KQFileCacheEngine(std::weak_ptr<KQFileCacheEngineDelegate> delegate,
                                     std::shared_ptr<platform::DownloadSession> session)
    : delegate_(std::move(delegate)), session_(session ? std::move(session) : platform::DownloadSession::shared()) {}

KQFileCacheEngine::~KQFileCacheEngine() = default;

std::optional<std::string> KQFileCacheEngine::videoFilePath(const std::string& fileId, const std::string& sourceUrl) {
    // The cache's own check of ids and names: nothing outside the cache folder.
    auto folder = KQUtility::cacheVideoDirectory(fileId);
    auto name = KQUtility::cacheVideoFileName(fileId, sourceUrl);
    if (!folder || !name) return std::nullopt;
    return platform::joinPath(*folder, *name);
}

// Adding an id that is already listed starts it afresh: a running task is cancelled, its resume
// data is thrown away, and the new entry waits for a start.
void KQFileCacheEngine::addCacheFileWithTitle(const std::string& title, const std::string& sourceUrl,
                                              const std::string& fileId) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = files_.find(fileId);
    if (it != files_.end()) {
        it->second.generation++;
        if (it->second.task) it->second.task->cancelByProducingResumeData([](const std::string&) {});
        files_.erase(it);
    }
    File file;
    file.title = title;
    file.sourceUrl = sourceUrl;
    files_[fileId] = std::move(file);
}

bool KQFileCacheEngine::doesContainFileWithFileId(const std::string& fileId) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return files_.count(fileId) > 0;
}

bool KQFileCacheEngine::isDownloadingFileWithFileId(const std::string& fileId) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = files_.find(fileId);
    return it != files_.end() && it->second.downloading;
}

void KQFileCacheEngine::startCachesWithFileId(const std::string& fileId) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = files_.find(fileId);
    // An unknown id or a file already downloading is ignored, so a file does not get a second
    // task.
    if (it == files_.end() || it->second.downloading) return;
    start(fileId, it->second);
}

void KQFileCacheEngine::pauseOrResumeCacheWithFileId(const std::string& fileId) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = files_.find(fileId);
    if (it == files_.end()) return;
    File& file = it->second;
    if (!file.downloading) {
        start(fileId, file);
        return;
    }
    file.downloading = false;
    // Raised before the cancel, so that callbacks of the cancelled task no longer match. For
    // example, the first start gives 1, this pause 2 and the next start 3.
    uint64_t generation = ++file.generation;
    auto task = std::move(file.task);
    std::weak_ptr<KQFileCacheEngine> weak = weak_from_this();
    if (task) {
        // The resume data comes through a callback, by which time the engine or the entry may be
        // gone, so both are looked up again. Empty data is not stored.
        task->cancelByProducingResumeData([weak, fileId, generation](const std::string& resume) {
            auto self = weak.lock();
            if (!self) return;
            std::lock_guard<std::recursive_mutex> lock(self->mutex_);
            auto found = self->files_.find(fileId);
            if (found == self->files_.end()) return;
            if (!resume.empty()) found->second.resumeData = resume;
        });
    }
}

// The caller must hold mutex_, because file is a reference into files_. The engine must be owned
// by a shared_ptr; otherwise weak_from_this() is empty and every callback is dropped.
void KQFileCacheEngine::start(const std::string& fileId, File& file) {
    file.downloading = true;
    file.everStarted = true;
    uint64_t generation = ++file.generation;
    std::weak_ptr<KQFileCacheEngine> weak = weak_from_this();
    // Copied so that the target name follows the address this download began with, even if the
    // entry is replaced.
    std::string source = file.sourceUrl;

    // Gives the engine only while it lives and the file is still in the generation of this start;
    // otherwise null, which tells the callback to stop.
    auto current = [weak, fileId, generation]() -> std::shared_ptr<KQFileCacheEngine> {
        auto self = weak.lock();
        if (!self) return nullptr;
        std::lock_guard<std::recursive_mutex> lock(self->mutex_);
        auto it = self->files_.find(fileId);
        if (it == self->files_.end() || it->second.generation != generation) return nullptr;
        return self;
    };

    platform::DownloadCallbacks callbacks;
    callbacks.progress = [current, fileId](int64_t written, int64_t expected) {
        auto self = current();
        if (!self || expected < 0) return;
        if (auto listener = self->delegate_.lock()) listener->downloadProgress(*self, written, expected, fileId);
    };
    callbacks.finished = [current, fileId, source](const std::string& tempPath) {
        auto self = current();
        if (!self) {
            // No one will take over the file of an outdated download, so it is deleted here.
            std::remove(tempPath.c_str());
            return;
        }
        auto target = videoFilePath(fileId, source);
        bool placed = false;
        if (target) {
            platform::makeDirectories(target->substr(0, target->rfind('/')));
            // A refused id or a failed rename leaves placed false; the temporary file is then
            // removed and the delegate hears an error instead of a finish.
            placed = std::rename(tempPath.c_str(), target->c_str()) == 0;
        }
        if (!placed) std::remove(tempPath.c_str());
        {
            std::lock_guard<std::recursive_mutex> lock(self->mutex_);
            auto it = self->files_.find(fileId);
            if (it != self->files_.end()) {
                // The entry stays in the list after its download, so doesContainFileWithFileId
                // still returns true for it.
                it->second.downloading = false;
                it->second.task.reset();
                it->second.resumeData.reset();
            }
        }
        auto listener = self->delegate_.lock();
        if (listener) {
            if (placed) listener->downloadFinished(*self, fileId);
            else listener->downloadError(*self, fileId);
        }
        self->checkAllFinished();
    };
    callbacks.failed = [current, fileId](const platform::URLError& error, const std::string& resumeData) {
        auto self = current();
        if (!self) return;
        platform::logDebug("offline download stopped: " + error.message);
        {
            std::lock_guard<std::recursive_mutex> lock(self->mutex_);
            auto it = self->files_.find(fileId);
            if (it != self->files_.end()) {
                it->second.downloading = false;
                it->second.task.reset();
                // start() emptied this field, so without new resume data the next start begins
                // from nothing.
                if (!resumeData.empty()) it->second.resumeData = resumeData;
            }
        }
        if (auto listener = self->delegate_.lock()) {
            listener->downloadError(*self, fileId);
            listener->downloadAllError(*self);
        }
        self->checkAllFinished();
    };
    // Resume data is used for one start only, so it is taken out of the entry before the task is
    // made.
    auto resume = file.resumeData;
    file.resumeData.reset();
    file.task = session_->start(source, resume, std::move(callbacks));
}

// Runs after a finish or a failure, not after a pause. Paused and never started files do not count
// as running, so the notice can come while some files are incomplete.
void KQFileCacheEngine::checkAllFinished() {
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        for (const auto& [id, file] : files_) {
            if (file.downloading) return;
        }
    }
    if (auto listener = delegate_.lock()) listener->downloadAllFinished(*this);
}

// The offline cache folder, the paths of cached videos and the storage
// space.

#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "api/models/KQModelSupport.h"
#include "foundation/KQFoundationHooks.h"
#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "foundation/KQUtilityState.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

namespace fs = std::filesystem;

namespace {

// Maps a video id to a folder of its own under the documents directory, and answers how much
// storage is left. The id is checked before it becomes part of a path. The name builders put
// "_video" or "_image" into file names and the lookups search for those same markers, so the two
// sides must change together. The space figure comes from a replaceable probe, and
// enoughMemoryForDownload turns it into a yes or no.
constexpr double kHeldBackMB = 200;
// Compared after kHeldBackMB is taken off, so the probe must report 300 MB: 299 leaves 99 and is
// refused, 300 leaves 100 and passes.
constexpr double kNeededForDownloadMB = 100;

// A video id names one folder inside the cache folder: it must be made of
// letters, digits, "_" and "-" only (so an empty id, "..", "a/b" and the
// like never name a place outside it, nor the cache folder itself).
bool safeVideoId(const std::string& videoId) {
    if (videoId.empty()) return false;
    // The bytes are read as unsigned because std::isalnum is undefined for negative values, which
    // a plain char may give for non-ASCII text.
    for (unsigned char c : videoId) {
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    }
    return true;
}

// A file extension is kept only when it is letters and digits.
std::string safeExtension(const std::string& ext) {
    // One other character drops the whole extension, not just that character: "mp4" stays, "mp4?x"
    // becomes "".
    for (unsigned char c : ext) {
        if (!std::isalnum(c)) return "";
    }
    return ext;
}

// The first file or folder under the video's folder (depth first) whose
// path relative to it contains `marker`.
std::optional<std::string> findCachedFile(const std::string& videoId, const std::string& marker) {
    auto dir = KQUtility::cacheVideoDirectory(videoId);
    if (!dir) return std::nullopt;
    std::error_code ec;
    if (!fs::is_directory(*dir, ec)) return std::nullopt;
    fs::recursive_directory_iterator it(*dir, ec), end;
    // The error_code overloads keep the walk from throwing; an error ends it and reads as "not
    // found".
    for (; !ec && it != end; it.increment(ec)) {
        // Matching below the video's folder keeps the names of the folders above it from counting
        // as a hit.
        std::string relative = it->path().lexically_relative(*dir).string();
        if (relative.find(marker) != std::string::npos) {
            return platform::joinPath(platform::joinPath(KQUtility::cacheFileDirectory(), videoId), relative);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string KQUtility::cacheFileDirectory() {
    return platform::joinPath(platform::Paths::documentsDir(), "nimbusPark");
}

std::optional<std::string> KQUtility::cacheVideoDirectory(const std::string& videoId) {
    if (!safeVideoId(videoId)) return std::nullopt;
    return platform::joinPath(cacheFileDirectory(), videoId);
}

std::optional<std::string> KQUtility::cacheVideoSnapshotLocalPathBy(const std::string& videoId) {
    return findCachedFile(videoId, "_image");
}

std::optional<std::string> KQUtility::cacheVideoLocalPath(const std::string& videoId) {
    return findCachedFile(videoId, "_video");
}

std::optional<std::string> KQUtility::cacheVideoFileName(const std::string& videoId, const std::string& requestUrl) {
    if (!safeVideoId(videoId)) return std::nullopt;
    return videoId + "_video." + safeExtension(kqmodel::pathExtension(requestUrl));
}

std::optional<std::string> KQUtility::cacheVideoSnapshotFileName(const std::string& videoId,
                                                                 const std::string& screenshotUrl) {
    if (!safeVideoId(videoId)) return std::nullopt;
    std::string ext = kqmodel::pathExtension(screenshotUrl);
    // Only two endings can come out, so the URL's text needs no pass through safeExtension; "jpeg"
    // becomes "png".
    return videoId + "_image." + (ext == "jpg" ? "jpg" : "png");
}

bool KQUtility::saveCacheVideoSnapshot(const std::string& videoId, const std::string& screenshotUrl,
                                       const std::string& bytes) {
    auto dir = cacheVideoDirectory(videoId);
    auto name = cacheVideoSnapshotFileName(videoId, screenshotUrl);
    if (!dir || !name) return false;
    if (!platform::makeDirectories(*dir)) return false;
    return platform::writeFileAtomic(platform::joinPath(*dir, *name), bytes);
}

bool KQUtility::removeCacheVideoDirectory(const std::string& videoId) {
    auto dir = cacheVideoDirectory(videoId);
    if (!dir) return false;
    std::error_code ec;
    // A folder that does not exist is no error for remove_all, so removing a video that was never
    // cached returns true.
    fs::remove_all(*dir, ec);
    return !ec;
}

// Returned by reference so that the probe can be replaced; a result of -1 means the space could
// not be read.
std::function<long long()>& kqstate::freeSpaceProbe() {
    static std::function<long long()> probe = [] {
        std::string dir = platform::Paths::documentsDir();
        platform::makeDirectories(dir);
        return static_cast<long long>(platform::freeSpaceAllBlocks(dir).value_or(-1));
    };
    return probe;
}

double KQUtility::appTotalAvaiableMemory() {
    long long bytes = kqstate::freeSpaceProbe() ? kqstate::freeSpaceProbe()() : -1;
    // A failed probe ends as no space: -1 divides to 0, 0 - 200 is negative, and the result is
    // raised to 0.
    long long megabytes = bytes / 1024 / 1024;  // toward zero
    double reported = static_cast<double>(megabytes) - kHeldBackMB;
    return reported < 0 ? 0 : reported;
}

bool KQUtility::enoughMemoryForDownload(const std::shared_ptr<platform::View>& view) {
    if (appTotalAvaiableMemory() < kNeededForDownloadMB) {
        // The toast hook may be unset; the refusal is returned either way.
        if (auto& toast = KQFoundationHooks::showInfo()) toast(view, "存储空间不足", true);
        return false;
    }
    return true;
}

uint64_t KQUtility::getSysInfo(unsigned item) {
    auto value = platform::Device::hardwareInfo(item);
    // Zero also stands for "no value", so callers cannot tell the two apart.
    return value ? static_cast<uint64_t>(static_cast<int64_t>(*value)) : 0;
}

void KQUtility::filePath(const std::string&) {}

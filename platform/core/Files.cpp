#include "platform/core/Files.h"
#include "platform/core/FileLimits.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Random.h"

namespace platform {

namespace {
// A temporary file's name: the stored file's, this mark and random letters.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryLetters = 8;
}  // namespace

bool writeFileAtomic(const std::string& path, std::string_view contents, unsigned mode) {
    std::filesystem::path target(path);
    if (target.has_parent_path()) makeDirectories(target.parent_path().string());
    // A name no other writer holds (another program writing the same file
    // at once draws its letters too, perhaps from the same seed): made
    // here, or drawn again. The file is locked for as long as it is
    // written, renamed included: a program's start-up sweep removes only
    // temporaries no live writer holds. One the sweep took between the
    // making and the lock is gone (no name left): another is made.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = path + std::string(kTemporaryMark) + Random::capitalLetters(kTemporaryLetters);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return false;
        if (fd < 0) continue;
        struct stat st {};
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) return false;
    ::fchmod(fd, mode);
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        ::close(fd);
        return false;
    }
    // Written to the disk and in place: the lock goes with the descriptor.
    ::close(fd);
    return true;
}

namespace {
// Whether `name` is a temporary file writeFileAtomic leaves: a stored file's
// name (not empty; `stored` when given), the mark and the random letters.
bool temporaryName(const std::string& name, const std::string* stored = nullptr) {
    if (name.size() <= kTemporaryMark.size() + kTemporaryLetters) return false;
    const size_t mark = name.size() - kTemporaryLetters - kTemporaryMark.size();
    if (name.compare(mark, kTemporaryMark.size(), kTemporaryMark) != 0) return false;
    if (stored && name.compare(0, mark, *stored) != 0) return false;
    return std::all_of(name.end() - static_cast<long>(kTemporaryLetters), name.end(),
                       [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Removes the temporary at `path` unless a live writer holds it (its lock):
// one a killed program left is held by no one. The lock is kept while the
// name is removed, and the name must still be the file locked.
bool removeUnheld(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat held {
    }, named{};
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    const bool removed = locked == 0 && ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
                         held.st_dev == named.st_dev && held.st_ino == named.st_ino && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}
}  // namespace

size_t removeStaleTemporariesUnder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    size_t removed = 0;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const auto& entry = *it;
        std::error_code kind;
        if (entry.is_symlink(kind) || !entry.is_regular_file(kind)) continue;
        if (temporaryName(entry.path().filename().string()) && removeUnheld(entry.path().string())) ++removed;
    }
    return removed;
}

std::optional<int64_t> freeSpace(const std::string& path) {
    struct statvfs st {};
    if (::statvfs(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<int64_t>(st.f_frsize) * static_cast<int64_t>(st.f_bavail);
}

std::optional<int64_t> freeSpaceAllBlocks(const std::string& path) {
    struct statvfs st {};
    if (::statvfs(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<int64_t>(st.f_frsize) * static_cast<int64_t>(st.f_bfree);
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> readRegularFile(int fd, size_t maxBytes, bool& tooLarge) {
    tooLarge = false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        tooLarge = true;
        return std::nullopt;
    }
    // One byte past the bound is asked for: a file still growing shows it.
    std::string bytes(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > maxBytes) {
                tooLarge = true;
                return std::nullopt;
            }
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> readRegularFileAt(const std::string& path, size_t maxBytes, std::string* why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (why) *why = "is not a regular file";
        return std::nullopt;
    }
    bool tooLarge = false;
    auto text = readRegularFile(fd, maxBytes, tooLarge);
    ::close(fd);
    if (!text && why) *why = tooLarge ? "is larger than " + std::to_string(maxBytes) + " bytes" : "cannot be read";
    return text;
}

void ignoreFileSizeLimitSignal() { ::signal(SIGXFSZ, SIG_IGN); }

bool makeDirectories(const std::string& path) {
    std::error_code ec;
    if (path.empty()) return false;
    if (std::filesystem::is_directory(path, ec)) return true;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && parent.string() != path) makeDirectories(parent.string());
    // Each new folder is the user's alone: they hold the secure store, the
    // settings and the user's videos.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return std::filesystem::is_directory(path, ec);
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

}  // namespace platform

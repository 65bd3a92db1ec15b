#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Random.h"

namespace platform {

bool writeFileAtomic(const std::string& path, std::string_view contents, unsigned mode) {
    std::filesystem::path target(path);
    if (target.has_parent_path()) makeDirectories(target.parent_path().string());
    std::string tmp = path + ".tmp-" + Random::capitalLetters(8);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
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
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::optional<int64_t> freeSpace(const std::string& path) {
    struct statvfs st {};
    if (::statvfs(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<int64_t>(st.f_frsize) * static_cast<int64_t>(st.f_bavail);
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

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

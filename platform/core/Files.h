#pragma once
// File helpers. Stored files are written whole or not at all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Writes `contents` to a temporary file beside `path`, flushes it to disk and
// renames it over `path`; a crash leaves the old file or the new one, never
// a broken one. `mode` is the new file's permission bits.
bool writeFileAtomic(const std::string& path, std::string_view contents, unsigned mode = 0600);
std::optional<std::string> readFile(const std::string& path);
// Reads the open file `fd` (not closed here) whole when it is a regular file
// of at most `maxBytes`. A larger file (or one that grows past the bound
// while it is read) is not read on: nothing, with `tooLarge` set.
std::optional<std::string> readRegularFile(int fd, size_t maxBytes, bool& tooLarge);
// Creates `path` and its parents, each new folder with mode 0700 (the
// user's alone); true when it exists afterwards.
bool makeDirectories(const std::string& path);
bool fileExists(const std::string& path);
// The bytes an ordinary user may still write on the file system that holds
// `path` (blocks kept for the super-user not counted); nothing when the file
// system cannot be asked.
std::optional<int64_t> freeSpace(const std::string& path);
// Every free byte of the file system that holds `path`, the blocks kept for
// the super-user included; nothing when the file system cannot be asked.
std::optional<int64_t> freeSpaceAllBlocks(const std::string& path);
std::string joinPath(const std::string& a, const std::string& b);

}  // namespace platform

#pragma once
// What the program does to keep files from outside, and files of its own
// left by a kill, from harming it (docs/limits.md).

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// Reads the file at `path` whole when it is a regular file of at most
// `maxBytes`. It is opened without blocking, so a pipe without a writer or a
// device is refused at once, not waited on or read without end. Nothing
// when it cannot be read; `why` (when given) then says why, as a phrase
// that follows the path ("is not a regular file").
std::optional<std::string> readRegularFileAt(const std::string& path, size_t maxBytes, std::string* why = nullptr);

// Removes the temporary files writeFileAtomic leaves when the program is
// killed before its rename ("NAME.tmp-" and eight capital letters; nothing
// else) anywhere under `folder`, links not followed: the temporaries of
// every store the program keeps there. Only those no live writer holds: a
// writer locks its temporary until it is in place, so the writes in
// progress of another program on the same folder stay. The start-up calls
// it once for the data folder, before anything is written. The number of
// files removed.
size_t removeStaleTemporariesUnder(const std::string& folder);

// Lets a write past the file-size limit (RLIMIT_FSIZE) fail with EFBIG, as
// a full disk fails with ENOSPC, rather than end the program by SIGXFSZ.
void ignoreFileSizeLimitSignal();

}  // namespace platform

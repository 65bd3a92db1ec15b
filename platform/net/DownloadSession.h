#pragma once
// Background downloads to a file, on the network thread, with progress and
// resume data (HTTP ranges).
//
// A download writes into a partial file in the session's folder, named after
// its address, with a small record of the answer beside it (length, ETag,
// Last-Modified). A download that stops (cancelByProducingResumeData, an
// error, or the end of the process) continues from where it stopped: with
// the resume data it handed out, or, after the end of the process, simply by
// starting the same address again, which finds the partial file. The server
// is asked for the rest with a Range request (If-Range guarding against a
// changed file); a server that answers the whole file again starts it over.
//
// All callbacks run on the main thread. Each task ends exactly once: with
// `finished`, with `failed`, or with the handler of
// cancelByProducingResumeData (in place of `failed`).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/URLLoader.h"

namespace platform {

namespace netdetail {
class CurlDriver;
class DownloadTransfer;
}

struct DownloadCallbacks {
    // Bytes in the file so far (resumed bytes included) and the whole
    // length, -1 while unknown. Coalesced: not every write is reported.
    std::function<void(int64_t bytesWritten, int64_t totalExpected)> progress;
    // The whole file, at `tempPath` in the session's folder. The receiver
    // moves it where it belongs; the session does not touch it again.
    std::function<void(const std::string& tempPath)> finished;
    // The download stopped; `resumeData` (empty when nothing can be resumed)
    // continues it through DownloadSession::start.
    std::function<void(const URLError& error, const std::string& resumeData)> failed;
};

class DownloadTask {
public:
    // Stops the download and hands `done` the data to resume it later
    // (empty when the task had already ended). No other callback follows.
    void cancelByProducingResumeData(std::function<void(const std::string& resumeData)> done);
    const std::string& url() const;
    bool isFinished() const;

private:
    friend class DownloadSession;
    explicit DownloadTask(std::shared_ptr<netdetail::DownloadTransfer> transfer);
    std::shared_ptr<netdetail::DownloadTransfer> transfer_;
};

class DownloadSession {
public:
    // A session keeping its partial files in `folder` (default: the caches
    // folder's "Downloads").
    explicit DownloadSession(std::string folder = "");
    ~DownloadSession();

    static std::shared_ptr<DownloadSession> shared();

    // Starts (or, with resume data or a partial file of the same address,
    // continues) the download of `url`. `headers` are sent as given, beside
    // the Range fields of a resumed download. Plain http follows the same
    // rule as the URL loader.
    std::shared_ptr<DownloadTask> start(const std::string& url, std::optional<std::string> resumeData,
                                        DownloadCallbacks callbacks, Headers headers = {});

    const std::string& folder() const { return folder_; }
    // The partial file a download of `url` writes to.
    std::string partialPath(const std::string& url) const;
    // Throws away what was downloaded of `url` (its partial file and the
    // record beside it), once every stop asked for before has taken effect.
    // A download of `url` still running is not stopped: cancel it first.
    void discardPartial(const std::string& url);

    // Seconds without a byte before a download fails with kURLErrorTimedOut.
    void setStallTimeout(double seconds) { stallTimeout_ = seconds; }

private:
    std::string folder_;
    double stallTimeout_ = 60;
    std::shared_ptr<netdetail::CurlDriver> driver_;
};

}  // namespace platform

#pragma once
// Background downloads to a file, on the network thread, with progress and
// resume data (HTTP ranges).
//
// A download writes into a partial file in the session's folder (mode 0600,
// as every file the program keeps), named after its address, with a small
// record of the answer beside it (length, ETag, Last-Modified). A download
// that stops (cancelByProducingResumeData, an error, or the end of the
// process) continues from where it stopped: with the resume data it handed
// out, or, after the end of the process, simply by starting the same address
// again, which finds the partial file. Only a file known by a strong
// validator (an ETag that is not weak, or a Last-Modified date) is continued:
// the server is asked for the rest with a Range request and If-Range holding
// that validator, and the part it sends must name the same validator and the
// same whole length. A server that answers the whole file again, or a part
// of another version of the file, starts it over from byte 0; a partial file
// without such a validator is started over at once.
//
// A download never fills the disk: when the length the server announces, or
// what is still to be written once writing has begun, would leave less than
// downloadReserveBytes() free on the session's file system, it stops with an
// out-of-space error (isOutOfSpace), keeping what it has for a resume.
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
}  // namespace netdetail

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

// A server's authentication challenge as a session's listener hears it, and
// the listener's answer. The session itself checks every server's
// certificate against the system's roots and the host's name and never asks
// its listener: that check is the default handling.
struct AuthenticationChallenge {
    std::string host;
    // "NSURLAuthenticationMethodServerTrust" for a server's certificate.
    std::string authenticationMethod;
};
enum class AuthChallengeDisposition { UseCredential, PerformDefaultHandling, CancelAuthenticationChallenge };
using AuthChallengeCompletion = std::function<void(AuthChallengeDisposition disposition)>;

class DownloadSession;

// What a session tells its listener beside each download's own callbacks
// (main thread).
class DownloadSessionDelegate {
public:
    virtual ~DownloadSessionDelegate() = default;
    // Before a download from an https server: the server's certificate is
    // to be checked. The listener answers at once. The default handling and
    // UseCredential (no credential is ever given) leave the session's own
    // check to decide; CancelAuthenticationChallenge refuses the download
    // (kURLErrorCancelled). No answer, or one given later, is the default
    // handling: the session never accepts a certificate its check refuses.
    virtual void URLSession(DownloadSession& session, const AuthenticationChallenge& didReceiveChallenge,
                            const AuthChallengeCompletion& completionHandler) = 0;
    // The session can take no download: its folder cannot be made. Told
    // once, at the first download asked of it; every download then fails
    // with `error` (kURLErrorCannotCreateFile).
    virtual void URLSession(DownloadSession& session, const URLError& didBecomeInvalidWithError) = 0;
};

// Free bytes the downloads leave on the disk ("net.downloadReserveBytes").
long long downloadReserveBytes();
// Whether a download stopped because the disk has too little room for it.
bool isOutOfSpace(const URLError& error);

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

    // The session's listener (held weakly).
    void setDelegate(std::weak_ptr<DownloadSessionDelegate> delegate) { delegate_ = std::move(delegate); }
    // Whether the session can take downloads (its folder could be made; known
    // after its first download was asked for).
    bool isValid() const { return !invalid_; }

    // Seconds without a byte before a download fails with kURLErrorTimedOut.
    void setStallTimeout(double seconds) { stallTimeout_ = seconds; }

    // What the free space of the session's folder is read from (asked on
    // the network thread); by default the file system itself.
    using FreeSpaceProbe = std::function<std::optional<int64_t>(const std::string& folder)>;
    void setFreeSpaceProbe(FreeSpaceProbe probe) { freeSpace_ = std::move(probe); }

private:
    std::string folder_;
    double stallTimeout_ = 60;
    FreeSpaceProbe freeSpace_;
    std::shared_ptr<netdetail::CurlDriver> driver_;
    std::weak_ptr<DownloadSessionDelegate> delegate_;
    bool folderChecked_ = false;
    std::optional<URLError> invalid_;
};

}  // namespace platform

#include "platform/net/DownloadSession.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/core/FileLimits.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/CurlDriver.h"
#include "platform/net/CurlURLLoader.h"

namespace platform {

namespace netdetail {

namespace {

std::string hashName(const std::string& url) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : url) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

int64_t fileSize(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// How often (in bytes written) a running download looks at the free space.
constexpr int64_t kSpaceCheckEvery = 1 << 20;

constexpr const char* kPosixDomain = "NSPOSIXErrorDomain";

URLError outOfSpace() { return URLError{kPosixDomain, ENOSPC, "not enough free space for the download"}; }

// What is known of the file on the server, kept beside the partial file and
// carried in the resume data.
struct Validators {
    std::string url;
    int64_t total = -1;
    std::string etag;
    std::string lastModified;

    // The validator a resume names in If-Range: the ETag unless it is weak
    // (a weak one may not guard a range), else the Last-Modified date; ""
    // when the file cannot be told from another version of it.
    std::string ifRange() const {
        if (!etag.empty() && etag.rfind("W/", 0) != 0) return etag;
        return lastModified;
    }
    // Whether a part answer (its ETag, Last-Modified and whole length, -1
    // when not given) is of the same version of the file.
    bool samePart(const std::string& partEtag, const std::string& partLastModified, int64_t partTotal) const {
        if (total >= 0 && partTotal != total) return false;
        if (!etag.empty() && etag.rfind("W/", 0) != 0) return partEtag == etag;
        return !lastModified.empty() && partLastModified == lastModified;
    }

    Json toJson(int64_t bytes) const {
        return Json{{"url", url}, {"bytes", bytes}, {"total", total}, {"etag", etag}, {"lastModified", lastModified}};
    }
    static std::optional<Validators> from(const std::string& text) {
        Json j = jsonParse(text).value_or(Json());
        if (!j.is_object() || !j.contains("url") || !j["url"].is_string()) return std::nullopt;
        Validators v;
        v.url = j["url"].get<std::string>();
        if (j.contains("total") && j["total"].is_number_integer()) v.total = j["total"].get<int64_t>();
        if (j.contains("etag") && j["etag"].is_string()) v.etag = j["etag"].get<std::string>();
        if (j.contains("lastModified") && j["lastModified"].is_string())
            v.lastModified = j["lastModified"].get<std::string>();
        return v;
    }
};

// The host of an address: what lies between "://" and the path, without
// the user's part and the port (an IPv6 address keeps its brackets).
std::string hostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    size_t colon = authority.rfind(':');
    if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) authority.erase(colon);
    return authority;
}

}  // namespace

class DownloadTransfer : public std::enable_shared_from_this<DownloadTransfer> {
public:
    DownloadTransfer(std::string url, std::string partPath, std::string folder, Headers headers,
                     DownloadCallbacks callbacks, std::shared_ptr<CurlDriver> driver, double stallTimeout,
                     DownloadSession::FreeSpaceProbe freeSpace)
        : url_(std::move(url)),
          partPath_(std::move(partPath)),
          metaPath_(partPath_ + ".json"),
          folder_(std::move(folder)),
          headers_(std::move(headers)),
          callbacks_(std::move(callbacks)),
          driver_(std::move(driver)),
          stallTimeout_(stallTimeout),
          freeSpace_(std::move(freeSpace)) {
        validators_.url = url_;
    }

    ~DownloadTransfer() {
        if (headerList_) curl_slist_free_all(headerList_);
        if (file_) std::fclose(file_);
    }

    const std::string& url() const { return url_; }
    bool ended() const { return ended_.load(); }

    // Main thread, before begin(): what is known of a partial file.
    void resumeWith(const std::optional<Validators>& v) {
        if (v && v->url == url_) validators_ = *v;
        haveValidators_ = v && v->url == url_;
    }

    // Main thread.
    void cancelByProducingResumeData(std::function<void(const std::string&)> done) {
        if (ended_.exchange(true)) {
            RunLoop::main().post([done = std::move(done)] {
                if (done) done("");
            });
            return;
        }
        auto self = shared_from_this();
        driver_->post([self, done = std::move(done)]() mutable {
            std::string data = self->stopForResume();
            RunLoop::main().post([self, done = std::move(done), data] {
                self->dropCallbacks();
                if (done) done(data);
            });
        });
    }

    // Main thread: ends at once (refused before anything was sent).
    void failNow(URLError error) {
        auto self = shared_from_this();
        RunLoop::main().post([self, error] { self->endFailed(error, ""); });
    }

    // Network thread.
    void begin() {
        if (ended_.load()) return;
        makeDirectories(folder_);
        reserve_ = downloadReserveBytes();
        // Continued only when the rest can be asked for as part of the same
        // version of the file.
        bool resumable = haveValidators_ && !validators_.ifRange().empty();
        int64_t have = resumable ? std::max<int64_t>(0, fileSize(partPath_)) : 0;
        if (have > 0 && validators_.total >= 0 && have > validators_.total) have = 0;
        offset_ = have;
        file_ = openPartial();
        if (!file_) {
            fail(URLError{"NSURLErrorDomain", kURLErrorCannotCreateFile, "cannot create " + partPath_});
            return;
        }
        if (offset_ == 0) truncateFile();
        written_ = offset_;
        total_ = validators_.total;
        if (offset_ > 0 && validators_.total >= 0 && offset_ == validators_.total) {
            complete();  // the whole file is already here
            return;
        }
        if (validators_.total >= 0 && !roomFor(validators_.total - offset_)) {
            fail(outOfSpace());  // its known length no longer fits: nothing is asked
            return;
        }
        startTransfer();
    }

private:
    // The partial file for appending, the user's alone (also one an older
    // version left readable by others).
    FILE* openPartial() {
        int fd = ::open(partPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return nullptr;
        ::fchmod(fd, 0600);
        FILE* file = ::fdopen(fd, "ab");
        if (!file) ::close(fd);
        return file;
    }

    // Network thread: whether writing `toWrite` more bytes leaves the
    // reserve free. A file system that cannot be asked is let be: a write
    // that does not fit fails by itself.
    bool roomFor(int64_t toWrite) {
        auto free = freeSpace_ ? freeSpace_(folder_) : freeSpace(folder_);
        return !free || *free - toWrite >= reserve_;
    }

    void startTransfer() {
        easy_ = driver_->takeHandle();
        CURL* e = easy_;
        errorText_[0] = 0;
        status_ = 0;
        httpError_ = 0;
        refused_.reset();
        startOver_ = false;
        noSpace_ = false;
        headersDone_ = false;
        nextSpaceCheck_ = offset_;
        curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText_);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        bool plain = url_.rfind("http://", 0) == 0;
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, plain ? "http,https" : "https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(stallTimeout_ * 1000));
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(stallTimeout_)));
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        // Large reads: fewer callbacks and writes on a fast link.
        curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 512L * 1024L);
        Headers headers = headers_;
        if (offset_ > 0) {
            headers.emplace_back("Range", "bytes=" + std::to_string(offset_) + "-");
            headers.emplace_back("If-Range", validators_.ifRange());
        }
        if (headerList_) curl_slist_free_all(headerList_);
        headerList_ = exactHeaders(headers);
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, headerList_);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &DownloadTransfer::onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &DownloadTransfer::onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &DownloadTransfer::beforeRequest);
        curl_easy_setopt(e, CURLOPT_PREREQDATA, this);
        auto self = shared_from_this();
        driver_->add(e, [self](CURLcode code) { self->transferEnded(code); });
    }

    // Before each request goes out (the first and every redirect's).
    static int beforeRequest(void* user, char*, char*, int, int) {
        auto* self = static_cast<DownloadTransfer*>(user);
        if (auto refused = refusedRequest(self->easy_)) {
            self->refused_ = std::move(refused);
            return CURL_PREREQFUNC_ABORT;
        }
        return CURL_PREREQFUNC_OK;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<DownloadTransfer*>(user);
        size_t n = size * count;
        std::string_view line(data, n);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        if (line.rfind("HTTP/", 0) == 0) {
            auto sp = line.find(' ');
            self->status_ = sp == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(sp + 1, 3)).c_str());
            self->contentRange_.clear();
            self->etag_.clear();
            self->lastModified_.clear();
            self->contentLength_ = -1;
            return n;
        }
        if (line.empty()) return self->headersEnded() ? n : 0;
        auto colon = line.find(':');
        if (colon == std::string_view::npos) return n;
        std::string_view name = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        if (sameNoCase(name, "Content-Range")) self->contentRange_ = value;
        else if (sameNoCase(name, "ETag")) self->etag_ = value;
        else if (sameNoCase(name, "Last-Modified")) self->lastModified_ = value;
        else if (sameNoCase(name, "Content-Length")) self->contentLength_ = std::atoll(std::string(value).c_str());
        else if (self->status_ >= 300 && self->status_ < 400 && sameNoCase(name, "Location")) {
            // Checked before curl follows it, as the first address was.
            if (auto refused = refusedRedirect(self->easy_, value)) {
                self->refused_ = std::move(refused);
                return 0;
            }
        }
        return n;
    }

    // The headers of one answer are complete; false stops the transfer.
    bool headersEnded() {
        if (status_ >= 100 && status_ < 200) return true;                    // interim answer
        if (status_ >= 300 && status_ < 400 && status_ != 304) return true;  // redirect follows
        headersDone_ = true;
        if (status_ == 206) {
            // "bytes START-END/TOTAL"
            long long start = -1, end = -1, total = -1;
            std::string range(contentRange_);
            if (std::sscanf(range.c_str(), "bytes %lld-%lld/%lld", &start, &end, &total) < 2 || start != offset_ ||
                !validators_.samePart(etag_, lastModified_, total)) {
                // Not the part that was asked for, or a part of another
                // version of the file (a server that ignored If-Range).
                startOver_ = true;
                return false;
            }
            if (total >= 0) total_ = total;
        } else if (status_ == 200) {
            // The whole file (a new download, or the server would not resume).
            offset_ = 0;
            written_ = 0;
            truncateFile();
            total_ = contentLength_;
        } else if (status_ == 416 && offset_ > 0) {
            startOver_ = true;
            return false;
        } else {
            httpError_ = status_;
            return true;
        }
        if (!etag_.empty() || !lastModified_.empty() || status_ == 200) {
            validators_.etag = etag_;
            validators_.lastModified = lastModified_;
        }
        validators_.total = total_;
        writeMeta();
        if (total_ >= 0 && !roomFor(total_ - offset_)) {
            noSpace_ = true;  // announced larger than the disk can take
            return false;
        }
        return true;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<DownloadTransfer*>(user);
        size_t n = size * count;
        if (self->httpError_ || !self->headersDone_) return n;  // an error page: not the file
        if (self->written_ >= self->nextSpaceCheck_) {
            // The rest when the length is known, else what comes now.
            int64_t total = self->total_.load();
            int64_t rest = total >= 0 ? std::max<int64_t>(total - self->written_, n) : static_cast<int64_t>(n);
            if (!self->roomFor(rest)) {
                self->noSpace_ = true;
                return 0;
            }
            self->nextSpaceCheck_ = self->written_ + kSpaceCheckEvery;
        }
        if (std::fwrite(data, 1, n, self->file_) != n) {
            if (errno == ENOSPC || errno == EDQUOT) self->noSpace_ = true;
            self->writeFailed_ = true;
            return 0;
        }
        self->written_ += static_cast<int64_t>(n);
        self->reportProgress();
        return n;
    }

    void reportProgress() {
        if (progressPending_.exchange(true)) return;
        auto self = shared_from_this();
        RunLoop::main().post([self] {
            self->progressPending_ = false;
            if (self->ended_.load() || !self->callbacks_.progress) return;
            self->callbacks_.progress(self->written_.load(), self->total_.load());
        });
    }

    void transferEnded(CURLcode code) {
        driver_->giveHandle(easy_);
        easy_ = nullptr;
        std::fflush(file_);
        if (startOver_ && restarts_ < 2) {
            ++restarts_;
            offset_ = 0;
            written_ = 0;
            validators_ = Validators();
            validators_.url = url_;
            truncateFile();
            startTransfer();
            return;
        }
        if (noSpace_) {
            fail(outOfSpace());
            return;
        }
        if (code == CURLE_OK && httpError_ == 0 && headersDone_) {
            if (total_ >= 0 && written_ != total_) {
                fail(URLError{"NSURLErrorDomain", kURLErrorNetworkConnectionLost, "the download ended early"});
                return;
            }
            complete();
            return;
        }
        if (code == CURLE_OK && httpError_) {
            fail(URLError{"NSURLErrorDomain", kURLErrorBadServerResponse,
                          "the server answered with status " + std::to_string(httpError_)});
            return;
        }
        if (writeFailed_) {
            fail(URLError{"NSURLErrorDomain", kURLErrorCannotWriteToFile, "cannot write " + partPath_});
            return;
        }
        if (refused_) {
            fail(*refused_);
            return;
        }
        fail(errorFor(code, nullptr, errorText_));
    }

    void complete() {
        std::fclose(file_);
        file_ = nullptr;
        static std::atomic<unsigned> counter{0};
        std::string done = joinPath(folder_, std::filesystem::path(partPath_).stem().string() + "-" +
                                                 std::to_string(::getpid()) + "-" + std::to_string(++counter) +
                                                 ".download");
        std::error_code ec;
        std::filesystem::rename(partPath_, done, ec);
        if (ec) {
            fail(URLError{"NSURLErrorDomain", kURLErrorCannotWriteToFile, "cannot move the download: " + ec.message()});
            return;
        }
        std::filesystem::remove(metaPath_, ec);
        finishedPath_ = done;
        int64_t bytes = written_.load();
        total_ = bytes;
        auto self = shared_from_this();
        RunLoop::main().post([self, done, bytes] {
            if (self->ended_.exchange(true)) return;
            if (self->callbacks_.progress) self->callbacks_.progress(bytes, bytes);
            auto finished = std::move(self->callbacks_.finished);
            self->dropCallbacks();
            if (finished) finished(done);
        });
    }

    void fail(URLError error) {
        if (file_) {
            std::fclose(file_);
            file_ = nullptr;
        }
        writeMeta();
        std::string data = resumeData();
        auto self = shared_from_this();
        RunLoop::main().post([self, error, data] { self->endFailed(error, data); });
    }

    void endFailed(const URLError& error, const std::string& data) {
        if (ended_.exchange(true)) return;
        auto failed = std::move(callbacks_.failed);
        dropCallbacks();
        if (failed) failed(error, data);
    }

    // Network thread: stops wherever the transfer is and returns its resume data.
    std::string stopForResume() {
        if (easy_) {
            driver_->remove(easy_);
            driver_->giveHandle(easy_);
            easy_ = nullptr;
        }
        if (file_) {
            std::fclose(file_);
            file_ = nullptr;
        }
        if (!finishedPath_.empty()) {
            // It had just finished: put the file back, so resuming ends at once.
            std::error_code ec;
            std::filesystem::rename(finishedPath_, partPath_, ec);
            if (ec) return "";
            validators_.total = fileSize(partPath_);
            finishedPath_.clear();
        }
        writeMeta();
        return resumeData();
    }

    std::string resumeData() const {
        int64_t bytes = fileSize(partPath_);
        if (bytes <= 0) return "";
        std::string text;
        return jsonDump(validators_.toJson(bytes), text) ? text : "";
    }

    void writeMeta() {
        if (fileSize(partPath_) < 0) return;
        std::string text;
        if (jsonDump(validators_.toJson(fileSize(partPath_)), text)) writeFileAtomic(metaPath_, text);
    }

    void truncateFile() {
        if (file_) {
            std::fflush(file_);
            if (::ftruncate(fileno(file_), 0) != 0) writeFailed_ = true;
        }
    }

    void dropCallbacks() { callbacks_ = DownloadCallbacks{}; }

    const std::string url_;
    const std::string partPath_;
    const std::string metaPath_;
    const std::string folder_;
    const Headers headers_;
    DownloadCallbacks callbacks_;  // main thread
    std::shared_ptr<CurlDriver> driver_;
    const double stallTimeout_;
    const DownloadSession::FreeSpaceProbe freeSpace_;
    std::atomic<bool> ended_{false};
    std::atomic<bool> progressPending_{false};
    std::atomic<int64_t> written_{0};
    std::atomic<int64_t> total_{-1};
    bool haveValidators_ = false;
    // Network thread.
    Validators validators_;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    FILE* file_ = nullptr;
    int64_t offset_ = 0;
    int status_ = 0;
    int httpError_ = 0;
    bool headersDone_ = false;
    bool startOver_ = false;
    bool writeFailed_ = false;
    bool noSpace_ = false;  // stopped: the disk has too little room
    long long reserve_ = 0;
    int64_t nextSpaceCheck_ = 0;       // bytes written when free space is next looked at
    std::optional<URLError> refused_;  // a redirect that is not followed
    int restarts_ = 0;
    std::string contentRange_, etag_, lastModified_;
    int64_t contentLength_ = -1;
    std::string finishedPath_;
    char errorText_[CURL_ERROR_SIZE];
};

}  // namespace netdetail

using netdetail::DownloadTransfer;
using netdetail::Validators;

long long downloadReserveBytes() {
    // A value that is not a number of 0 or more counts as unset.
    double bytes = jsonDouble(Settings::shared().get("net.downloadReserveBytes"), -1);
    if (!(bytes >= 0)) bytes = jsonDouble(Settings::documentedDefault("net.downloadReserveBytes"), 0);
    return static_cast<long long>(std::min(bytes, 9.0e18));
}

bool isOutOfSpace(const URLError& error) { return error.domain == netdetail::kPosixDomain && error.code == ENOSPC; }

DownloadTask::DownloadTask(std::shared_ptr<DownloadTransfer> transfer) : transfer_(std::move(transfer)) {}

void DownloadTask::cancelByProducingResumeData(std::function<void(const std::string&)> done) {
    transfer_->cancelByProducingResumeData(std::move(done));
}

const std::string& DownloadTask::url() const { return transfer_->url(); }

bool DownloadTask::isFinished() const { return transfer_->ended(); }

DownloadSession::DownloadSession(std::string folder)
    : folder_(folder.empty() ? joinPath(Paths::cachesDir(), "Downloads") : std::move(folder)),
      driver_(netdetail::CurlDriver::shared()) {
    // A download that reaches the file-size limit fails as a full disk does.
    ignoreFileSizeLimitSignal();
}

DownloadSession::~DownloadSession() = default;

std::shared_ptr<DownloadSession> DownloadSession::shared() {
    static auto session = std::make_shared<DownloadSession>();
    return session;
}

std::string DownloadSession::partialPath(const std::string& url) const {
    return joinPath(folder_, netdetail::hashName(url) + ".part");
}

void DownloadSession::discardPartial(const std::string& url) {
    // On the network thread, after the stops posted before it: a stop
    // writes the partial file's record as it closes the file.
    std::string part = partialPath(url);
    driver_->post([part] {
        std::error_code ec;
        std::filesystem::remove(part, ec);
        std::filesystem::remove(part + ".json", ec);
    });
}

std::shared_ptr<DownloadTask> DownloadSession::start(const std::string& url, std::optional<std::string> resumeData,
                                                     DownloadCallbacks callbacks, Headers headers) {
    std::string part = partialPath(url);
    auto transfer = std::make_shared<DownloadTransfer>(url, part, folder_, std::move(headers), std::move(callbacks),
                                                       driver_, stallTimeout_, freeSpace_);
    std::shared_ptr<DownloadTask> task(new DownloadTask(transfer));
    if (auto refused = checkLoadable(url)) {
        transfer->failNow(*refused);
        return task;
    }
    // A folder that cannot be made leaves the session unable to take any
    // download: its listener hears it once.
    if (!folderChecked_) {
        folderChecked_ = true;
        if (!makeDirectories(folder_)) {
            invalid_ = URLError{"NSURLErrorDomain", kURLErrorCannotCreateFile, "the downloads' folder cannot be made"};
            if (auto listener = delegate_.lock()) listener->URLSession(*this, *invalid_);
        }
    }
    if (invalid_) {
        transfer->failNow(*invalid_);
        return task;
    }
    // A server's certificate: the listener may refuse the download; the
    // session's own check of the certificate stays whatever it answers.
    if (url.rfind("https://", 0) == 0 || url.rfind("HTTPS://", 0) == 0) {
        if (auto listener = delegate_.lock()) {
            auto answer = std::make_shared<AuthChallengeDisposition>(AuthChallengeDisposition::PerformDefaultHandling);
            std::weak_ptr<AuthChallengeDisposition> given = answer;
            listener->URLSession(
                *this, AuthenticationChallenge{netdetail::hostOf(url), "NSURLAuthenticationMethodServerTrust"},
                [given](AuthChallengeDisposition disposition) {
                    if (auto held = given.lock()) *held = disposition;
                });
            if (*answer == AuthChallengeDisposition::CancelAuthenticationChallenge) {
                transfer->failNow(
                    URLError{"NSURLErrorDomain", kURLErrorCancelled, "the server's challenge was cancelled"});
                return task;
            }
        }
    }
    // The resume data handed out, or else the record beside a partial file
    // left by an earlier run. Only the address's own partial file is used.
    std::optional<Validators> known;
    if (resumeData && !resumeData->empty()) known = Validators::from(*resumeData);
    if (!known || known->url != url) {
        if (auto meta = readFile(part + ".json")) known = Validators::from(*meta);
    }
    transfer->resumeWith(known);
    driver_->post([transfer] { transfer->begin(); });
    return task;
}

}  // namespace platform

/*
 * Carries out HTTP requests with libcurl and hands the outcome to the caller's completion on the
 * main thread. start() checks the address, wraps the request in a CurlTask and posts begin() to
 * the network thread, where configure() prepares a curl handle for the driver to run. Curl then
 * calls onHeader and onBody, which fill response_ or stop the transfer and leave the reason in
 * refused_; ended() makes one answer of it. Cancelling and finishing compete for the atomic done_,
 * and whichever sets it first decides what the completion hears.
 */
#include "platform/net/CurlURLLoader.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "platform/core/RunLoop.h"
#include "platform/net/CurlDriver.h"

namespace platform {

using netdetail::CurlDriver;

namespace {

// `prefix` must be given in lower case, since only the characters of `s` are lowered before
// comparing.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        // The cast matters: std::tolower is undefined for the negative values a plain char can
        // hold.
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

bool equalsNoCase(std::string_view a, const char* b) {
    size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Must be owned by a shared_ptr, as the posted closures call shared_from_this() to keep the task
// alive until they have run, even if the caller drops it.
class CurlTask : public URLTask, public std::enable_shared_from_this<CurlTask> {
public:
    CurlTask(URLRequest request, URLCompletion completion, std::shared_ptr<CurlDriver> driver)
        : request_(std::move(request)), completion_(std::move(completion)), driver_(std::move(driver)) {}

    ~CurlTask() override {
        if (headerList_) curl_slist_free_all(headerList_);
    }

    void cancel() override {
        // Winning the exchange here makes a later finishOnMain() closure return without calling,
        // so an answer already on its way is replaced by the cancelled error.
        if (done_.exchange(true)) return;
        auto self = shared_from_this();
        RunLoop::main().post([self] {
            URLResponse r;
            r.error = URLError{"NSURLErrorDomain", kURLErrorCancelled, "cancelled"};
            self->call(r);
        });
        // The curl handle belongs to the network thread, so the transfer is stopped there and not
        // here.
        if (auto driver = driver_.lock()) driver->post([self] { self->abort(); });
    }

    bool isFinished() const override { return done_.load(); }

    // Main thread: ends the task with `response` unless it already ended.
    void finishOnMain(URLResponse response) {
        auto self = shared_from_this();
        // done_ is set when the closure runs, not when it is posted; until then cancel() can still
        // win.
        RunLoop::main().post([self, response = std::move(response)] {
            if (self->done_.exchange(true)) return;
            self->call(response);
        });
    }

    // Network thread.
    void begin() {
        auto driver = driver_.lock();
        if (!driver) return;
        if (done_.load()) return;  // cancelled before it reached the network thread
        easy_ = driver->takeHandle();
        if (!easy_) {
            URLResponse r;
            r.error = URLError{"NSURLErrorDomain", kURLErrorUnknown, "could not create a transfer"};
            finishOnMain(std::move(r));
            return;
        }
        configure();
        auto self = shared_from_this();
        driver->add(easy_, [self](CURLcode code) { self->ended(code); });
    }

private:
    void call(const URLResponse& response) {
        // Moving the completion out first means it can't run twice, and what it captured is
        // released after the call even if the caller keeps the task.
        URLCompletion completion = std::move(completion_);
        completion_ = nullptr;
        if (completion) completion(response);
    }

    // Curl keeps the pointers to errorText_, the body, the header list and `this` without copying
    // what they point to, so all must outlive the transfer. The closure begin() gives the driver
    // holds the task for that reason.
    void configure() {
        CURL* e = easy_;
        errorText_[0] = 0;
        curl_easy_setopt(e, CURLOPT_URL, request_.url.c_str());
        // Keeps curl from using signals for its timeouts, which is not sound in a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText_);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect may lead to https anywhere; to plain http only from an
        // address that was allowed plain http already.
        bool plain = startsWithNoCase(request_.url, "http://");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, plain ? "http,https" : "https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        // HTTP/2 where the server offers it; a new request waits for a
        // connection that can carry it alongside others rather than opening
        // one more.
        curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
        if (!plain) curl_easy_setopt(e, CURLOPT_PIPEWAIT, 1L);
        limit_ = maxAnswerBytes();
        head_ = request_.method == "HEAD";
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Seconds become rounded milliseconds: 1.5 gives 1500. Curl reads 0 as no limit, so a tiny
        // positive timeout such as 0.0004, which rounds to 0, is raised to 1.
        long timeoutMs = request_.timeout > 0 ? static_cast<long>(request_.timeout * 1000.0 + 0.5) : 0L;
        if (request_.timeout > 0 && timeoutMs == 0) timeoutMs = 1;
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);

        const std::string& method = request_.method;
        bool hasBody = !request_.body.empty();
        if (method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
        } else if (method == "HEAD") {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else if (method != "GET" || hasBody) {
            // CURLOPT_POST makes curl send a body, and CUSTOMREQUEST then changes only the
            // method's name: a PUT with a body needs both, a DELETE without one just the name. A
            // GET with a body also comes this way.
            if (hasBody) curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        if (hasBody || method == "POST") {
            // The explicit size lets a body contain zero bytes, and makes a POST with an empty
            // body send length 0 instead of asking a read callback for data.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, request_.body.data());
        }
        headerList_ = netdetail::exactHeaders(request_.headers);
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, headerList_);

        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlTask::onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &CurlTask::onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &CurlTask::beforeRequest);
        curl_easy_setopt(e, CURLOPT_PREREQDATA, this);
    }

    // Before each request goes out (the first and every redirect's).
    static int beforeRequest(void* user, char*, char*, int, int) {
        auto* self = static_cast<CurlTask*>(user);
        if (auto refused = netdetail::refusedRequest(self->easy_)) {
            self->refused_ = std::move(refused);
            return CURL_PREREQFUNC_ABORT;
        }
        return CURL_PREREQFUNC_OK;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<CurlTask*>(user);
        size_t n = size * count;
        // Counts what has actually arrived, so it also holds when no length was announced. With a
        // limit of 100 and 90 bytes held, 10 more are accepted and 11 stop the transfer.
        if (static_cast<long long>(self->response_.body.size() + n) > self->limit_) return self->tooLarge();
        self->response_.body.append(data, n);
        return n;
    }

    // Stops the transfer: the answer holds more than one may.
    size_t tooLarge() {
        refused_ = URLError{"NSURLErrorDomain", kURLErrorDataLengthExceedsMaximum,
                            "the answer is larger than " + std::to_string(limit_) + " bytes"};
        response_.body.clear();
        response_.body.shrink_to_fit();
        // Taking fewer bytes than curl offered makes it end the transfer with a write error;
        // ended() then reports refused_ in place of that error.
        return 0;
    }

    // Curl passes one header line per call, the status line and the closing blank line included.
    // Any return value other than `n` stops the transfer.
    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<CurlTask*>(user);
        size_t n = size * count;
        std::string_view line(data, n);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response (after a redirect or an interim answer).
            self->status_ = netdetail::statusOfLine(line);
            // Drops what an earlier answer in the chain left, so the caller gets the fields and
            // body of the last one only.
            self->response_.headers.clear();
            self->response_.body.clear();
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view name = line.substr(0, colon);
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            if (self->status_ >= 300 && self->status_ < 400 && equalsNoCase(name, "Location")) {
                // Checked before curl follows it, as the first address was.
                if (auto refused = netdetail::refusedRedirect(self->easy_, value)) {
                    self->refused_ = std::move(refused);
                    return 0;
                }
            }
            // The answer to a HEAD request may announce the length of a body that is never sent,
            // so it is not held to the limit.
            if (!self->head_ && equalsNoCase(name, "Content-Length")) {
                // An answer announced larger than the bound stops before its body.
                long long announced = std::atoll(std::string(value).c_str());
                // A value that is not a number reads as 0 and passes here; onBody still counts the
                // bytes.
                if (announced > self->limit_) return self->tooLarge();
            }
            self->response_.headers.emplace_back(std::string(name), std::string(value));
        }
        return n;
    }

    // Network thread: the transfer ended.
    void ended(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        response_.status = static_cast<int>(status);
        // Looked at before `code`, because a stop from a callback reaches curl as a generic
        // failure that would hide the real reason.
        if (refused_) {
            response_.error = std::move(refused_);
        } else if (code != CURLE_OK) {
            // Needs easy_, so it has to come before release() gives the handle back.
            response_.error = netdetail::errorFor(code, easy_, errorText_);
        }
        release();
        finishOnMain(std::move(response_));
    }

    // Network thread: cancelled while running.
    void abort() {
        // Null when the transfer never began or has already ended, as release() clears it; there
        // is then nothing to stop.
        if (!easy_) return;
        if (auto driver = driver_.lock()) driver->remove(easy_);
        release();
    }

    // The handle goes back before the header list is freed, because curl still points at that list
    // until then.
    void release() {
        if (auto driver = driver_.lock()) driver->giveHandle(easy_);
        easy_ = nullptr;
        if (headerList_) curl_slist_free_all(headerList_);
        headerList_ = nullptr;
    }

    URLRequest request_;
    URLCompletion completion_;  // main thread
    // Weak, so that a task waiting in the driver's closures doesn't in turn keep the driver alive.
    std::weak_ptr<CurlDriver> driver_;
    // Set once, on delivery or cancel, and never cleared.
    std::atomic<bool> done_{false};
    // Network thread.
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    URLResponse response_;
    int status_ = 0;  // of the response whose header fields arrive
    long long limit_ = 0;
    bool head_ = false;
    std::optional<URLError> refused_;  // why the transfer was stopped
    char errorText_[CURL_ERROR_SIZE];
};

}  // namespace

std::optional<URLError> checkLoadable(const std::string& url) {
    if (startsWithNoCase(url, "https://")) return std::nullopt;
    if (startsWithNoCase(url, "http://")) {
        if (plainHttpAllowed(url)) return std::nullopt;
        return URLError{"NSURLErrorDomain", kURLErrorSecureConnectionRequired,
                        "plain http is not allowed to this host; use https"};
    }
    if (url.find("://") == std::string::npos) {
        return URLError{"NSURLErrorDomain", kURLErrorBadURL, "not an address: " + url};
    }
    return URLError{"NSURLErrorDomain", kURLErrorUnsupportedURL, "unsupported address scheme: " + url};
}

CurlURLLoader::CurlURLLoader() : driver_(CurlDriver::shared()) {}

CurlURLLoader::~CurlURLLoader() = default;

std::shared_ptr<URLTask> CurlURLLoader::start(URLRequest request, URLCompletion completion) {
    // Has to be checked before the request is moved into the task on the next line.
    auto refused = checkLoadable(request.url);
    auto task = std::make_shared<CurlTask>(std::move(request), std::move(completion), driver_);
    if (refused) {
        URLResponse r;
        r.error = std::move(refused);
        // Even a refusal is posted, so the completion never runs inside start() and the caller has
        // the task first.
        task->finishOnMain(std::move(r));
        return task;
    }
    driver_->post([task] { task->begin(); });
    return task;
}

}  // namespace platform

#include "platform/net/CurlDriver.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <strings.h>

#include "platform/core/Log.h"

namespace platform::netdetail {

namespace {
constexpr size_t kPoolSize = 32;
constexpr int kSpinMicros = 100;
constexpr long kConnectionsPerHost = 16;

struct GlobalInit {
    GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

bool hasHeader(const Headers& headers, const char* name) {
    for (const auto& h : headers) {
        if (::strcasecmp(h.first.c_str(), name) == 0) return true;
    }
    return false;
}
}  // namespace

std::shared_ptr<CurlDriver> CurlDriver::shared() {
    static std::mutex m;
    static std::shared_ptr<CurlDriver> driver;
    std::lock_guard<std::mutex> lock(m);
    if (!driver) driver = std::make_shared<CurlDriver>();
    return driver;
}

CurlDriver::CurlDriver() {
    static GlobalInit init;
    multi_ = curl_multi_init();
    // Keep enough idle connections for the program's parallel requests.
    curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, 32L);
    // Where a host speaks HTTP/2 its requests share one connection; where it
    // does not, each request in flight needs a connection of its own, and a
    // few requests that hang must not hold every one of them (the request the
    // user waits for would queue behind them until they time out).
    curl_multi_setopt(multi_, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
    thread_ = std::thread([this] { loop(); });
}

CurlDriver::~CurlDriver() {
    stopping_ = true;
    curl_multi_wakeup(multi_);  // always: the thread may be about to sleep
    if (thread_.joinable()) {
        if (onNetworkThread()) {
            thread_.detach();  // the last owner let go on the network thread itself
            return;
        }
        thread_.join();
    }
    for (auto& [easy, done] : running_) {
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
    }
    for (CURL* easy : pool_) curl_easy_cleanup(easy);
    curl_multi_cleanup(multi_);
}

void CurlDriver::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(task));
        hasIncoming_.store(true);
    }
    // Only a thread that sleeps in poll needs the wake-up (a system call on
    // each side); one that is awake sees the flag. Both sides write their
    // flag before reading the other's, so one of them always notices.
    if (sleeping_.load()) curl_multi_wakeup(multi_);
}

CURL* CurlDriver::takeHandle() {
    if (!pool_.empty()) {
        CURL* easy = pool_.back();
        pool_.pop_back();
        return easy;
    }
    return curl_easy_init();
}

void CurlDriver::giveHandle(CURL* easy) {
    if (!easy) return;
    if (pool_.size() >= kPoolSize) {
        curl_easy_cleanup(easy);
        return;
    }
    curl_easy_reset(easy);
    pool_.push_back(easy);
}

void CurlDriver::add(CURL* easy, Done done) {
    running_[easy] = std::move(done);
    CURLMcode rc = curl_multi_add_handle(multi_, easy);
    if (rc != CURLM_OK) {
        auto it = running_.find(easy);
        Done d = std::move(it->second);
        running_.erase(it);
        d(CURLE_FAILED_INIT);
    }
}

void CurlDriver::remove(CURL* easy) {
    auto it = running_.find(easy);
    if (it == running_.end()) return;
    running_.erase(it);
    curl_multi_remove_handle(multi_, easy);
}

void CurlDriver::loop() {
    std::vector<std::function<void()>> batch;
    while (!stopping_) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            batch.swap(incoming_);
            hasIncoming_ = false;
        }
        for (auto& task : batch) task();
        batch.clear();

        int still = 0;
        curl_multi_perform(multi_, &still);
        int left = 0;
        bool ended = false;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            CURLcode result = msg->data.result;
            auto it = running_.find(easy);
            curl_multi_remove_handle(multi_, easy);
            if (it == running_.end()) continue;
            Done done = std::move(it->second);
            running_.erase(it);
            done(result);
            ended = true;
        }
        if (ended) {
            // A completion just went to the main thread, which often starts
            // the next request at once: watch for it a moment before going
            // to sleep, which saves this thread a wake-up per request. (Not
            // while a request waits for its answer: on a near server that
            // would take the processor from the server.)
            auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kSpinMicros);
            while (!hasIncoming_.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
        }
        if (hasIncoming_.load(std::memory_order_acquire)) continue;
        sleeping_.store(true);
        if (!hasIncoming_.load()) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        sleeping_.store(false);
    }
}

URLError errorFor(CURLcode code, CURL* easy, const char* detail) {
    URLError e;
    std::string text = curl_easy_strerror(code);
    if (detail && *detail) text += std::string(": ") + detail;
    e.message = text;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: e.code = kURLErrorTimedOut; break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: e.code = kURLErrorCannotFindHost; break;
        case CURLE_COULDNT_CONNECT: {
            long osErrno = 0;
            if (easy) curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno);
            e.code = osErrno == ENETUNREACH || osErrno == ENETDOWN ? kURLErrorNotConnectedToInternet
                                                                   : kURLErrorCannotConnectToHost;
            break;
        }
        case CURLE_URL_MALFORMAT: e.code = kURLErrorBadURL; break;
        case CURLE_UNSUPPORTED_PROTOCOL: e.code = kURLErrorUnsupportedURL; break;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM: e.code = kURLErrorNetworkConnectionLost; break;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS: e.code = kURLErrorSecureConnectionFailed; break;
        case CURLE_TOO_MANY_REDIRECTS: e.code = kURLErrorHTTPTooManyRedirects; break;
        case CURLE_WRITE_ERROR: e.code = kURLErrorCannotWriteToFile; break;
        default: e.code = kURLErrorUnknown; break;
    }
    return e;
}

namespace {
URLError refusedPlainHttp(const std::string& why) {
    return URLError{"NSURLErrorDomain", kURLErrorSecureConnectionRequired, why};
}
}  // namespace

std::optional<URLError> refusedRedirect(CURL* easy, std::string_view location) {
    while (!location.empty() && (location.back() == ' ' || location.back() == '\t')) location.remove_suffix(1);
    char* current = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
    CURLU* url = curl_url();
    if (!url) return URLError{"NSURLErrorDomain", kURLErrorUnknown, "cannot read the redirect"};
    std::string target;
    char* full = nullptr;
    // Read as curl reads a Location it follows: blanks and other bytes an
    // address may not hold are percent-encoded, not refused.
    bool read = (!current || curl_url_set(url, CURLUPART_URL, current, 0) == CURLUE_OK) &&
                curl_url_set(url, CURLUPART_URL, std::string(location).c_str(),
                             CURLU_NON_SUPPORT_SCHEME | CURLU_URLENCODE | CURLU_ALLOW_SPACE) == CURLUE_OK &&
                curl_url_get(url, CURLUPART_URL, &full, 0) == CURLUE_OK && full;
    if (read) target = full;
    curl_free(full);
    curl_url_cleanup(url);
    // What the rule cannot read, it cannot allow.
    if (!read) return refusedPlainHttp("a redirect to an address that cannot be read");
    if (::strncasecmp(target.c_str(), "http://", 7) == 0 && !plainHttpAllowed(target)) {
        return refusedPlainHttp("a redirect to plain http on a host that is not allowed it; use https");
    }
    return std::nullopt;
}

std::optional<URLError> refusedRequest(CURL* easy) {
    char* address = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &address);
    std::string url = address ? address : "";
    if (::strncasecmp(url.c_str(), "https://", 8) == 0) return std::nullopt;
    if (::strncasecmp(url.c_str(), "http://", 7) == 0 && plainHttpAllowed(url)) return std::nullopt;
    return refusedPlainHttp("plain http to a host that is not allowed it; use https");
}

int statusOfLine(std::string_view line) {
    if (line.rfind("HTTP/", 0) != 0) return 0;
    auto space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    int status = 0;
    for (size_t i = space + 1; i < line.size() && i < space + 4; ++i) {
        char c = line[i];
        if (c < '0' || c > '9') return 0;
        status = status * 10 + (c - '0');
    }
    return status;
}

curl_slist* exactHeaders(const Headers& headers) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) {
        // "Name;" is curl's way to send a field with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    for (const char* name : {"Accept", "Content-Type", "Expect"}) {
        if (!hasHeader(headers, name)) list = curl_slist_append(list, (std::string(name) + ":").c_str());
    }
    return list;
}

}  // namespace platform::netdetail

#pragma once
// The network thread: one libcurl multi handle driven by one thread. The URL
// loader and the download session hand their transfers to it. Everything that
// touches a curl handle runs on this thread; other threads reach it with
// post(). Internal to platform/net.

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/net/URLLoader.h"

namespace platform::netdetail {

class CurlDriver {
public:
    using Done = std::function<void(CURLcode)>;

    // The process's network thread (started on first use).
    static std::shared_ptr<CurlDriver> shared();

    CurlDriver();
    ~CurlDriver();
    CurlDriver(const CurlDriver&) = delete;
    CurlDriver& operator=(const CurlDriver&) = delete;

    // Runs `task` on the network thread (any thread).
    void post(std::function<void()> task);
    bool onNetworkThread() const { return std::this_thread::get_id() == thread_.get_id(); }

    // Network thread only. A handle from the pool (reset, connection cache
    // kept in the multi handle) and its return.
    CURL* takeHandle();
    void giveHandle(CURL* easy);
    // Network thread only. Starts a transfer; `done` runs on the network
    // thread when it ends (not after remove()).
    void add(CURL* easy, Done done);
    // Network thread only. Stops a running transfer without calling its done.
    void remove(CURL* easy);

private:
    void loop();
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::function<void()>> incoming_;
    std::atomic<bool> hasIncoming_{false};
    std::atomic<bool> sleeping_{false};
    std::atomic<bool> stopping_{false};
    std::unordered_map<CURL*, Done> running_;
    std::vector<CURL*> pool_;
    std::thread thread_;
};

// The error of a failed transfer, in the loader's codes.
URLError errorFor(CURLcode code, CURL* easy, const char* detail);

// Where a redirect answer's Location leads, resolved against the transfer's
// present address as curl resolves it: an error
// (kURLErrorSecureConnectionRequired) when that is plain http to a host not
// allowed it, or when it cannot be read at all, else nothing. The transfer's
// header function calls this before curl follows the redirect.
std::optional<URLError> refusedRedirect(CURL* easy, std::string_view location);

// The same rule on the address curl is about to send a request to (its
// effective address, after every redirect it followed): the transfer's
// pre-request function (CURLOPT_PREREQFUNCTION) calls this for each request
// and aborts the transfer on an error, so nothing is sent to a host the rule
// refuses, whatever the header check made of the Location.
std::optional<URLError> refusedRequest(CURL* easy);

// The status of a status line ("HTTP/1.1 302 Found" gives 302; 0 when none).
int statusOfLine(std::string_view line);

// Headers for curl: the caller's fields exactly, and the fields curl would
// add by itself (Accept, Content-Type, Expect) switched off unless given.
curl_slist* exactHeaders(const Headers& headers);

}  // namespace platform::netdetail

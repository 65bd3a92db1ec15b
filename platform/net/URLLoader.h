#pragma once
// Loading addresses over HTTP(S). Completions always come back on the main
// thread, exactly once per started request, also when its starter is gone.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct URLRequest {
    std::string url;
    std::string method = "GET";
    // Exactly the header fields sent: the loader adds none of its own (no
    // Content-Type, Accept or Expect).
    Headers headers;
    std::string body;
    double timeout = 60;  // seconds
};

// Error codes, as the phone's URL loading reports them.
enum URLErrorCode : long {
    kURLErrorUnknown = -1,
    kURLErrorCancelled = -999,
    kURLErrorBadURL = -1000,
    kURLErrorTimedOut = -1001,
    kURLErrorUnsupportedURL = -1002,
    kURLErrorCannotFindHost = -1003,
    kURLErrorCannotConnectToHost = -1004,
    kURLErrorNetworkConnectionLost = -1005,
    kURLErrorHTTPTooManyRedirects = -1007,
    kURLErrorNotConnectedToInternet = -1009,
    kURLErrorBadServerResponse = -1011,         // a download answered with an error status
    kURLErrorDataLengthExceedsMaximum = -1103,  // the answer is larger than "net.maxAnswerBytes"
    kURLErrorSecureConnectionRequired = -1022,  // plain http to a host that is not allowed it
    kURLErrorSecureConnectionFailed = -1200,
    kURLErrorCannotCreateFile = -3000,
    kURLErrorCannotWriteToFile = -3003,
};

struct URLError {
    std::string domain = "NSURLErrorDomain";
    long code = kURLErrorUnknown;
    std::string message;
};

struct URLResponse {
    int status = 0;  // 0 when no answer arrived
    Headers headers;
    std::string body;
    std::optional<URLError> error;
    // An answer with a status of 200 to 299 and no error.
    bool ok() const { return !error && status >= 200 && status < 300; }
    std::string header(const std::string& name) const;  // case-insensitive; "" when absent
};

using URLCompletion = std::function<void(const URLResponse&)>;

class URLTask {
public:
    virtual ~URLTask() = default;
    // Ends the request through its completion with kURLErrorCancelled, unless
    // it has already completed. The completion runs exactly once either way.
    virtual void cancel() = 0;
    virtual bool isFinished() const = 0;
};

class URLLoader {
public:
    virtual ~URLLoader() = default;
    virtual std::shared_ptr<URLTask> start(URLRequest request, URLCompletion completion) = 0;

    // The loader every part of the program uses (a CurlURLLoader unless
    // another was set); tests replace it.
    static std::shared_ptr<URLLoader> shared();
    static void setShared(std::shared_ptr<URLLoader> loader);
};

// Plain http is allowed only to loopback hosts (a numeric 127.0.0.0/8 or ::1
// address, or "localhost") and to the hosts that the setting
// "net.plainHttpHosts" (a list) names. Every redirect is held to the same
// rule.
bool plainHttpAllowed(const std::string& url);
bool isLoopbackHost(const std::string& host);

// The most bytes one answer may hold ("net.maxAnswerBytes"); a larger
// answer stops and fails with kURLErrorDataLengthExceedsMaximum.
long long maxAnswerBytes();

}  // namespace platform

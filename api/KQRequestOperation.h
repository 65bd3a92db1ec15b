#pragma once
// One request of the HTTP client: made from a request, started once, ended by
// its answer or by cancel(). Its creation puts the three fixed headers
// ("AppVersion", "AccessToken", "AppID") on every request to the service's
// API or log addresses, replacing whatever header fields the request held;
// requests to other addresses keep their own fields and get none of these.
//
// Answers with a status of 200 to 299 reach `success` as raw bytes; any
// other status, no answer, a time-out or a cancellation reach `failure` with
// the status (0 when none arrived) and the error. Exactly one of the two runs,
// on the main thread, also when nothing holds the operation any more.

#include <functional>
#include <memory>
#include <string>

#include "platform/net/URLLoader.h"

class KQRequestOperation : public std::enable_shared_from_this<KQRequestOperation> {
public:
    // The whole answer: status, header fields and raw body.
    using Success = std::function<void(const platform::URLResponse& response)>;
    using Failure = std::function<void(int status, const platform::URLError& error)>;

    // Error code of an answer whose status lies outside 200 to 299.
    static constexpr long kBadServerResponse = -1011;

    static std::shared_ptr<KQRequestOperation> operationWithRequest(platform::URLRequest request, Success success,
                                                                    Failure failure);

    // Hands the request to the shared URL loader; the call returns at once.
    void start();
    // Ends a running request through `failure` with status 0 and code -999;
    // a finished one is left alone.
    void cancel();
    bool isFinished() const;
    // cancel() was called (also after the answer came: an answer still being
    // read is then not handed over).
    bool isCancelled() const { return cancelled_; }
    const platform::URLRequest& request() const { return request_; }

    // Replaces the header fields of `request` by the three fixed ones when its
    // address is a service address.
    static void applyFixedHeaders(platform::URLRequest& request);

private:
    KQRequestOperation() = default;
    // The answer came (main thread): the operation lets go of its callbacks.
    void finish();
    platform::URLRequest request_;
    Success success_;
    Failure failure_;
    std::shared_ptr<platform::URLTask> task_;
    bool started_ = false;
    bool finished_ = false;
    bool cancelled_ = false;
};

#pragma once
// A URL loader for tests: answers in-process from a table keyed by address,
// records every request whole, and can delay (on the run loop's clock), fail
// or never answer.

#include <deque>
#include <map>

#include "platform/net/URLLoader.h"

namespace platform {

class TableURLLoader : public URLLoader, public std::enable_shared_from_this<TableURLLoader> {
public:
    struct Answer {
        int status = 200;
        std::string body;
        Headers headers;
        std::optional<URLError> error;  // a failure in place of an answer
        double delay = 0;               // seconds on the run loop's clock
        bool never = false;             // never answers (until cancelled)
    };

    // The answer for an address (without its query); later answers for the
    // same address are queued and used in turn, the last one repeating.
    void answer(const std::string& url, Answer answer);
    void answerJson(const std::string& url, const std::string& json, int status = 200);
    void fail(const std::string& url, long code, double delay = 0);
    void clear();

    // Every request started, in order.
    const std::vector<URLRequest>& requests() const { return requests_; }
    std::vector<URLRequest> requestsTo(const std::string& urlPart) const;
    void clearRequests() { requests_.clear(); }

    std::shared_ptr<URLTask> start(URLRequest request, URLCompletion completion) override;

private:
    std::map<std::string, std::deque<Answer>> table_;
    std::vector<URLRequest> requests_;
};

}  // namespace platform

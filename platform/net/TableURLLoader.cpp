/*
 * Plays back prepared answers through the main run loop. Starting a request records it, picks an
 * answer from the table and schedules its delivery to a task. The task lets one completion
 * through, whether the answer or a cancellation gets there first. Answers are copied when the
 * request starts, so later changes to the table do not affect requests under way.
 */
#include "platform/net/TableURLLoader.h"

#include "platform/core/RunLoop.h"

namespace platform {

namespace {

class TableTask : public URLTask {
public:
    explicit TableTask(URLCompletion completion) : completion_(std::move(completion)) {}
    void complete(const URLResponse& response) {
        if (finished_) return;
        finished_ = true;
        // Moved out first, so what the completion captured is released after the call, even if the
        // task is kept.
        auto completion = std::move(completion_);
        completion_ = nullptr;
        if (completion) completion(response);
    }
    void cancel() override {
        if (finished_) return;
        // As a real loader: the cancellation arrives through the completion,
        // on a later pass of the main loop.
        cancelled_ = true;
        // A strong reference keeps the task alive until the posted block runs; a second cancel()
        // before then posts again, and complete() ignores it.
        auto self = self_.lock();
        RunLoop::main().post([self] {
            URLResponse r;
            r.error = URLError{"NSURLErrorDomain", kURLErrorCancelled, "cancelled"};
            self->complete(r);
        });
    }
    bool isFinished() const override { return finished_; }
    // Set at once by cancel(), so an answer falling due before the posted cancellation is dropped.
    bool cancelled_ = false;
    // Weak, because a task owning itself would never be freed; start() must set it before cancel()
    // can be used.
    std::weak_ptr<TableTask> self_;

private:
    URLCompletion completion_;
    bool finished_ = false;
};

// Without a '?', find() gives npos and substr() returns the whole address.
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

}  // namespace

void TableURLLoader::answer(const std::string& url, Answer answer) { table_[url].push_back(std::move(answer)); }

void TableURLLoader::answerJson(const std::string& url, const std::string& json, int status) {
    Answer a;
    a.status = status;
    a.body = json;
    answer(url, std::move(a));
}

void TableURLLoader::fail(const std::string& url, long code, double delay) {
    Answer a;
    a.status = 0;
    a.error = URLError{"NSURLErrorDomain", code, "failed"};
    a.delay = delay;
    answer(url, std::move(a));
}

void TableURLLoader::clear() { table_.clear(); }

std::vector<URLRequest> TableURLLoader::requestsTo(const std::string& urlPart) const {
    std::vector<URLRequest> out;
    for (const auto& r : requests_) {
        if (r.url.find(urlPart) != std::string::npos) out.push_back(r);
    }
    return out;
}

std::shared_ptr<URLTask> TableURLLoader::start(URLRequest request, URLCompletion completion) {
    requests_.push_back(request);
    auto task = std::make_shared<TableTask>(std::move(completion));
    task->self_ = task;

    Answer answer;
    // The address without its query wins; an entry stored with its query is found only when the
    // shorter key is absent.
    auto it = table_.find(withoutQuery(request.url));
    if (it == table_.end()) it = table_.find(request.url);
    if (it == table_.end() || it->second.empty()) {
        answer.status = 404;
        answer.body = "no answer for " + request.url;
    } else {
        answer = it->second.front();
        // The last answer stays: with A and B queued, three requests get A, B, B.
        if (it->second.size() > 1) it->second.pop_front();
    }
    if (answer.never) return task;

    URLResponse response;
    response.status = answer.error ? 0 : answer.status;
    response.body = answer.body;
    response.headers = answer.headers;
    response.error = answer.error;
    RunLoop::main().postAfter(answer.delay, [task, response] {
        if (!task->cancelled_) task->complete(response);
    });
    return task;
}

}  // namespace platform

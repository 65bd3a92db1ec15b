/*
 * Passes requests on to a curl loader, or while off answers them from the main run loop with an
 * error. Either way one State per request links the parts: the finishing callback marks it done,
 * and the caller's Task and allFinished read it. The switch is read once, in start, so flipping it
 * leaves requests already started alone.
 */
#include "tests/support/PhoneNetwork.h"

#include "platform/core/RunLoop.h"
#include "platform/net/CurlURLLoader.h"

namespace kqtest {

struct PhoneNetwork::State {
    bool done = false;
    bool cancelled = false;
    std::shared_ptr<platform::URLTask> inner;
};

class PhoneNetwork::Task : public platform::URLTask {
public:
    explicit Task(std::shared_ptr<State> s) : s_(std::move(s)) {}
    void cancel() override {
        if (s_->inner) {
            s_->inner->cancel();
        } else {
            // Without an inner task only the flag is set; the answer posted by start then reports
            // a cancellation in place of the missing connection.
            s_->cancelled = true;
        }
    }
    bool isFinished() const override { return s_->done; }

private:
    std::shared_ptr<State> s_;
};

PhoneNetwork::PhoneNetwork() : inner_(std::make_shared<platform::CurlURLLoader>()) {}

std::shared_ptr<platform::URLTask> PhoneNetwork::start(platform::URLRequest request,
                                                       platform::URLCompletion completion) {
    started_.push_back(request);
    auto state = std::make_shared<State>();
    states_.push_back(state);
    // Weak, because the inner task may hold finish, and a strong pointer would then keep State
    // alive through itself. If State is gone after clear(), the completion still runs.
    std::weak_ptr<State> weak = state;
    auto finish = [weak, completion](const platform::URLResponse& r) {
        if (auto s = weak.lock()) s->done = true;
        completion(r);
    };
    if (!off) {
        state->inner = inner_->start(std::move(request), finish);
        return std::make_shared<Task>(state);
    }
    // Posted, so a caller on the main loop has its task, and the chance to cancel it, before the
    // completion runs.
    platform::RunLoop::main().post([state, finish] {
        if (state->done) return;
        platform::URLResponse r;
        r.error = state->cancelled ? platform::URLError{"NSURLErrorDomain", platform::kURLErrorCancelled, "cancelled"}
                                   : platform::URLError{"NSURLErrorDomain", platform::kURLErrorNotConnectedToInternet,
                                                        "The Internet connection appears to be offline."};
        finish(r);
    });
    return std::make_shared<Task>(state);
}

bool PhoneNetwork::allFinished() const {
    for (const auto& s : states_)
        if (!s->done) return false;
    return true;
}

std::vector<std::string> PhoneNetwork::paths(const std::string& base) const {
    std::vector<std::string> out;
    for (const auto& r : started_) out.push_back(r.url.rfind(base, 0) == 0 ? r.url.substr(base.size()) : r.url);
    return out;
}

void PhoneNetwork::clear() {
    started_.clear();
    states_.clear();
}

}  // namespace kqtest

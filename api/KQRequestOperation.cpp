/*
 * Prepares a request, sends it once through the shared loader and routes the answer to one of two
 * callbacks. operationWithRequest() sets the headers and stores the callbacks; start() copies them
 * into a completion, which first calls finish() and then success or failure. cancel() itself calls
 * neither: it stops the task, and failure is reached through that same completion.
 */
#include "api/KQRequestOperation.h"

#include "api/KQApiContext.h"
#include "platform/core/RunLoop.h"

std::shared_ptr<KQRequestOperation> KQRequestOperation::operationWithRequest(platform::URLRequest request,
                                                                             Success success, Failure failure) {
    // std::make_shared cannot reach the private constructor. The shared_ptr made here is also the
    // owner that weak_from_this() in start() refers to.
    std::shared_ptr<KQRequestOperation> op(new KQRequestOperation());
    applyFixedHeaders(request);
    op->request_ = std::move(request);
    op->success_ = std::move(success);
    op->failure_ = std::move(failure);
    return op;
}

void KQRequestOperation::applyFixedHeaders(platform::URLRequest& request) {
    if (!KQApiContext::isServiceAddress(request.url)) return;
    request.headers = {
        {"AppVersion", KQApiContext::appVersionHeader()},
        {"AccessToken", KQApiContext::accessTokenHeader()},
        {"AppID", KQApiContext::appIdHeader()},
    };
}

void KQRequestOperation::start() {
    // The flag is not reset, so a second call sends nothing, even after the answer.
    if (started_) return;
    started_ = true;
    auto loader = platform::URLLoader::shared();
    // The completion holds the callbacks itself, so the answer reaches the
    // caller also when the helper and this operation are gone.
    auto success = success_;
    auto failure = failure_;
    std::weak_ptr<KQRequestOperation> weak = weak_from_this();
    auto completion = [weak, success, failure](const platform::URLResponse& response) {
        // finish() empties only the members; the captured copies stay callable below.
        if (auto self = weak.lock()) self->finish();
        if (response.ok()) {
            if (success) success(response);
            return;
        }
        platform::URLError error;
        if (response.error) {
            error = *response.error;
        } else {
            // Status 404 without a loader error gives code -1011 and "Request failed: status 404".
            error.code = kBadServerResponse;
            error.message = "Request failed: status " + std::to_string(response.status);
        }
        if (failure) failure(response.status, error);
    };
    if (!loader) {
        platform::URLResponse none;
        none.error = platform::URLError{"NSURLErrorDomain", platform::kURLErrorNotConnectedToInternet, "no URL loader"};
        // Posted rather than called, so failure does not run inside start().
        platform::RunLoop::main().post([completion, none] { completion(none); });
        return;
    }
    task_ = loader->start(request_, completion);
}

void KQRequestOperation::finish() {
    finished_ = true;
    // The operation keeps no callbacks once it has answered: they may hold
    // their screen, which holds the helper that holds this operation.
    success_ = nullptr;
    failure_ = nullptr;
}

void KQRequestOperation::cancel() {
    cancelled_ = true;
    if (task_ && !finished_) task_->cancel();
}

bool KQRequestOperation::isFinished() const { return finished_ || (task_ && task_->isFinished()); }

/*
 * Turns one packet into a POST and the loader's single completion into the connection callbacks.
 * initWithPostData fixes body and address pattern, and main stamps the time and sends. The
 * completion then runs either the failure overload alone, or the answer, body and finish callbacks
 * in that order. They share reported_, which lets just the first outcome reach the delegate, and
 * connection_, the running task that cancel works on.
 */
#include "monitoring/DLMonitorPointOperation.h"

#include "monitoring/DLMonitorPointUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/URLLoader.h"

std::shared_ptr<DLMonitorPointOperation> DLMonitorPointOperation::initWithPostData(const std::string& postData) {
    auto op = std::make_shared<DLMonitorPointOperation>();
    // Trailing slashes go because kAddressFormat starts with its own; an empty setting leaves just
    // the path.
    std::string base = platform::Settings::shared().string("monitor.collectorBase");
    while (!base.empty() && base.back() == '/') base.pop_back();
    op->URL = base + kAddressFormat;
    op->postData = postData;
    // A line for a person who turned the debug level on: an operation is
    // made for every packet, a few times a minute.
    platform::logDebug(DLMonitorPointUtils::getPowerSearchPath());
    return op;
}

std::string DLMonitorPointOperation::requestAddress() const {
    // Works on a copy, so URL keeps its "%@" and each call stamps a fresh time.
    std::string address = URL;
    auto at = address.find("%@");
    if (at != std::string::npos) address.replace(at, 2, DLMonitorPointUtils::getTimeSince1970());
    return address;
}

void DLMonitorPointOperation::main() {
    platform::URLRequest request;
    request.url = requestAddress();
    request.method = "POST";
    request.timeout = 30;
    request.headers = {{"Content-Length", std::to_string(postData.size())}, {"Content-Type", "application/text"}};
    request.body = postData;
    // The completion holds this strong reference, so the operation lives until the answer even if
    // its creator lets go. It must already be owned by a shared_ptr.
    auto self = shared_from_this();
    connection_ = platform::URLLoader::shared()->start(std::move(request), [self](const platform::URLResponse& r) {
        // The connection has ended: what it brought is reported below.
        auto ended = std::move(self->connection_);
        if (r.error) {
            self->connection(ended.get(), *r.error);
            return;
        }
        self->connection(ended.get(), r);
        // The body came whole with the answer, before the cancel.
        self->connection(ended.get(), r.body);
        self->connectionDidFinishLoading(ended.get());
    });
}

void DLMonitorPointOperation::connection(platform::URLTask*, const platform::URLResponse& didReceiveResponse) {
    if (reported_) return;
    reported_ = true;
    platform::logDebug("statusCode:" + std::to_string(didReceiveResponse.status));
    if (auto listener = delegate.lock()) {
        if (didReceiveResponse.status == 200 || didReceiveResponse.status == 502) listener->postDataDidFinish();
        else listener->postDataFailWithError(nullptr);
    }
    cancel();
}

void DLMonitorPointOperation::connection(platform::URLTask*, const std::string& didReceiveData) {
    responseData += didReceiveData;
}

void DLMonitorPointOperation::connection(platform::URLTask*, const platform::URLError& didFailWithError) {
    if (reported_) return;
    reported_ = true;
    cancel();
    if (auto listener = delegate.lock()) listener->postDataFailWithError(&didFailWithError);
}

void DLMonitorPointOperation::connectionDidFinishLoading(platform::URLTask*) {}

void DLMonitorPointOperation::cancel() {
    // The local copy keeps the task alive until its cancel call has returned.
    if (auto c = connection_) c->cancel();
    connection_.reset();
}

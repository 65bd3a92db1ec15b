#include "monitoring/DLMonitorPointOperation.h"

#include "monitoring/DLMonitorPointUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/URLLoader.h"

std::shared_ptr<DLMonitorPointOperation> DLMonitorPointOperation::initWithPostData(const std::string& postData) {
    auto op = std::make_shared<DLMonitorPointOperation>();
    std::string base = platform::Settings::shared().string("monitor.collectorBase");
    while (!base.empty() && base.back() == '/') base.pop_back();
    op->URL = base + kAddressFormat;
    op->postData = postData;
    return op;
}

std::string DLMonitorPointOperation::requestAddress() const {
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
    auto self = shared_from_this();
    connection_ = platform::URLLoader::shared()->start(std::move(request), [self](const platform::URLResponse& r) {
        self->connection_.reset();
        self->responseData += r.body;
        if (self->reported_) return;
        self->reported_ = true;
        auto listener = self->delegate.lock();
        if (r.error) {
            if (listener) listener->postDataFailWithError(&*r.error);
            return;
        }
        platform::logDebug("statusCode:" + std::to_string(r.status));
        if (!listener) return;
        if (r.status == 200 || r.status == 502) listener->postDataDidFinish();
        else listener->postDataFailWithError(nullptr);
    });
}

void DLMonitorPointOperation::cancel() {
    if (auto c = connection_) c->cancel();
    connection_.reset();
}

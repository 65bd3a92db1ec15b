#pragma once
// One upload of a monitoring packet to the in-house collector: a POST of the
// packet's bytes to the collector address with the current millisecond time
// as "ts". Status 200 and 502 count as delivered, any other status and a
// failed connection as not delivered; the answer's body is never read. The
// operation reports once to its delegate (the store) and is not reused.

#include <memory>
#include <string>

namespace platform {
struct URLError;
struct URLResponse;
class URLTask;
}  // namespace platform

class DLMonitorPointOperationDelegate {
public:
    virtual ~DLMonitorPointOperationDelegate() = default;
    virtual void postDataDidFinish() = 0;
    // `error` is null when the collector answered with another status.
    virtual void postDataFailWithError(const platform::URLError* error) = 0;
};

class DLMonitorPointOperation : public std::enable_shared_from_this<DLMonitorPointOperation> {
public:
    // The collector address: the setting "monitor.collectorBase" followed by
    // this path and query.
    static constexpr const char* kAddressFormat = "/_rilo.app?et=app_log&ts=%@";

    // Also writes the documents folder's path to the console.
    static std::shared_ptr<DLMonitorPointOperation> initWithPostData(const std::string& postData);

    // Sends the request; the report comes on the main thread.
    void main();
    void cancel();

    // The connection's reports, which its completion hands over (`connection`
    // is null when it ended before the loader handed it back). The first
    // answer writes its status to the console, tells the delegate whether the
    // collector took the packet (200 and 502 did) and cancels the operation;
    // the body that came with it is kept in `responseData`; a failure cancels
    // the operation and hands the delegate the error. One report in all.
    void connection(platform::URLTask* connection, const platform::URLResponse& didReceiveResponse);
    void connection(platform::URLTask* connection, const std::string& didReceiveData);
    void connection(platform::URLTask* connection, const platform::URLError& didFailWithError);
    // The end of loading, after the answer and its body: nothing to do.
    void connectionDidFinishLoading(platform::URLTask* connection);

    // The address of a request sent now.
    std::string requestAddress() const;

    std::weak_ptr<DLMonitorPointOperationDelegate> delegate;
    std::string postData;
    std::string URL;
    // The answer's body as it arrived; nothing reads it.
    std::string responseData;

private:
    std::shared_ptr<platform::URLTask> connection_;
    bool reported_ = false;
};

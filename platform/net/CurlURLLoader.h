#pragma once
// The program's URL loader: libcurl's multi interface on the network thread.
// Sends exactly the caller's header fields (curl adds only Host and
// Content-Length), keeps connections alive between requests, verifies HTTPS
// certificates and refuses plain http to hosts that are not allowed it
// (kURLErrorSecureConnectionRequired, nothing sent). Completions come back on
// the main thread, exactly once; a started request runs to its end even when
// its starter, or the loader itself, is gone.

#include <memory>

#include "platform/net/URLLoader.h"

namespace platform {

namespace netdetail {
class CurlDriver;
}

class CurlURLLoader : public URLLoader {
public:
    CurlURLLoader();
    ~CurlURLLoader() override;

    std::shared_ptr<URLTask> start(URLRequest request, URLCompletion completion) override;

private:
    std::shared_ptr<netdetail::CurlDriver> driver_;
};

// The checks every transfer passes before it is sent: an http or https
// address, and plain http only where plainHttpAllowed(). Nothing when the
// address may be loaded.
std::optional<URLError> checkLoadable(const std::string& url);

}  // namespace platform

#include "platform/net/URLLoader.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/core/Settings.h"
#include "platform/net/CurlURLLoader.h"

namespace platform {

namespace {
std::mutex gSharedMutex;
std::shared_ptr<URLLoader> gShared;

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string hostOf(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    size_t start = scheme + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        return authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    return authority.substr(0, authority.find(':'));
}
}  // namespace

std::string URLResponse::header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        if (equalsIgnoringCase(k, name)) return v;
    }
    return "";
}

std::shared_ptr<URLLoader> URLLoader::shared() {
    std::lock_guard<std::mutex> lock(gSharedMutex);
    // The network loader unless another was set.
    if (!gShared) gShared = std::make_shared<CurlURLLoader>();
    return gShared;
}

void URLLoader::setShared(std::shared_ptr<URLLoader> loader) {
    std::lock_guard<std::mutex> lock(gSharedMutex);
    gShared = std::move(loader);
}

bool plainHttpAllowed(const std::string& url) {
    std::string host = hostOf(url);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0) return true;
    Json allowed = Settings::shared().get("net.plainHttpHosts");
    if (allowed.is_array()) {
        for (const auto& h : allowed) {
            if (h.is_string() && equalsIgnoringCase(h.get<std::string>(), host)) return true;
        }
    }
    return false;
}

}  // namespace platform

#include "platform/net/URLLoader.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

#include "platform/core/Settings.h"
#include "platform/net/CurlURLLoader.h"

namespace platform {

namespace {
std::mutex gSharedMutex;
std::shared_ptr<URLLoader> gShared;

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The host that curl connects to for `url` (its own reading of the address,
// so the check and the connection agree); "" when it is not an address.
std::string hostOf(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return "";
    std::string host;
    char* part = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
        host = part;
    }
    curl_free(part);
    curl_url_cleanup(parsed);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return host;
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

bool isLoopbackHost(const std::string& name) {
    std::string host = name;
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost") return true;
    // Only numeric addresses: a name such as "127.example.org" may resolve
    // to anywhere.
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, host.c_str(), &v6) == 1) return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    return false;
}

long long maxAnswerBytes() {
    // A value that is not a positive number counts as unset.
    double bytes = Settings::shared().number("net.maxAnswerBytes");
    if (!(bytes > 0)) bytes = jsonDouble(Settings::documentedDefault("net.maxAnswerBytes"), 0);
    return static_cast<long long>(std::min(bytes, 9.0e18));
}

bool plainHttpAllowed(const std::string& url) {
    std::string host = hostOf(url);
    if (isLoopbackHost(host)) return true;
    Json allowed = Settings::shared().get("net.plainHttpHosts");
    if (allowed.is_array()) {
        for (const auto& h : allowed) {
            if (h.is_string() && equalsIgnoringCase(h.get<std::string>(), host)) return true;
        }
    }
    return false;
}

}  // namespace platform

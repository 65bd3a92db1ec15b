#pragma once
// Page servers on the loopback addresses of this machine for the web
// engine's tests and benchmark: one page on a port of its own, and other
// sites (to the engine) on addresses of their own.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/service/LocalService.h"

namespace kqtest {

// A host on a loopback port of its own that takes connections and never
// answers (nothing accepts them): a picture that never comes, a page that
// never comes.
class SilentHost {
public:
    SilentHost() : listener_(kqservice::bindLoopback(1024, port_)) {}
    ~SilentHost() { ::close(listener_); }
    SilentHost(const SilentHost&) = delete;
    SilentHost& operator=(const SilentHost&) = delete;
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int port_ = 0;
    int listener_ = -1;
};
// A server on a loopback port of its own that answers its one request as
// `answer` does (with the client's socket; `stop` is set when the test ends).
class OnePageServer {
public:
    using Answer = std::function<void(int client, const std::atomic<bool>& stop)>;
    explicit OnePageServer(Answer answer) : answer_(std::move(answer)) {
        listener_ = kqservice::bindLoopback(4, port_);
        thread_ = std::thread([this] { serve(); });
    }
    ~OnePageServer() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    static bool send(int client, const std::string& text) {
        return ::send(client, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    static std::string chunk(const std::string& text) {
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", text.size());
        return size + text + "\r\n";
    }

private:
    void serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        char request[4096];
        (void)!::recv(client, request, sizeof request, 0);
        answer_(client, stop_);
        ::close(client);
    }
    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Servers on loopback addresses of their own (127.0.0.2, 127.0.0.3, ...),
// other sites to the engine, all on one port: each answers every request
// with a small page naming its address (after `delay` seconds), which in a
// frame tells its page it loaded; "/chain/N" (N > 0) redirects to the next
// site's "/chain/N-1"; a path given a page of its own (`setPage`) gets that
// page at once, whatever its query. With `page`, each answers with the
// page's body for the request's path (its address whole, however long)
// instead.
class OtherSites {
public:
    using Page = std::function<std::string(const std::string& path)>;
    explicit OtherSites(int count, double delay = 0, Page page = {}) : delay_(delay), page_(std::move(page)) {
        for (int attempt = 0; attempt < 20 && listeners_.empty(); ++attempt) {
            for (int i = 0; i < count; ++i) {
                const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const int one = 1;
                ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
                sockaddr_in a{};
                a.sin_family = AF_INET;
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + static_cast<uint32_t>(i));
                a.sin_port = htons(static_cast<uint16_t>(port_));
                if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 64) != 0) {
                    ::close(s);
                    for (int l : listeners_) ::close(l);
                    listeners_.clear();
                    port_ = 0;
                    break;
                }
                if (i == 0) {
                    socklen_t length = sizeof a;
                    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
                    port_ = ntohs(a.sin_port);
                }
                listeners_.push_back(s);
            }
        }
        for (int s : listeners_) threads_.emplace_back([this, s] { serve(s); });
    }
    ~OtherSites() {
        *stop_ = true;
        for (int s : listeners_) ::shutdown(s, SHUT_RDWR);
        for (auto& t : threads_) t.join();
        for (int s : listeners_) ::close(s);
    }
    size_t count() const { return listeners_.size(); }
    // The address of the `i`th site (127.0.0.(2 + i)).
    std::string url(size_t i, const std::string& path = "/") const {
        return "http://127.0.0." + std::to_string(2 + i) + ":" + std::to_string(port_) + path;
    }
    // The first kRecordedRequests requests the sites answered (the first
    // kRecordedBytes of their paths), in order: a flood is not kept.
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(*requestsMutex_);
        return *requests_;
    }
    static constexpr size_t kRecordedBytes = 256, kRecordedRequests = 10000;
    // Every site answers `path` (its query aside) with `html`.
    void setPage(const std::string& path, const std::string& html) {
        std::lock_guard<std::mutex> lock(*requestsMutex_);
        (*pages_)[path] = html;
    }

private:
    void serve(int listener) {
        while (!*stop_) {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) return;
            std::thread([stop = stop_, delay = delay_, client, port = port_, requests = requests_,
                         mutex = requestsMutex_, pages = pages_, maker = page_] {
                // The whole head (a long address too).
                std::string line;
                char request[8192];
                ssize_t got = 0;
                while (line.find("\r\n\r\n") == std::string::npos && line.size() < (1u << 20) &&
                       (got = ::recv(client, request, sizeof request, 0)) > 0)
                    line.append(request, static_cast<size_t>(got));
                const size_t from = line.find(' ') + 1, to = line.find(" HTTP/");
                // Only the first kRecordedBytes of a long address are kept
                // while the answer waits (the whole one only for `page`).
                const std::string path = to == std::string::npos
                                             ? ""
                                             : line.substr(from, std::min(to - from, kRecordedBytes));
                const std::string whole = maker && to != std::string::npos ? line.substr(from, to - from) : "";
                std::string().swap(line);
                std::string page;
                {
                    std::lock_guard<std::mutex> lock(*mutex);
                    if (requests->size() < kRecordedRequests) requests->push_back(path);
                    if (auto it = pages->find(path.substr(0, path.find('?'))); it != pages->end()) page = it->second;
                }
                for (double waited = 0; page.empty() && waited < delay && !*stop; waited += 0.05)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                const std::string body = maker ? maker(whole)
                                         : !page.empty()
                                             ? page
                                             : "<html><head><title>别处</title></head><body><p>别处的页面 " + path +
                                                   "</p><script>if (parent !== window) parent.postMessage('frame ' + "
                                                   "location.pathname, '*');</script></body></html>";
                std::string answer =
                    "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                    "Connection: close\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body;
                int hops = 0;
                if (std::sscanf(path.c_str(), "/chain/%d", &hops) == 1 && hops > 0) {
                    // This site's address, and the next one's.
                    sockaddr_in here{};
                    socklen_t length = sizeof here;
                    ::getsockname(client, reinterpret_cast<sockaddr*>(&here), &length);
                    const uint32_t next = ntohl(here.sin_addr.s_addr) + 1;
                    const std::string to = "http://127.0.0." + std::to_string(next & 0xff) + ":" +
                                           std::to_string(port) + "/chain/" + std::to_string(hops - 1);
                    answer = "HTTP/1.1 302 Found\r\nLocation: " + to +
                             "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
                }
                (void)!::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
                ::close(client);
            }).detach();
        }
    }
    std::vector<int> listeners_;
    std::vector<std::thread> threads_;
    int port_ = 0;
    double delay_ = 0;
    Page page_;
    // Shared with the answers still being written.
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::vector<std::string>> requests_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::mutex> requestsMutex_ = std::make_shared<std::mutex>();
    std::shared_ptr<std::map<std::string, std::string>> pages_ = std::make_shared<std::map<std::string, std::string>>();
};

}  // namespace kqtest

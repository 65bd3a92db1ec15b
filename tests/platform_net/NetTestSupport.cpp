/*
 * Provides what the network tests share: one service for the process, a megabyte of repeatable
 * bytes, a port that refuses connections and a listener that records one raw request. The service
 * starts at its first use, after its temporary folders have been filled. The listener works on a
 * thread of its own, and its bytes are handed out only after that thread has been joined.
 */
#include "tests/platform_net/NetTestSupport.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/Files.h"
#include "tests/support/TestSupport.h"

namespace nettest {

namespace {
void put(const std::string& dir, const std::string& rel, const std::string& text) {
    std::string path = platform::joinPath(dir, rel);
    platform::makeDirectories(path.substr(0, path.rfind('/')));
    platform::writeFileAtomic(path, text, 0644);
}
}  // namespace

const std::string& blob() {
    static std::string bytes = [] {
        std::string b(1 << 20, '\0');
        // A fixed start value gives the same bytes on every run. It must not be zero, because
        // shifts and XORs of zero stay zero and the whole block would be too.
        uint32_t x = 2463534242u;
        for (auto& c : b) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x);
        }
        return b;
    }();
    return bytes;
}

kqservice::LocalService& service() {
    // The static is set once, by the first caller; later calls return the same running service.
    static kqservice::LocalService* svc = [] {
        std::string data = kqtest::makeTempDir("service-data");
        std::string media = kqtest::makeTempDir("service-media");
        put(data, "Test/echo.json",
            R"({"code":"0","message":"","data":{"host":"{{HOST}}","video":"{{HOST}}/static/a.mp4"}})");
        put(data, "Test/list.json", R"({"code":"0","message":"","data":{"page":"none"}})");
        put(data, "Test/list.page1.json", R"({"code":"0","message":"","data":{"page":1}})");
        put(data, "Test/list.page2.json", R"({"code":"0","message":"","data":{"page":2}})");
        put(data, "Test/list.empty.json", R"({"code":"0","message":"","data":[]})");
        put(data, "Test/nolast.page1.json", R"({"code":"0","message":"","data":{"page":1}})");
        put(data, "Test/nolast.json", R"({"code":"0","message":"","data":{"page":"plain"}})");
        put(data, "Auth/loginUser.json", R"({"code":"0","message":"","data":{"token":"SAMPLETOKEN","userId":"77"}})");
        put(data, "Auth/validateToken.json", R"({"code":"0","message":"","data":{"userId":"77"}})");
        put(data, "static/hello.txt", "hello from static");
        put(media, "blob.bin", blob());
        return &kqservice::startForProcess({.dataDir = data, .mediaDir = media, .makeMedia = false});
    }();
    return *svc;
}

int closedPort() {
    int port = 0;
    ::close(kqservice::bindLoopback(0, port));  // bound, never listening, now closed: connections are refused
    return port;
}

RawCapture::RawCapture() {
    // The port is known before the thread starts, so port() is right as soon as the constructor
    // returns.
    listenFd_ = kqservice::bindLoopback(4, port_);
    thread_ = std::thread([this] {
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) return;
        // A client that goes quiet ends the loop after 5 seconds, and what came so far is kept.
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        std::string got;
        char buf[4096];
        for (;;) {
            auto end = got.find("\r\n\r\n");
            if (end != std::string::npos) {
                // The request is complete at the blank line, its 4 bytes and the announced body:
                // with the blank line at 100 and a length of 20, that takes 124 bytes. Without the
                // header the body counts as empty.
                size_t length = 0;
                auto at = got.find("Content-Length: ");
                if (at != std::string::npos && at < end) length = std::strtoul(got.c_str() + at + 16, nullptr, 10);
                if (got.size() >= end + 4 + length) break;
            }
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        bytes_ = got;
        const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(fd, answer, sizeof answer - 1, MSG_NOSIGNAL);
        ::close(fd);
    });
}

// If no client ever came, the thread still waits in accept; shutting the socket down first ends
// that wait, so the join can return.
RawCapture::~RawCapture() {
    ::shutdown(listenFd_, SHUT_RDWR);
    ::close(listenFd_);
    if (thread_.joinable()) thread_.join();
}

std::string RawCapture::request() {
    // The thread writes the bytes and then ends, so joining comes before reading. A second call
    // finds nothing to join and returns the same bytes.
    if (thread_.joinable()) thread_.join();
    return bytes_;
}

}  // namespace nettest

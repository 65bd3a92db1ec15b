/*
 * Serves one byte string over loopback HTTP and, depending on the mode, answers range requests
 * correctly, slowly, not at all or with the wrong bytes, to show how a media client copes. One
 * thread accepts connections and gives each its own thread, which reads a single request, notes
 * the offset asked for, answers and closes. mutex_ guards the offsets and the list of threads,
 * which these threads and the test share. The loops watch stop_, which the destructor sets before
 * it joins them.
 */
#include "tests/support/HostileMediaServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace kqtest {

HostileMediaServer::HostileMediaServer(std::string body, Mode mode) : body_(std::move(body)), mode_(mode) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The port in the address is zero, so the system picks a free one and getsockname reads it
    // back. If any call fails, the constructor returns without starting the accepting thread.
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listenFd_, 64) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return;
    port_ = ntohs(a.sin_port);
    accepting_ = std::thread([this] {
        for (;;) {
            pollfd p{listenFd_, POLLIN, 0};
            // The 50 ms limit lets the thread notice stop_ even when nobody connects.
            if (::poll(&p, 1, 50) < 0 || stop_) return;
            if (!(p.revents & POLLIN)) continue;
            int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard<std::mutex> l(mutex_);
            connections_.emplace_back([this, fd] {
                serve(fd);
                ::close(fd);
            });
        }
    });
}

HostileMediaServer::~HostileMediaServer() {
    // The order matters: once the accepting thread is joined, no connection can be added. The list
    // is then swapped out so that the joins happen without the mutex, which serve needs to note
    // its offset; joining while holding it could deadlock. The listening socket is closed last
    // because the accepting thread polls it.
    stop_ = true;
    if (accepting_.joinable()) accepting_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> l(mutex_);
        connections.swap(connections_);
    }
    for (auto& t : connections) t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

std::string HostileMediaServer::url(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + name;
}

std::vector<long long> HostileMediaServer::asked() const {
    std::lock_guard<std::mutex> l(mutex_);
    return asked_;
}

bool HostileMediaServer::sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        if (stop_) return false;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        // A send may take only part: 4 of 10 bytes leaves 6 for the next round. MSG_NOSIGNAL turns
        // a connection closed by the client into an error return, where SIGPIPE would end the test
        // process.
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

void HostileMediaServer::serve(int fd) {
    // The request's head.
    std::string request;
    char buf[4096];
    // The head may arrive in several pieces, so reading goes on until its blank line, or until
    // 65536 bytes have come in without one.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (stop_) return;
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, size_t(n));
    }
    long long from = 0;
    bool ranged = false;
    // Each line break is followed by a header line. Its 2 characters and the 13 of "Range: bytes="
    // make the 15 skipped before the number. "Range: bytes=500-999" gives 500, as atoll stops at
    // the dash; the end of the range is ignored.
    for (size_t at = request.find("\r\n"); at != std::string::npos; at = request.find("\r\n", at + 2)) {
        if (::strncasecmp(request.c_str() + at + 2, "Range: bytes=", 13) == 0) {
            from = std::atoll(request.c_str() + at + 15);
            ranged = true;
        }
    }
    bool first;
    {
        std::lock_guard<std::mutex> l(mutex_);
        // Test and append share one lock, so exactly one connection is the first even when several
        // arrive together. A request without a range is noted as 0.
        first = asked_.empty();
        asked_.push_back(from);
    }
    const long long total = static_cast<long long>(body_.size());
    auto head = [&](int status, long long length, const std::string& range) {
        std::string h = "HTTP/1.1 " + std::to_string(status) + (status == 206 ? " Partial Content" : " OK") +
                        "\r\nContent-Type: application/octet-stream\r\nAccept-Ranges: bytes\r\nConnection: close\r\n";
        if (length >= 0) h += "Content-Length: " + std::to_string(length) + "\r\n";
        if (!range.empty()) h += "Content-Range: bytes " + range + "\r\n";
        h += "\r\n";
        return sendAll(fd, h.data(), h.size());
    };
    auto body = [&](long long start, long long length) {
        // start is clamped first so that total - start cannot be negative. With 5000 bytes, a
        // start of 6000 becomes 5000 and the length 0. sent_ grows only once the whole block has
        // gone out.
        start = std::clamp(start, 0ll, total);
        length = std::clamp(length, 0ll, total - start);
        if (sendAll(fd, body_.data() + start, size_t(length))) sent_ += length;
    };
    Mode mode = mode_;
    // The first request gets a correct answer, so the client starts well and meets the wrong bytes
    // only in later requests.
    if ((mode == Mode::ShiftedOnSeeks || mode == Mode::FromZeroOnSeeks) && first) mode = Mode::Honest;
    switch (mode) {
        case Mode::Honest:
        case Mode::Trickle:
        case Mode::Silent: {
            if (from >= total) {
                head(416, 0, "*/" + std::to_string(total));
                return;
            }
            const long long length = total - from;
            if (ranged ? !head(206, length,
                               std::to_string(from) + "-" + std::to_string(total - 1) + "/" + std::to_string(total))
                       : !head(200, length, ""))
                return;
            if (mode == Mode::Honest) return body(from, length);
            if (mode == Mode::Silent) {
                while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return;
            }
            for (long long at = from; at < total && !stop_; ++at) {
                if (!sendAll(fd, body_.data() + at, 1)) return;
                ++sent_;
                // 25 naps of 20 ms put about half a second between bytes, in slices short enough
                // to notice stop_.
                for (int i = 0; i < 25 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return;
        }
        case Mode::Shifted:
        case Mode::ShiftedOnSeeks: {
            // The head truthfully names the wrong place: asked for 500 of 5000, it says 1500-4999
            // and sends those 3500 bytes. The minimum keeps the last byte: 4500 gives 4999.
            const long long start = std::min(from + 1000, total - 1);
            if (!head(206, total - start,
                      std::to_string(start) + "-" + std::to_string(total - 1) + "/" + std::to_string(total)))
                return;
            return body(start, total - start);
        }
        case Mode::ShiftedQuietly: {
            if (!head(206, total - from,
                      std::to_string(from) + "-" + std::to_string(total - 1) + "/" + std::to_string(total)))
                return;
            // Here the head claims the place asked for. For 500 of 5000 it promises 4500 bytes,
            // but the body starts at 1500 and ends after 3500, so the connection closes 1000 bytes
            // short.
            return body(from + 1000, total - from - 1000);
        }
        case Mode::FromZero:
        case Mode::FromZeroOnSeeks: {
            // The head must name a place other than 0, because the body starts at 0; a request
            // from the beginning is therefore labelled 1000.
            const long long named = from > 0 ? from : 1000;
            if (!head(206, total,
                      std::to_string(named) + "-" + std::to_string(total - 1) + "/" + std::to_string(total)))
                return;
            return body(0, total);
        }
        case Mode::EndlessPlaylist: {
            std::string h =
                "HTTP/1.1 200 OK\r\nContent-Type: application/vnd.apple.mpegurl\r\nConnection: close\r\n\r\n";
            if (!sendAll(fd, h.data(), h.size())) return;
            std::string text = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
            long long sent = 0;
            // Blocks of at least 65536 characters go out until kMostPlaylistBytes is reached,
            // which the last block may overshoot. Clearing text leaves the playlist's head in the
            // first block only, while entry keeps counting. No end tag is written, and the head
            // gives no length.
            for (long long entry = 0; sent < kMostPlaylistBytes && !stop_;) {
                while (text.size() < 65536) text += "#EXTINF:2.000,\nsegment-" + std::to_string(entry++) + ".ts\n";
                if (!sendAll(fd, text.data(), text.size())) return;
                sent += static_cast<long long>(text.size());
                sent_ += static_cast<long long>(text.size());
                text.clear();
            }
            return;
        }
    }
}

}  // namespace kqtest

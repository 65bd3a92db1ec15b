#pragma once
// A loopback HTTP server that serves one file at any path the way a broken
// or hostile video server does: ranges answered with other bytes than those
// asked for, bytes that trickle, a playlist that never ends. It counts what
// it sent, so a test can hold the player to what it takes in.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kqtest {

class HostileMediaServer {
public:
    enum class Mode {
        Honest,           // ranges answered as asked (206 with the range named)
        Shifted,          // every range answered 1,000 bytes on, and named so
        ShiftedOnSeeks,   // the first answer honest, every later range shifted
        FromZero,         // every answer holds the file from byte 0 while naming
                          // another range (the one asked, 1,000 on for byte 0)
        FromZeroOnSeeks,  // the first answer honest, later ones from byte 0
        ShiftedQuietly,   // the range asked named, the bytes from 1,000 on, so
                          // the answer ends 1,000 bytes short of its length
        Trickle,          // honest head, then the body at 2 bytes a second
        Silent,           // honest head, then nothing
        EndlessPlaylist,  // an HLS playlist whose entries never end
    };

    HostileMediaServer(std::string body, Mode mode);
    ~HostileMediaServer();
    HostileMediaServer(const HostileMediaServer&) = delete;
    HostileMediaServer& operator=(const HostileMediaServer&) = delete;

    // "http://127.0.0.1:PORT/name"
    std::string url(const std::string& name = "video.mp4") const;
    // Body bytes sent so far, over every request.
    long long bytesSent() const { return sent_.load(); }
    // The first byte each request asked for (0 without a Range), in order.
    std::vector<long long> asked() const;

    // The most bytes of an endless playlist sent on one request.
    static constexpr long long kMostPlaylistBytes = 64ll << 20;

private:
    void serve(int fd);
    bool sendAll(int fd, const char* data, size_t size);

    std::string body_;
    Mode mode_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<long long> sent_{0};
    mutable std::mutex mutex_;
    std::vector<long long> asked_;
    std::thread accepting_;
    std::vector<std::thread> connections_;
};

}  // namespace kqtest

#pragma once
// A reader of one http or https address for a thread that pulls its bytes as
// it needs them (the media engine's input thread): reads block that thread,
// a seek asks the server for the rest from that byte (a Range request), and
// at most Limits::maxBuffered bytes wait in memory. It goes through the same
// rule as every other request: plain http only where plainHttpAllowed(),
// every redirect checked before it is followed and every request before it
// is sent, so nothing reaches a host the rule refuses.
//
// It takes only the bytes it asked for: a partial answer (206) must name the
// range asked (its first byte, a last byte within the whole length, a
// Content-Length that matches, the same whole length as before) and carry no
// more than it names; anything else fails the open or the read
// (Failure::WrongRange). A stream that, over the stall window of time spent
// waiting for it, brings fewer bytes than its floor fails (Failure::Stalled
// or Failure::TooSlow): silence and a trickle alike.
//
// Every call comes from one thread; `interrupted` is asked while a call
// waits for the network, and a true answer ends the call as a failure.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class HttpReader {
public:
    using Interrupted = std::function<bool()>;

    struct Limits {
        // The most bytes waiting in memory: this reader's, and with `shared`
        // those of every reader sharing the counter together (a reader with
        // none waiting always takes the next piece, so none waits on bytes
        // another holds).
        size_t maxBuffered = 4u << 20;
        std::shared_ptr<std::atomic<int64_t>> shared;
        // The stall window, in seconds spent waiting for the network (not
        // while the reader's owner reads nothing): fewer than
        // minimumBytesPerSecond() x stallSeconds bytes arriving over it fail
        // the reader. Without the function the floor is 1 byte a second.
        double stallSeconds = 15;
        std::function<double()> minimumBytesPerSecond;
    };

    enum class Failure {
        None,
        Refused,      // the address or a redirect, by the plain-http rule
        Status,       // an error status
        Transfer,     // the connection failed or was cut
        Stalled,      // nothing over the stall window
        TooSlow,      // below the floor over the stall window
        WrongRange,   // bytes other than those asked for
        Interrupted,  // `interrupted` said so
    };

    HttpReader(std::string url, Interrupted interrupted);
    HttpReader(std::string url, Interrupted interrupted, Limits limits);
    ~HttpReader();
    HttpReader(const HttpReader&) = delete;
    HttpReader& operator=(const HttpReader&) = delete;

    // Asks for the address and waits for its answer's head: false (with
    // error()) when the address or a redirect is refused, the server answers
    // with an error status, or the transfer fails.
    bool open();
    // Up to `size` bytes from the position: their number, 0 at the end, -1 on
    // a failure (error() says which).
    long read(uint8_t* into, size_t size);
    // Moves the position; the next read takes the bytes from there.
    bool seek(int64_t position);
    int64_t position() const { return position_; }
    // The whole length, -1 when the server does not say.
    int64_t size() const { return size_; }
    // Whether the server answers Range requests (and says the length).
    bool seekable() const { return seekable_; }
    const std::string& error() const { return error_; }
    Failure failure() const { return failure_; }

private:
    struct Transfer;
    bool start();
    bool pump();  // one round of the transfer; false when interrupted or too slow
    bool fail(Failure failure, std::string error);
    // After time spent waiting: false (failed) when the stall window brought
    // too few bytes.
    bool fastEnough(double waited);
    void stop();

    std::string url_;
    Interrupted interrupted_;
    Limits limits_;
    std::unique_ptr<Transfer> transfer_;
    int64_t position_ = 0;
    int64_t size_ = -1;
    bool seekable_ = false;
    std::string error_;
    Failure failure_ = Failure::None;
    // The stall window: seconds spent waiting, bytes received, and samples
    // of both (oldest first) reaching back one window.
    double waited_ = 0;
    int64_t received_ = 0;
    std::deque<std::pair<double, int64_t>> samples_;
};

}  // namespace platform

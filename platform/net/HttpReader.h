#pragma once
// A reader of one http or https address for a thread that pulls its bytes as
// it needs them (the media engine's input thread): reads block that thread,
// a seek asks the server for the rest from that byte (a Range request), and
// at most kMaxBuffered bytes wait in memory. It goes through the same rule as
// every other request: plain http only where plainHttpAllowed(), every
// redirect checked before it is followed and every request before it is
// sent, so nothing reaches a host the rule refuses.
//
// Every call comes from one thread; `interrupted` is asked while a call
// waits for the network, and a true answer ends the call as a failure.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class HttpReader {
public:
    using Interrupted = std::function<bool()>;
    static constexpr size_t kMaxBuffered = 4u << 20;

    HttpReader(std::string url, Interrupted interrupted);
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

private:
    struct Transfer;
    bool start();
    bool pump();  // one round of the transfer; false when interrupted
    void stop();

    std::string url_;
    Interrupted interrupted_;
    std::unique_ptr<Transfer> transfer_;
    int64_t position_ = 0;
    int64_t size_ = -1;
    bool seekable_ = false;
    std::string error_;
};

}  // namespace platform

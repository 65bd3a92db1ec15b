#include "platform/net/HttpReader.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/net/CurlDriver.h"
#include "platform/net/CurlURLLoader.h"

namespace platform {

namespace {
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

// One GET from a byte onwards, driven by its own multi handle on the
// reader's thread.
struct HttpReader::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    int64_t from = 0;       // the first byte asked for
    int64_t skip = 0;       // bytes still to drop (a server that ignored the Range)
    int status = 0;         // of the answer whose head arrives
    bool headDone = false;  // the final answer's head arrived
    bool done = false;
    bool paused = false;
    bool bodyStarted = false;
    CURLcode result = CURLE_OK;
    int64_t length = -1;  // Content-Length of the final answer
    int64_t total = -1;   // the whole file's length from Content-Range
    bool ranges = false;
    std::optional<URLError> refused;
    std::string buffer;
    size_t consumed = 0;
    char errorText[CURL_ERROR_SIZE] = {};

    size_t pending() const { return buffer.size() - consumed; }

    ~Transfer() {
        if (easy) {
            if (multi) curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        if (multi) curl_multi_cleanup(multi);
    }

    // Before each request goes out, the first and every redirect's.
    static int beforeRequest(void* user, char*, char*, int, int) {
        auto* self = static_cast<Transfer*>(user);
        if (auto refused = netdetail::refusedRequest(self->easy)) {
            self->refused = std::move(refused);
            return CURL_PREREQFUNC_ABORT;
        }
        return CURL_PREREQFUNC_OK;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        size_t n = size * count;
        std::string_view line(data, n);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        if (line.rfind("HTTP/", 0) == 0) {
            self->status = netdetail::statusOfLine(line);
            self->length = -1;
            self->total = -1;
            self->ranges = false;
        } else if (line.empty()) {
            // The end of a head: a redirect is followed, an interim answer
            // is passed over, anything else is the answer.
            if (self->status >= 200 && !(self->status >= 300 && self->status < 400)) self->headDone = true;
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view name = line.substr(0, colon);
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            if (self->status >= 300 && self->status < 400 && sameName(name, "Location")) {
                // Checked before curl follows it, as the first address was.
                if (auto refused = netdetail::refusedRedirect(self->easy, value)) {
                    self->refused = std::move(refused);
                    return 0;
                }
            } else if (sameName(name, "Content-Length")) {
                self->length = std::atoll(std::string(value).c_str());
            } else if (sameName(name, "Content-Range")) {
                // "bytes FIRST-LAST/TOTAL"
                auto slash = value.find('/');
                if (slash != std::string_view::npos && value.substr(slash + 1) != "*") {
                    self->total = std::atoll(std::string(value.substr(slash + 1)).c_str());
                    self->ranges = true;
                }
            } else if (sameName(name, "Accept-Ranges") && value.find("bytes") != std::string_view::npos) {
                self->ranges = true;
            }
        }
        return n;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        size_t n = size * count;
        if (self->status >= 400) return n;  // an error page: not the file
        if (!self->bodyStarted) {
            self->bodyStarted = true;
            // The whole file came back for a Range: its start is dropped.
            if (self->status == 200 && self->from > 0) self->skip = self->from;
        }
        if (self->skip == 0 && self->pending() >= kMaxBuffered) {
            self->paused = true;
            return CURL_WRITEFUNC_PAUSE;  // the same bytes come again once unpaused
        }
        size_t drop = static_cast<size_t>(std::min<int64_t>(self->skip, static_cast<int64_t>(n)));
        self->skip -= static_cast<int64_t>(drop);
        if (drop == n) return n;
        if (self->consumed > 0 && self->consumed >= self->buffer.size() / 2) {
            self->buffer.erase(0, self->consumed);
            self->consumed = 0;
        }
        self->buffer.append(data + drop, n - drop);
        return n;
    }
};

HttpReader::HttpReader(std::string url, Interrupted interrupted)
    : url_(std::move(url)), interrupted_(std::move(interrupted)) {}

HttpReader::~HttpReader() = default;

bool HttpReader::start() {
    transfer_.reset();
    if (auto refused = checkLoadable(url_)) {
        error_ = refused->message;
        return false;
    }
    auto t = std::make_unique<Transfer>();
    t->from = position_;
    t->multi = curl_multi_init();
    t->easy = curl_easy_init();
    if (!t->multi || !t->easy) {
        error_ = "could not create a transfer";
        return false;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may lead to https anywhere; to plain http only from an
    // address that was allowed plain http already, and only to a host the
    // rule allows (checked as each Location arrives and before each request).
    bool plain = ::strncasecmp(url_.c_str(), "http://", 7) == 0;
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, plain ? "http,https" : "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 15L);
    // A stream that stalls for 15 s has failed, as the engine's reads did.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, 15L);
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // Every request asks for a range, the first from byte 0, as a player's
    // reader does: a server that serves ranges answers 206 with the file's
    // whole length, so the stream can seek.
    curl_easy_setopt(e, CURLOPT_RANGE, (std::to_string(position_) + "-").c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Transfer::beforeRequest);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, t.get());
    if (curl_multi_add_handle(t->multi, e) != CURLM_OK) {
        error_ = "could not start a transfer";
        return false;
    }
    transfer_ = std::move(t);
    // Until the answer's head (or the end).
    while (!transfer_->headDone && !transfer_->done) {
        if (!pump()) return false;
    }
    Transfer& done = *transfer_;
    if (done.refused) {
        error_ = done.refused->message;
        return false;
    }
    if (done.status >= 400 || (done.done && !done.headDone) ||
        (done.done && done.result != CURLE_OK && done.pending() == 0)) {
        error_ = done.status >= 400 ? "the server answered with status " + std::to_string(done.status)
                                    : std::string(done.errorText[0] ? done.errorText : curl_easy_strerror(done.result));
        return false;
    }
    if (done.status == 206 && done.total >= 0) size_ = done.total;
    else if (done.status == 200 && done.length >= 0) size_ = done.length;
    seekable_ = done.ranges && size_ > 0;
    return true;
}

bool HttpReader::pump() {
    Transfer& t = *transfer_;
    if (interrupted_ && interrupted_()) {
        error_ = "interrupted";
        return false;
    }
    if (t.paused && t.pending() < kMaxBuffered / 2) {
        t.paused = false;
        curl_easy_pause(t.easy, CURLPAUSE_CONT);
    }
    int running = 0;
    curl_multi_perform(t.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(t.multi, &left)) {
        if (msg->msg == CURLMSG_DONE) {
            t.done = true;
            t.result = msg->data.result;
        }
    }
    if (!t.done && t.pending() == 0) curl_multi_poll(t.multi, nullptr, 0, 50, nullptr);
    return true;
}

void HttpReader::stop() { transfer_.reset(); }

bool HttpReader::open() {
    position_ = 0;
    return start();
}

long HttpReader::read(uint8_t* into, size_t size) {
    if (size == 0) return 0;
    if (size_ >= 0 && position_ >= size_) return 0;
    if (!transfer_ && !start()) return -1;
    for (;;) {
        Transfer& t = *transfer_;
        if (t.pending() > 0) {
            size_t n = std::min(size, t.pending());
            std::memcpy(into, t.buffer.data() + t.consumed, n);
            t.consumed += n;
            if (t.consumed == t.buffer.size()) {
                t.buffer.clear();
                t.consumed = 0;
            }
            position_ += static_cast<int64_t>(n);
            return static_cast<long>(n);
        }
        if (t.done) {
            if (t.refused) {
                error_ = t.refused->message;
                return -1;
            }
            if (t.result != CURLE_OK) {
                error_ = t.errorText[0] ? t.errorText : curl_easy_strerror(t.result);
                return -1;
            }
            return 0;
        }
        if (!pump()) return -1;
    }
}

bool HttpReader::seek(int64_t position) {
    if (position < 0) return false;
    if (position == position_) return true;
    if (transfer_ && position > position_ && position - position_ <= static_cast<int64_t>(transfer_->pending())) {
        transfer_->consumed += static_cast<size_t>(position - position_);
        position_ = position;
        return true;
    }
    stop();
    position_ = position;
    return true;
}

}  // namespace platform

#include "platform/net/HttpReader.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <charconv>
#include <chrono>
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

// A transfer that timed out (no connection, or nothing over the stall
// window by the library's own count) stalled.
HttpReader::Failure transferFailure(CURLcode code) {
    return code == CURLE_OPERATION_TIMEDOUT ? HttpReader::Failure::Stalled : HttpReader::Failure::Transfer;
}

// A whole decimal number of at most 18 digits; -1 otherwise.
int64_t decimal(std::string_view text) {
    int64_t value = -1;
    if (text.empty() || text.size() > 18) return -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : -1;
}
}  // namespace

// One GET from a byte onwards, driven by its own multi handle on the
// reader's thread.
struct HttpReader::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    int64_t from = 0;         // the first byte asked for
    int64_t knownTotal = -1;  // the whole length an earlier answer gave
    const Limits* limits = nullptr;
    int64_t* received = nullptr;  // the reader's count of bytes received
    int64_t skip = 0;             // bytes still to drop (a server that ignored the Range)
    int status = 0;               // of the answer whose head arrives
    bool headDone = false;        // the final answer's head arrived
    bool done = false;
    bool paused = false;
    bool bodyStarted = false;
    CURLcode result = CURLE_OK;
    int64_t length = -1;  // Content-Length of the final answer
    int64_t total = -1;   // the whole file's length from Content-Range
    int64_t first = -1;   // the range Content-Range names, FIRST-LAST
    int64_t last = -1;
    bool rangeNamed = false;  // a Content-Range that reads
    int64_t partBytes = 0;    // body bytes of a partial answer so far
    bool ranges = false;
    std::optional<URLError> refused;
    std::optional<std::string> wrongRange;  // what the partial answer got wrong
    std::string buffer;
    size_t consumed = 0;
    int64_t accounted = 0;  // of the pending bytes, those counted in limits->shared
    char errorText[CURL_ERROR_SIZE] = {};

    size_t pending() const { return buffer.size() - consumed; }

    // Brings the shared count of waiting bytes up to date.
    void account() {
        if (!limits->shared) return;
        const auto now = static_cast<int64_t>(pending());
        *limits->shared += now - accounted;
        accounted = now;
    }

    // Whether the next piece must wait: this reader's bytes, or (while it
    // holds some) those of every reader sharing the count, at the bound.
    bool full() const {
        const auto most = static_cast<int64_t>(limits->maxBuffered);
        if (static_cast<int64_t>(pending()) >= most) return true;
        return pending() > 0 && limits->shared && limits->shared->load() >= most;
    }

    // What a partial answer's head gets wrong against what was asked; none
    // when it names exactly the range asked for.
    std::optional<std::string> rangeFault() const {
        if (!rangeNamed) return "a partial answer without a range it names";
        if (first != from)
            return "asked from byte " + std::to_string(from) + ", answered from byte " + std::to_string(first);
        if (last < first || (total >= 0 && last >= total)) return "a partial answer whose range does not read";
        if (length >= 0 && length != last - first + 1) return "a partial answer whose length is not its range's";
        if (knownTotal >= 0 && total != knownTotal)
            return "the whole length changed from " + std::to_string(knownTotal) + " to " + std::to_string(total);
        return std::nullopt;
    }

    ~Transfer() {
        if (limits && limits->shared) *limits->shared -= accounted;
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
            self->first = self->last = -1;
            self->rangeNamed = false;
            self->ranges = false;
        } else if (line.empty()) {
            // The end of a head: a redirect is followed, an interim answer
            // is passed over, anything else is the answer.
            if (self->status >= 200 && !(self->status >= 300 && self->status < 400)) self->headDone = true;
            // A partial answer holds exactly the bytes asked for, or the
            // transfer ends here.
            if (self->headDone && self->status == 206) {
                self->wrongRange = self->rangeFault();
                if (self->wrongRange) return 0;
            }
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
                self->length = decimal(value);
            } else if (sameName(name, "Content-Range")) {
                // "bytes FIRST-LAST/TOTAL" (TOTAL may be "*")
                auto slash = value.find('/');
                auto dash = value.find('-');
                if (value.rfind("bytes ", 0) == 0 && dash != std::string_view::npos &&
                    slash != std::string_view::npos && dash < slash) {
                    self->first = decimal(value.substr(6, dash - 6));
                    self->last = decimal(value.substr(dash + 1, slash - dash - 1));
                    self->rangeNamed = self->first >= 0 && self->last >= 0;
                }
                if (slash != std::string_view::npos && value.substr(slash + 1) != "*") {
                    self->total = decimal(value.substr(slash + 1));
                    self->ranges = self->total >= 0;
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
        if (self->skip == 0 && self->full()) {
            self->paused = true;
            return CURL_WRITEFUNC_PAUSE;  // the same bytes come again once unpaused
        }
        *self->received += static_cast<int64_t>(n);
        if (self->status == 206) {
            // No more than the range named.
            self->partBytes += static_cast<int64_t>(n);
            if (self->partBytes > self->last - self->first + 1) {
                self->wrongRange = "a partial answer longer than its range";
                return 0;
            }
        }
        size_t drop = static_cast<size_t>(std::min<int64_t>(self->skip, static_cast<int64_t>(n)));
        self->skip -= static_cast<int64_t>(drop);
        if (drop == n) return n;
        if (self->consumed > 0 && self->consumed >= self->buffer.size() / 2) {
            self->buffer.erase(0, self->consumed);
            self->consumed = 0;
        }
        self->buffer.append(data + drop, n - drop);
        self->account();
        return n;
    }
};

HttpReader::HttpReader(std::string url, Interrupted interrupted)
    : HttpReader(std::move(url), std::move(interrupted), Limits()) {}

HttpReader::HttpReader(std::string url, Interrupted interrupted, Limits limits)
    : url_(std::move(url)), interrupted_(std::move(interrupted)), limits_(std::move(limits)) {
    samples_.emplace_back(0.0, 0);
}

HttpReader::~HttpReader() = default;

bool HttpReader::fail(Failure failure, std::string error) {
    failure_ = failure;
    error_ = std::move(error);
    return false;
}

bool HttpReader::start() {
    transfer_.reset();
    if (auto refused = checkLoadable(url_)) return fail(Failure::Refused, refused->message);
    auto t = std::make_unique<Transfer>();
    t->from = position_;
    t->knownTotal = size_;
    t->limits = &limits_;
    t->received = &received_;
    t->multi = curl_multi_init();
    t->easy = curl_easy_init();
    if (!t->multi || !t->easy) return fail(Failure::Transfer, "could not create a transfer");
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
    // A stream that stalls for the stall window has failed (the reader's own
    // floor over the time spent waiting also takes a trickle).
    const long window = std::max(1L, static_cast<long>(limits_.stallSeconds));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, window);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, window);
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
    if (curl_multi_add_handle(t->multi, e) != CURLM_OK) return fail(Failure::Transfer, "could not start a transfer");
    transfer_ = std::move(t);
    // Until the answer's head (or the end).
    while (!transfer_->headDone && !transfer_->done) {
        if (!pump()) return false;
    }
    Transfer& done = *transfer_;
    if (done.refused) return fail(Failure::Refused, done.refused->message);
    if (done.wrongRange) return fail(Failure::WrongRange, *done.wrongRange);
    if (done.status >= 400)
        return fail(Failure::Status, "the server answered with status " + std::to_string(done.status));
    if ((done.done && !done.headDone) || (done.done && done.result != CURLE_OK && done.pending() == 0))
        return fail(transferFailure(done.result), done.errorText[0] ? done.errorText : curl_easy_strerror(done.result));
    if (done.status == 206 && done.total >= 0) size_ = done.total;
    else if (done.status == 200 && done.length >= 0) size_ = done.length;
    seekable_ = done.ranges && size_ > 0;
    return true;
}

bool HttpReader::fastEnough(double waited) {
    waited_ += waited;
    if (samples_.empty() || waited_ - samples_.back().first >= 0.1) samples_.emplace_back(waited_, received_);
    const double window = limits_.stallSeconds > 0 ? limits_.stallSeconds : 15;
    if (waited_ < window) return true;
    // The newest sample at least one window old is where the window starts.
    while (samples_.size() >= 2 && samples_[1].first <= waited_ - window) samples_.pop_front();
    const int64_t bytes = received_ - samples_.front().second;
    const double rate = limits_.minimumBytesPerSecond ? limits_.minimumBytesPerSecond() : 1;
    const double floor = std::max(1.0, rate) * window;
    if (static_cast<double>(bytes) >= floor) return true;
    const std::string over = " over " + std::to_string(static_cast<int>(window)) + " s of waiting";
    if (bytes == 0) return fail(Failure::Stalled, "nothing arrived" + over);
    return fail(Failure::TooSlow, "the stream is too slow to play: " + std::to_string(bytes) + " bytes" + over +
                                      ", at least " + std::to_string(static_cast<long long>(floor)) + " needed");
}

bool HttpReader::pump() {
    Transfer& t = *transfer_;
    if (interrupted_ && interrupted_()) return fail(Failure::Interrupted, "interrupted");
    const auto began = std::chrono::steady_clock::now();
    const size_t half = limits_.maxBuffered / 2;
    if (t.paused &&
        (t.pending() == 0 || (t.pending() < half && (!limits_.shared || *limits_.shared < int64_t(half))))) {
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
    return fastEnough(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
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
            t.account();
            position_ += static_cast<int64_t>(n);
            return static_cast<long>(n);
        }
        if (t.done) {
            if (t.refused) fail(Failure::Refused, t.refused->message);
            else if (t.wrongRange) fail(Failure::WrongRange, *t.wrongRange);
            // A partial answer that ends before the range it named (cut
            // short, or the bytes of another place).
            else if (t.status == 206 && t.partBytes < t.last - t.first + 1 && t.result != CURLE_OPERATION_TIMEDOUT)
                fail(Failure::WrongRange, "a partial answer shorter than its range");
            else if (t.result != CURLE_OK)
                fail(transferFailure(t.result), t.errorText[0] ? t.errorText : curl_easy_strerror(t.result));
            else return 0;
            return -1;
        }
        if (!pump()) return -1;
    }
}

bool HttpReader::seek(int64_t position) {
    if (position < 0) return false;
    if (position == position_) return true;
    if (transfer_ && position > position_ && position - position_ <= static_cast<int64_t>(transfer_->pending())) {
        transfer_->consumed += static_cast<size_t>(position - position_);
        transfer_->account();
        position_ = position;
        return true;
    }
    stop();
    position_ = position;
    return true;
}

}  // namespace platform

/*
 * Holds what the engine's stages share: the monotonic clock, the lifetime of packets and frames,
 * and the log. Log lines go to a bounded list that engineLogContains searches, and some of them
 * also to stderr; logMutex guards the list, as any thread may log.
 */
#include "engine/Common.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
}

namespace engine {

mtime_t mdate() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

block_t::block_t() : pkt(av_packet_alloc()) {}

block_t::~block_t() { av_packet_free(&pkt); }

std::unique_ptr<block_t> block_t::fromBytes(const uint8_t* data, size_t size) {
    auto b = std::make_unique<block_t>();
    // An empty or failed allocation leaves p_buffer null and i_buffer 0, and the decoder passes
    // over such a block.
    if (size > 0 && av_new_packet(b->pkt, int(size)) == 0) {
        std::memcpy(b->pkt->data, data, size);
        b->p_buffer = b->pkt->data;
        b->i_buffer = size;
    }
    return b;
}

picture_t::picture_t() = default;

picture_t::~picture_t() { av_frame_free(&frame); }

namespace {
std::mutex logMutex;
std::deque<std::string> logLines;
bool verbose() {
    // Read once, at the first call; later changes to the environment have no effect.
    static const bool v = std::getenv("KQ_ENGINE_VERBOSE") != nullptr;
    return v;
}
}  // namespace

void msg_Generic(LogLevel level, const char* module, const char* fmt, ...) {
    char text[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    const char* tag = level == LogLevel::Debug ? "debug" : level == LogLevel::Warning ? "warning" : "error";
    {
        std::lock_guard<std::mutex> lock(logMutex);
        // Kept at every level, printed or not, and cut to 511 characters by the buffer above. The
        // 201st line pushes out the oldest.
        logLines.emplace_back(text);
        if (logLines.size() > 200) logLines.pop_front();
    }
    if (level == LogLevel::Error || verbose()) std::fprintf(stderr, "[engine] %s %s: %s\n", module, tag, text);
}

void engineInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        // FFmpeg's own messages about broken input are noise in the
        // program's output; they show with KQ_ENGINE_VERBOSE.
        if (!verbose()) av_log_set_level(AV_LOG_QUIET);
    });
}

bool engineLogContains(const char* text) {
    std::lock_guard<std::mutex> lock(logMutex);
    for (const auto& l : logLines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void engineLogClear() {
    std::lock_guard<std::mutex> lock(logMutex);
    logLines.clear();
}

}  // namespace engine

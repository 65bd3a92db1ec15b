#pragma once
// Basic types of the media engine: engine time, data blocks, decoded
// pictures, ES categories and the small helpers every stage shares.

#include <cstdint>
#include <memory>

extern "C" {
struct AVPacket;
struct AVFrame;
}

namespace engine {

struct VideoFrame;

// Engine time in microseconds of the monotonic clock. 0 is "no time"
// (VLC_TS_INVALID); stream timestamps start at 1 (VLC_TS_0).
using mtime_t = int64_t;
constexpr mtime_t VLC_TS_INVALID = 0;
constexpr mtime_t VLC_TS_0 = 1;
mtime_t mdate();

// ES categories.
enum es_format_category_e { UNKNOWN_ES = 0, VIDEO_ES = 1, AUDIO_ES = 2, SPU_ES = 3 };

// Block flags.
constexpr uint32_t BLOCK_FLAG_DISCONTINUITY = 0x0001;
constexpr uint32_t BLOCK_FLAG_TYPE_I = 0x0002;  // key frame
constexpr uint32_t BLOCK_FLAG_CORRUPTED = 0x0400;
constexpr uint32_t BLOCK_FLAG_PREROLL = 0x0800;

// A block of compressed data as the demuxer hands it to the ES output.
struct block_t {
    block_t();
    ~block_t();
    block_t(const block_t&) = delete;
    block_t& operator=(const block_t&) = delete;

    // A block holding a copy of `size` bytes (made-up blocks in tests).
    static std::unique_ptr<block_t> fromBytes(const uint8_t* data, size_t size);

    AVPacket* pkt = nullptr;      // owns the data; the packet's own times are the codec's
    uint8_t* p_buffer = nullptr;  // pkt->data
    size_t i_buffer = 0;          // pkt->size
    uint32_t i_flags = 0;
    mtime_t i_pts = VLC_TS_INVALID;
    mtime_t i_dts = VLC_TS_INVALID;
    mtime_t i_length = 0;
    int64_t i_abs_time = 0;  // absolute time of the block's picture (ms)
};
using block_ptr = std::unique_ptr<block_t>;

// A decoded picture on its way to the video output.
struct picture_t {
    picture_t();
    ~picture_t();
    picture_t(const picture_t&) = delete;
    picture_t& operator=(const picture_t&) = delete;

    AVFrame* frame = nullptr;                     // owned; null for made-up pictures and once converted
    std::shared_ptr<const VideoFrame> converted;  // what the sink gets, made when queued
    mtime_t date = VLC_TS_INVALID;                // presentation time in stream time (engine microseconds)
    int64_t i_abs_time = 0;                       // absolute time of this picture (ms)
};
using picture_ptr = std::unique_ptr<picture_t>;

// Four-character codes the engine tests for.
constexpr uint32_t VLC_FOURCC(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) |
           (uint32_t(uint8_t(d)) << 24);
}
constexpr uint32_t VLC_CODEC_H264 = VLC_FOURCC('h', '2', '6', '4');

// Engine log: debug, warning and error lines with the object's name. Quiet
// unless KQ_ENGINE_VERBOSE is set (errors always go out).
enum class LogLevel { Debug, Warning, Error };
void msg_Generic(LogLevel level, const char* module, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
#define msg_Dbg(mod, ...) ::engine::msg_Generic(::engine::LogLevel::Debug, mod, __VA_ARGS__)
#define msg_Warn(mod, ...) ::engine::msg_Generic(::engine::LogLevel::Warning, mod, __VA_ARGS__)
#define msg_Err(mod, ...) ::engine::msg_Generic(::engine::LogLevel::Error, mod, __VA_ARGS__)

// Once per process: quiets FFmpeg's own log unless KQ_ENGINE_VERBOSE is set.
void engineInit();

// Last lines logged (for tests that look for a message); kept short.
bool engineLogContains(const char* text);
void engineLogClear();

}  // namespace engine

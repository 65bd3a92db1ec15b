#pragma once
// The stages of the media engine and the structures they share: the input
// with its thread, main loop and variables; the avformat demuxer; the ES
// output; a decoder per elementary stream; the video output; the audio
// output and the input resource that keeps it. The media player
// (MediaPlayer.h) drives them.

#include <array>
#include <climits>
#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Common.h"
#include "engine/PictureConverter.h"
#include "engine/Variables.h"
#include "engine/VideoSink.h"

extern "C" {
struct AVCodecContext;
struct AVCodecParameters;
struct AVFormatContext;
struct AVIOContext;
struct SwrContext;
}

namespace engine {

struct input_thread_t;
struct es_out_t;
struct es_out_sys_t;
struct es_out_id_t;
struct decoder_t;
class vout_thread_t;
class audio_output_t;
class input_resource_t;

// Stream timestamp (in units of num/den) to engine time: microseconds from
// the stream's start plus VLC_TS_0; VLC_TS_INVALID for a missing or absurd
// value.
mtime_t ConvertStreamTs(int64_t ts, int num, int den, int64_t start_us);

// ---------------------------------------------------------------- clock
// Maps stream time to engine time once buffering is over; pauses shift it.
class input_clock_t {
public:
    enum class Wait { Due, Reset, Cancelled };

    void Start(mtime_t ts_ref, mtime_t sys_ref);
    // Buffering is over and the clock starts with the first picture ready
    // for display (StartIfArmed), so the first picture shows at once.
    void Arm(mtime_t fallback_ts);
    mtime_t ArmedSince() const;
    bool StartIfArmed(mtime_t ts, mtime_t now);
    // Starts an armed clock at its fallback time (no picture came).
    void StartArmedFallback(mtime_t now);
    void Reset();
    void Pause(mtime_t now);
    void Resume(mtime_t now);
    bool IsRunning() const;
    bool IsPaused() const;
    // Engine time at which stream time `ts` is due; VLC_TS_INVALID while
    // the clock is not running.
    mtime_t ToSystem(mtime_t ts) const;
    // Stream time now (or at the pause); VLC_TS_INVALID when not running.
    mtime_t StreamNow() const;
    // Waits until `ts` - `lead` is due. Reset: the clock was reset or is not
    // running; Cancelled: `cancelled` became true.
    Wait WaitUntil(mtime_t ts, mtime_t lead, const std::function<bool()>& cancelled);
    // Waits until the clock runs (false when cancelled). With `start_ts`,
    // an armed clock is started at that stream time.
    bool WaitRunning(const std::function<bool()>& cancelled, mtime_t start_ts = VLC_TS_INVALID);
    void Wake();

    // Free run (fuzzing and the decode benchmarks only): every date is due
    // at once and nothing is ever late, so streams play as fast as they
    // decode.
    static void SetFreeRun(bool on);
    static bool FreeRun();

private:
    mutable std::mutex lock_;
    std::condition_variable cv_;
    bool running_ = false;
    bool armed_ = false;
    mtime_t armed_since_ = 0, armed_fallback_ = 0;
    bool paused_ = false;
    mtime_t ts_ref_ = 0, sys_ref_ = 0, pause_date_ = 0;
    uint64_t generation_ = 0;
};

// ---------------------------------------------------------------- video output
class vout_thread_t {
public:
    static constexpr size_t kQueueSize = 4;
    static constexpr mtime_t kLateThreshold = 20000;  // 20 ms
    // Pictures due further ahead than this carry a broken date: dropped.
    static constexpr mtime_t kFutureBound = 20000000;  // 20 s

    vout_thread_t(input_clock_t* clock, std::shared_ptr<VideoSink> sink);
    ~vout_thread_t();

    // Queues a decoded picture; waits while the queue is full. False when
    // the picture was dropped because `cancelled` became true. The picture
    // is converted for the sink first, on the calling (decoder) thread,
    // while what the decoder wrote is still in the processor's cache; the
    // decoded picture goes back to the decoder at once.
    bool PutPicture(picture_ptr pic, const std::function<bool()>& cancelled);
    void Flush();
    void Wake();
    // Gets the conversion and the picture buffers ready for pictures of
    // this size and format (on the output thread, while the decoder works).
    void Prepare(int width, int height, int format, int sarNum, int sarDen);
    // True when no picture is queued or being shown.
    bool IsEmpty() const;

    // Absolute time of the picture most recently taken from the queue.
    std::atomic<int64_t> i_abs_time{0};
    std::atomic<uint64_t> i_displayed{0};
    std::atomic<uint64_t> i_lost{0};

    // Whether a picture was shown since the last flush (the place changed;
    // before any flush: since the start).
    bool ShownSinceFlush() const;

    // The preparation step, on the output thread: takes the next picture,
    // and gives the flush generation it belongs to.
    picture_ptr ThreadDisplayPreparePicture(uint64_t* gen = nullptr);

private:
    void Thread();
    void Display(picture_t* pic);
    // The picture as the sink wants it (any thread; the conversion is
    // guarded by conv_lock_). Null when there is nothing to show.
    std::shared_ptr<const VideoFrame> Convert(const picture_t* pic);
    std::mutex conv_lock_;

    input_clock_t* clock_;
    std::shared_ptr<VideoSink> sink_;
    mutable std::mutex lock_;
    std::condition_variable cv_;
    std::deque<picture_ptr> queue_;
    bool busy_ = false;
    bool exit_ = false;
    uint64_t flush_gen_ = 0;
    bool shown_since_flush_ = false;
    std::thread thread_;
    PictureConverter converter_;  // guarded by conv_lock_
    bool prepare_ = false;
    int prep_w_ = 0, prep_h_ = 0, prep_fmt_ = -1, prep_sar_num_ = 0, prep_sar_den_ = 1;
    void DoPrepare(int width, int height, int format, int sarNum, int sarDen);
    // The size the sink wants for pictures of `source`; false when there
    // is nothing to convert to.
    bool TargetSize(const VideoFormat& source, int format, int* width, int* height);
    struct FramePool;
    std::shared_ptr<FramePool> pool_;
};

// ---------------------------------------------------------------- audio output
// SDL2 audio, signed 16-bit interleaved stereo. Without a sound device (no
// sound card, or the dummy driver chosen) an output is silent: it keeps the
// timing of a device that plays in real time and opens nothing, so any
// number of players play at once (SDL's dummy driver opens one device a
// process).
class audio_output_t {
public:
    static std::unique_ptr<audio_output_t> New();
    bool Silent() const { return dev_ == 0; }
    ~audio_output_t();

    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    // Plays `frames` sample frames due at stream time `date`; waits until
    // they are nearly due. Samples far too late are dropped.
    void Play(const int16_t* samples, int frames, mtime_t date, input_clock_t* clock,
              const std::function<bool()>& cancelled);
    void Flush();
    void Pause(bool paused);
    void SetVolume(float volume);  // 1.0 = unchanged level

private:
    audio_output_t() = default;
    uint32_t dev_ = 0;
    int rate_ = 48000;
    int channels_ = 2;
    std::atomic<float> volume_{1.0f};
    std::vector<int16_t> scratch_;
    // A silent output's queue: when what it was given ends playing, and
    // what was left of it when paused.
    mtime_t silentEnd_ = 0;
    mtime_t silentLeft_ = -1;
    // The microseconds queued and not yet played.
    mtime_t QueuedUs();
};

// ---------------------------------------------------------------- input resource
// Outlives inputs: keeps the audio output for reuse between plays.
class input_resource_t {
public:
    ~input_resource_t();
    audio_output_t* RequestAout();
    void PutAout(audio_output_t* aout);
    void SetInput(input_thread_t* input);
    input_thread_t* Input();
    void SetVolume(float volume);
    bool HasAout();

    std::mutex lock;

private:
    std::unique_ptr<audio_output_t> p_aout_;
    bool b_aout_busy_ = false;
    input_thread_t* p_input_ = nullptr;
    float volume_ = 1.0f;
};
void input_resource_PutAout(input_resource_t* resource, audio_output_t* aout);
void input_resource_stop_audio(input_resource_t* resource);

// ---------------------------------------------------------------- decoder
struct decoder_t {
    static constexpr int kRingSize = 50;

    input_thread_t* p_input = nullptr;
    int i_cat = UNKNOWN_ES;
    uint32_t i_codec = 0;

    // Absolute time: (block timestamp, absolute time) pairs.
    std::array<std::pair<mtime_t, int64_t>, kRingSize> abs_time_ring{};
    int32_t i_abs_time_index = 0;

    // Start-up skip (decoder thread only).
    int32_t i_start_skip = 0;
    int32_t i_start_skipped = 0;
    int64_t i_blocks_seen = 0;

    // Key-frame wait (ES output lock).
    bool b_wait_iframe = false;
    int32_t i_iframe_skipped = 0;

    // Stream timestamps of decoded outputs are converted like the
    // demuxer's: (ts - start) in microseconds + VLC_TS_0.
    int tb_num = 1, tb_den = 1000000;
    int64_t i_start_time = 0;  // microseconds

    AVCodecContext* ctx = nullptr;
    std::unique_ptr<vout_thread_t> p_vout;
    std::atomic<audio_output_t*> p_aout{nullptr};  // set on the decoder thread
    bool b_aout_requested = false;
    input_clock_t* clock = nullptr;
    std::shared_ptr<VideoSink> sink;
    SwrContext* swr = nullptr;
    std::vector<int16_t> audio_buf;

    // Fifo between the ES output and the decoder thread.
    std::mutex lock;
    std::condition_variable cv;
    std::deque<block_ptr> fifo;
    size_t fifo_bytes = 0;
    std::atomic<bool> b_exit{false};
    bool b_draining = false;  // end of stream: decode what is left
    bool b_drained = false;
    bool b_busy = false;
    std::atomic<uint64_t> flush_gen{0};  // bumped by DecoderFlush
    uint64_t seen_flush_gen = 0;         // decoder thread
    mtime_t i_preroll_end = VLC_TS_INVALID;
    std::thread thread;
    std::function<void()> on_room;  // a block left the fifo

    std::atomic<uint64_t> i_decoded{0};
    std::atomic<uint64_t> i_lost{0};
    std::atomic<uint64_t> i_played{0};  // audio buffers handed to the output

    decoder_t();
    ~decoder_t();
    bool Cancelled();
};

// Ring of absolute times: records one block (warning without decoder or block).
void UpdateBlockPTS(decoder_t* dec, const block_t* block);
// Stamps a decoded picture from the ring.
void DecoderStampAbsTime(decoder_t* dec, picture_t* pic);
// Start-up skip: counts a block (null: a call without block).
void DecoderStartSkipBlock(decoder_t* dec, const block_t* block);
// Start-up skip: true when this dated output is to be dropped.
bool DecoderStartSkipOutput(decoder_t* dec);
// After a flush: nothing owed is skipped, and the next block is not the first.
void DecoderStartSkipFlush(decoder_t* dec);

// The decode steps (decoder thread). Pictures go to the video output and
// audio to the audio output.
void DecoderDecodeVideo(decoder_t* dec, block_ptr block);
void DecoderDecodeAudio(decoder_t* dec, block_ptr block);
// Hands a picture on (preroll test, stamp, date test, start-up skip, video
// output) and publishes the video output's absolute time.
void DecoderQueueVideo(decoder_t* dec, picture_ptr pic);

decoder_t* input_DecoderNew(input_thread_t* input, es_out_id_t* es, input_clock_t* clock);
void input_DecoderDelete(decoder_t* dec);
void input_DecoderDecode(decoder_t* dec, block_ptr block);
void DecoderFlush(decoder_t* dec);
void DecoderSetPreroll(decoder_t* dec, mtime_t end);
void DecoderDrain(decoder_t* dec);
bool DecoderIsDrained(decoder_t* dec);
// Blocks waiting in the decoder's fifo; `span` the stream time between the
// first and the last, `bytes` their bytes (either may be null).
size_t DecoderFifoCount(decoder_t* dec, mtime_t* span, size_t* bytes = nullptr);

// ---------------------------------------------------------------- ES output
enum es_out_query_e {
    ES_OUT_SET_PCR = 10,
    ES_OUT_RESET_PCR = 11,
    ES_OUT_GET_ES_CATEGORY = 19,
    ES_OUT_UPDATE_BYTE_RATE = 21,
};

struct es_out_id_t {
    int i_id = 0;
    int i_cat = UNKNOWN_ES;
    uint32_t i_codec = 0;
    AVCodecParameters* par = nullptr;  // owned copy
    int tb_num = 1, tb_den = 1000000;
    int64_t i_start_time = 0;
    decoder_t* p_dec = nullptr;
    mtime_t i_first_dts = VLC_TS_INVALID;  // while buffering
    mtime_t i_last_dts = VLC_TS_INVALID;
    ~es_out_id_t();
};

struct es_out_sys_t {
    std::mutex lock;
    input_thread_t* p_input = nullptr;
    std::vector<std::unique_ptr<es_out_id_t>> es;

    // Byte rate and live latency.
    int32_t i_bytes = 0;
    mtime_t i_rate_date = 0;
    int64_t i_wall_base = 0;
    bool b_wall_base_taken = false;
    int64_t i_last_stream_ms = 0;

    // Buffering and clock.
    input_clock_t clock;
    bool b_buffering = true;
    bool b_eof = false;
    mtime_t i_pts_delay = 0;  // microseconds
    mtime_t i_preroll_end = VLC_TS_INVALID;
    int i_cache_percent = -1;
    bool b_buffering_done_once = false;
    mtime_t i_buffer_first = VLC_TS_INVALID;
    mtime_t i_buffer_last = VLC_TS_INVALID;

    bool b_room_low_water = false;

    // The decoders signal a fifo that runs dry here.
    std::mutex room_lock;
    std::condition_variable room_cv;
};

struct es_out_t {
    es_out_sys_t* p_sys = nullptr;
};

es_out_t* input_EsOutNew(input_thread_t* input, mtime_t pts_delay);
void input_EsOutDelete(es_out_t* out);
es_out_id_t* EsOutAdd(es_out_t* out, const AVCodecParameters* par, int tb_num, int tb_den, int64_t start_time);
int EsOutSend(es_out_t* out, es_out_id_t* es, block_ptr block);
int es_out_Control(es_out_t* out, int i_query, ...);
int EsOutControlLocked(es_out_t* out, int i_query, va_list args);
// Flushes the decoders and buffers again (seek, late clock reference).
void EsOutChangePosition(es_out_t* out);
void EsOutSetPreroll(es_out_t* out, mtime_t end);
void EsOutEof(es_out_t* out);
bool EsOutIsDrained(es_out_t* out);
// A count that grows while the decoders and outputs get on with their work.
uint64_t EsOutProgress(es_out_t* out);
// Pictures shown so far by the video outputs; -1 without video.
int64_t EsOutDisplayed(es_out_t* out);
// Whether a video output showed a picture since the place last changed (a
// flush, or the start); -1 without video.
int EsOutShownAtPlace(es_out_t* out);
// Waits up to `timeout` for the decoders' fifos to have room; true when
// there is room.
bool EsOutWaitRoom(es_out_t* out, mtime_t timeout);
// Stream time now (ms from the start), -1 when unknown.
int64_t EsOutStreamTimeMs(es_out_t* out);
void EsOutPause(es_out_t* out, bool paused, mtime_t now);

// ---------------------------------------------------------------- demuxer
struct demux_sys_t {
    AVFormatContext* ic = nullptr;
    AVIOContext* pb = nullptr;     // the reader of a network address (avformat's custom input)
    std::vector<es_out_id_t*> tk;  // per stream index
    int64_t i_last_abs_time = 0;
    bool b_abs_base = false;
    int64_t i_abs_base_epoch_ms = 0;  // wall clock of presentation time 0
    bool b_abs_rebase = false;        // live HLS: the wall clock goes on over time jumps
    int64_t i_abs_last_dts_ms = INT64_MIN;
    int64_t i_start_time = 0;  // microseconds
    int64_t i_length_ms = 0;
    bool b_can_seek = false;
    // Live streams: the stream's times are kept going over their jumps.
    bool b_continuous = false;
    int64_t i_jump_offset_us = 0;         // added to every packet's times
    std::vector<int64_t> last_packet_us;  // per stream index, offset included
};

// Absolute time of a video packet: the stream's wall-clock start plus its
// presentation time, in ms since local midnight; -1 when the stream or the
// packet carries none.
int64_t DemuxPacketAbsTime(demux_sys_t* sys, int64_t pts, int tb_num, int tb_den);
// Live streams whose times jump (HLS discontinuities): keeps the wall
// clock going one frame on from the last video packet.
void DemuxFollowTimeJump(demux_sys_t* sys, int64_t dts_ms, int64_t frame_ms);
// Live streams whose times jump (HLS discontinuities, a looping source): a
// packet more than 1 s before or 10 s after the last one of its stream moves
// it and every later packet, of every stream, to go on one packet after
// that last one, so the clock plays on without throwing away what it holds.
void DemuxKeepTimesContinuous(demux_sys_t* sys, size_t track, AVPacket* pkt, int tb_num, int tb_den);
// The per-packet stamping of video blocks.
void DemuxStampAbsTime(demux_sys_t* sys, es_out_t* out, es_out_id_t* es, block_t* block, int64_t v);

// ---------------------------------------------------------------- input
enum input_state_e { INIT_S = 0, OPENING_S = 1, PLAYING_S = 2, PAUSE_S = 3, END_S = 4, ERROR_S = 5 };
enum input_event_type_e {
    INPUT_EVENT_STATE = 0,
    INPUT_EVENT_DEAD = 1,
    INPUT_EVENT_POSITION = 3,
    INPUT_EVENT_LENGTH = 4,
    INPUT_EVENT_CACHE = 19,
    INPUT_EVENT_INFO_UPDATE = 24,
};

// The bounds of one input on what it reads and holds, read from the
// settings when the input is made ("player.*", see docs/limits.md).
struct input_limits_t {
    int64_t i_max_buffered = 4 << 20;             // bytes the network readers hold, all together
    int64_t i_max_playlist_bytes = 4 << 20;       // playlists' text (entries counted with their address)
    int64_t i_max_playlist_entries = 50000;       // entries of the playlists kept
    int64_t i_max_playlist_readings = 20000;      // playlist readings over the stream's life
    int64_t i_max_playlist_read_bytes = 1 << 30;  // their bytes over the stream's life
    int64_t i_max_playlists_named = 1000;         // variants and renditions named over the stream's life
    int64_t i_max_queued_bytes = 32 << 20;        // bytes waiting in the decoders' fifos, all together
    int64_t i_max_queued_packets = 20000;         // packets waiting in one decoder's fifo
    double f_stall_seconds = 15;                  // the stall window
    double f_minimum_rate_percent = 10;           // of the stream's bit rate, over the window
    double f_minimum_bytes_per_second = 1024;
    static input_limits_t FromSettings();
};

// One playlist's part of the bounds, as last read: avformat keeps the
// entries of the newest reading of each.
struct playlist_load_t {
    int64_t i_bytes = 0;
    int64_t i_entries = 0;
};

// What one stream reads in playlists (input thread only). The playlists as
// last read: each address's newest reading replaces the one before, as
// avformat's entries do. Over the stream's whole life: every reading and
// its bytes, the playlists named (variants and renditions: the demuxer
// keeps a playlist of its own for each naming until the stream ends), and
// which playlist named which (a playlist may never name one above it).
struct playlist_reads_t {
    std::map<std::string, playlist_load_t> last;  // by address
    int64_t i_last_bytes = 0;                     // of `last`, all together
    int64_t i_last_entries = 0;
    int64_t i_named = 0;  // variants and renditions named
    int64_t i_readings = 0;
    int64_t i_read_bytes = 0;
    std::map<std::string, std::string> named_by;  // a playlist's address -> the address that first named it

    // A new reading of `address` begins: its part as last read starts
    // again from nothing.
    playlist_load_t& Begin(const std::string& address);
    // `parent` names `child`: false when `child` is `parent` or a playlist
    // above it (one that named it, or named one that did, ...).
    bool Name(const std::string& parent, const std::string& child);
    // Why the playlists are past one of `limits`; empty while within them.
    std::string Passed(const input_limits_t& limits) const;
};

struct input_thread_t {
    input_thread_t(std::string mrl, mtime_t pts_delay, std::shared_ptr<input_resource_t> resource,
                   std::shared_ptr<VideoSink> sink);
    ~input_thread_t();

    std::string psz_mrl;
    mtime_t i_pts_delay;
    std::shared_ptr<input_resource_t> p_resource;
    std::shared_ptr<VideoSink> p_sink;
    VarStore vars;

    std::atomic<bool> b_stop_requested{false};
    // Buffering ended while paused: the cache event goes out on resuming.
    std::atomic<bool> b_cache_event_pending{false};
    std::atomic<bool> b_audio_stopped{false};
    std::atomic<bool> b_dead{false};
    es_out_id_t* p_audio_es = nullptr;  // under the ES output lock
    std::atomic<es_out_sys_t*> p_es_out_sys{nullptr};

    std::atomic<es_out_t*> p_es_out{nullptr};
    bool b_eof = false;  // input thread

    // What the input reads and holds.
    input_limits_t limits;
    std::shared_ptr<std::atomic<int64_t>> p_buffered = std::make_shared<std::atomic<int64_t>>(0);
    std::atomic<int64_t> i_bit_rate{0};  // of the stream, bits a second; 0 unknown
    playlist_reads_t playlists;          // input thread
    // A read that failed (a stall, a stream too slow, bytes other than those
    // asked for, a bound passed): the input ends in the error state, and
    // every read still waiting ends.
    std::atomic<bool> b_read_failed{false};
    void ReadFailed(const std::string& why);
    void WakeAll();  // every wait of the input thread (controls, room, clock)
    // The floor of the stall window, bytes a second.
    double MinimumBytesPerSecond() const;
    demux_sys_t* p_demux = nullptr;
    std::atomic<double> f_cache{0};

    // Controls from other threads.
    std::mutex control_lock;
    std::condition_variable control_cv;
    int i_request_state = PLAYING_S;
    bool b_seek_pending = false;
    int64_t i_seek_ms = 0;

    std::thread thread;

    void Run();
    bool Init();
    void MainLoop();
    void SetState(int state);
    void SendEvent(int event);
    void UpdatePosition(bool force);
    void Seek(int64_t ms);
    // Paused with no picture shown since the place last changed (the start
    // or a seek): the input reads on until one is.
    bool StillPending();
    mtime_t last_position_update = 0;
};

input_thread_t* input_Create(const std::string& mrl, mtime_t pts_delay, std::shared_ptr<input_resource_t> resource,
                             std::shared_ptr<VideoSink> sink);
int input_Start(input_thread_t* input);
void input_Stop(input_thread_t* input);
void input_Close(input_thread_t* input);
void input_SetPaused(input_thread_t* input, bool paused);
void input_SetTime(input_thread_t* input, int64_t ms);
void input_SendABSTimeEvent(input_thread_t* input, int64_t time);
void input_SendInfoUpdate(input_thread_t* input, int64_t type, int64_t value);
void input_DecoderDeleteAudio(input_thread_t* input);

// Which addresses the engine opens: http, https and rtmp addresses, and
// regular local files (absolute paths or file:// addresses) under the
// allowed folders (any folder while the list is empty). *target gets what
// avformat is given; *network whether the network caching applies.
bool input_CheckMrl(const std::string& mrl, std::string* target, bool* network);
void input_SetAllowedFolders(std::vector<std::string> prefixes);

}  // namespace engine

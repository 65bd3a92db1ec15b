/*
 * Routes demuxed blocks to one decoder per elementary stream and decides when playback may start.
 * EsOutAdd creates the stream and its decoder. EsOutSend then measures how much stream time is
 * queued, and once the caching delay is reached StopBuffering starts the shared clock. A seek, a
 * reset or a late clock reference goes through ChangePositionLocked, which empties the decoders
 * and begins buffering again. The stream list and buffering state are guarded by sys->lock, while
 * room_lock serves just the wait for fifo space. StopBuffering takes sys->lock itself, so its
 * callers release that lock first.
 */
#include "engine/Internal.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "engine/KeyFrame.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace engine {

namespace {

// Packets one fifo may hold during buffering before EsOutWaitRoom starts playback anyway; a
// smaller i_max_queued_packets takes precedence.
constexpr size_t kBufferingMaxCount = 5000;
// Ceiling for the caching delay, which grows with each late clock reference that counts as jitter.
constexpr mtime_t kMaxPtsDelay = 60000000;  // 60 s
// Lateness above this is taken as a jump in the stream's times and leaves the caching delay as it
// is.
constexpr mtime_t kMaxJitter = 5000000;     // 5 s

// Puts the output back to the state before playback. The caller holds sys->lock. i_pts_delay and
// i_preroll_end are left alone, so a raised delay or a seek target still applies to the buffering
// that follows.
void ChangePositionLocked(es_out_sys_t* sys) {
    for (auto& es : sys->es)
        if (es->p_dec) DecoderFlush(es->p_dec);
    sys->clock.Reset();
    sys->b_buffering = true;
    sys->b_eof = false;
    sys->i_buffer_first = VLC_TS_INVALID;
    sys->i_buffer_last = VLC_TS_INVALID;
    // -1 differs from any real percentage, so even 0 percent is stored and reported after a
    // restart.
    sys->i_cache_percent = -1;
    for (auto& es : sys->es) es->i_last_dts = VLC_TS_INVALID;
}

// Ends buffering: the clock starts and playback begins. Called without the
// ES output lock; sends the events.
void StopBuffering(es_out_t* out) {
    es_out_sys_t* sys = out->p_sys;
    bool first;
    {
        std::lock_guard<std::mutex> l(sys->lock);
        // Several paths can ask for the end of buffering; the first one clears the flag and later
        // calls return here without starting the clock twice.
        if (!sys->b_buffering) return;
        sys->b_buffering = false;
        mtime_t ts_ref = sys->i_buffer_first;
        if (ts_ref == VLC_TS_INVALID) ts_ref = VLC_TS_0;
        // Blocks marked as preroll are left out of i_buffer_first, so the target matters when
        // nothing else was counted, for example when the stream ends before it. With no counted
        // block and a target of 5000000, the clock starts at 5000000.
        if (sys->i_preroll_end != VLC_TS_INVALID && sys->i_preroll_end > ts_ref) ts_ref = sys->i_preroll_end;
        bool video = false;
        for (auto& es : sys->es) video |= es->i_cat == VIDEO_ES && es->p_dec && es->p_dec->p_vout;
        // With video, the clock starts with the first picture ready for
        // display; audio only starts it at once.
        if (video && !input_clock_t::FreeRun()) sys->clock.Arm(ts_ref);
        else sys->clock.Start(ts_ref, mdate());
        sys->i_cache_percent = 100;
        first = !sys->b_buffering_done_once;
        sys->b_buffering_done_once = true;
    }
    input_thread_t* input = sys->p_input;
    if (!input) return;
    // Stored before the event goes out, so a handler that reads the amount finds it complete.
    input->f_cache.store(1.0);
    int64_t state = input->vars.getOr("state", INIT_S);
    // Paused (reading on for the picture of a new place), the player stays
    // paused until it is told to play.
    if (state == PAUSE_S) {
        input->b_cache_event_pending.store(true);
        return;
    }
    input->SendEvent(INPUT_EVENT_CACHE);
    if (first || state == OPENING_S) {
        if (state != PAUSE_S) input->SetState(PLAYING_S);
    }
}

}  // namespace

es_out_id_t::~es_out_id_t() { avcodec_parameters_free(&par); }

// The caller owns the result and frees it with input_EsOutDelete. A negative delay becomes 0,
// which lets the first counted block end buffering.
es_out_t* input_EsOutNew(input_thread_t* input, mtime_t pts_delay) {
    auto* out = new es_out_t;
    out->p_sys = new es_out_sys_t;
    out->p_sys->p_input = input;
    out->p_sys->i_pts_delay = std::max<mtime_t>(0, pts_delay);
    return out;
}

void input_EsOutDelete(es_out_t* out) {
    if (!out) return;
    es_out_sys_t* sys = out->p_sys;
    std::vector<std::unique_ptr<es_out_id_t>> all;
    {
        // Under the lock the input loses its pointers into this object and the streams move to a
        // local list. The decoders are then deleted without the lock held.
        std::lock_guard<std::mutex> l(sys->lock);
        if (sys->p_input) {
            sys->p_input->p_audio_es = nullptr;
            sys->p_input->p_es_out_sys = nullptr;
        }
        all.swap(sys->es);
    }
    // Decoders share this clock, so it is woken before they are deleted.
    sys->clock.Wake();
    for (auto& es : all) {
        // The decoder was given a pointer to its stream, the clock and a callback that uses sys.
        // It therefore goes first, then the stream, and sys last.
        if (es->p_dec) input_DecoderDelete(es->p_dec);
        es->p_dec = nullptr;
    }
    delete sys;
    delete out;
}

// Returns null if the codec parameters cannot be copied. A stream without a decoder is still
// added, and EsOutSend releases its blocks. The returned pointer stays valid until
// input_EsOutDelete, because the list holds unique_ptrs and growing it does not move the streams.
es_out_id_t* EsOutAdd(es_out_t* out, const AVCodecParameters* par, int tb_num, int tb_den, int64_t start_time) {
    es_out_sys_t* sys = out->p_sys;
    auto es = std::make_unique<es_out_id_t>();
    es->par = avcodec_parameters_alloc();
    if (!es->par || avcodec_parameters_copy(es->par, par) < 0) return nullptr;
    es->i_cat = par->codec_type == AVMEDIA_TYPE_VIDEO      ? VIDEO_ES
                : par->codec_type == AVMEDIA_TYPE_AUDIO    ? AUDIO_ES
                : par->codec_type == AVMEDIA_TYPE_SUBTITLE ? SPU_ES
                                                           : UNKNOWN_ES;
    es->i_codec = par->codec_id == AV_CODEC_ID_H264 ? VLC_CODEC_H264 : uint32_t(par->codec_id);
    // A time base that is not positive falls back to 1/1000000, that is, microseconds.
    es->tb_num = tb_num > 0 ? tb_num : 1;
    es->tb_den = tb_den > 0 ? tb_den : 1000000;
    es->i_start_time = start_time;

    std::lock_guard<std::mutex> l(sys->lock);
    es->i_id = int(sys->es.size());
    es->p_dec = input_DecoderNew(sys->p_input, es.get(), &sys->clock);
    if (es->p_dec) {
        // Takes room_lock rather than sys->lock, so a decoder can report space while another
        // thread holds the output lock. Passing through the empty locked block means a waiter that
        // already holds room_lock is inside wait_for by the time the notification is sent.
        es->p_dec->on_room = [sys] {
            { std::lock_guard<std::mutex> r(sys->room_lock); }
            sys->room_cv.notify_all();
        };
    }
    input_thread_t* input = sys->p_input;
    if (input) {
        if (es->i_cat == AUDIO_ES) {
            // With several audio streams, the one added last is the one the input refers to.
            input->p_audio_es = es.get();
            input->p_es_out_sys = sys;
        } else if (es->i_cat == VIDEO_ES) {
            input->p_es_out_sys = sys;
        }
    }
    es_out_id_t* raw = es.get();
    sys->es.push_back(std::move(es));
    return raw;
}

// Takes over the block and returns 0 whether it is decoded or dropped. The block is counted and
// queued under one hold of the lock, so a position change cannot fall between the two steps.
int EsOutSend(es_out_t* out, es_out_id_t* es, block_ptr block) {
    if (!block) return 0;
    es_out_sys_t* sys = out->p_sys;
    bool stopBuffering = false;
    bool sendCache = false;
    {
        std::lock_guard<std::mutex> l(sys->lock);
        // Stream time for the rate and the latency: dts when above 0, else pts.
        const mtime_t ts = block->i_dts > 0 ? block->i_dts : block->i_pts;
        // Clock time for buffering and preroll: dts when there is one.
        const mtime_t cts = block->i_dts != VLC_TS_INVALID ? block->i_dts : block->i_pts;

        // Preroll marking after a seek.
        if (sys->i_preroll_end != VLC_TS_INVALID && cts != VLC_TS_INVALID) {
            if (cts < sys->i_preroll_end) block->i_flags |= BLOCK_FLAG_PREROLL;
            else if (!sys->b_buffering) sys->i_preroll_end = VLC_TS_INVALID;  // preroll over
        }

        // Byte count and stream time for the rate and the latency.
        if (block->i_buffer > 0) {
            // The sum is made in 64 bits and capped, so the 32-bit counter stays at INT32_MAX
            // instead of overflowing. Blocks dropped further down are counted too.
            int64_t bytes = int64_t(sys->i_bytes) + int64_t(block->i_buffer);
            sys->i_bytes = int32_t(std::min<int64_t>(bytes, INT32_MAX));
            int64_t s = ts / 1000;
            sys->i_last_stream_ms = s;
            if (!sys->b_wall_base_taken) {
                // Wall time minus stream time at the first non-empty block, in milliseconds. It is
                // taken once and serves as the zero point for the latency in
                // ES_OUT_UPDATE_BYTE_RATE.
                sys->i_wall_base = mdate() / 1000 - s;
                sys->b_wall_base_taken = true;
            }
        }

        // Key-frame wait of H.264 video after a late clock reference.
        if (es->i_cat == VIDEO_ES && es->p_dec && es->i_codec == VLC_CODEC_H264) {
            decoder_t* dec = es->p_dec;
            if (dec->i_iframe_skipped >= 201) {
                msg_Err("es_out", "Cannot get I frame after skipped %d frames !!!", dec->i_iframe_skipped);
                dec->i_iframe_skipped = 0;
                block->i_flags |= BLOCK_FLAG_TYPE_I;
            }
            if (!dec->b_wait_iframe) {
                dec->i_iframe_skipped = 0;
            } else {
                int offset = 0;
                if (FindIdrSlice(block->p_buffer, block->i_buffer, &offset)) {
                    block->i_flags |= BLOCK_FLAG_TYPE_I;
                    msg_Dbg("es_out", "Got I frame size %d offset %d flags %d pts %lld dts %lld", int(block->i_buffer),
                            offset, int(block->i_flags), (long long)block->i_pts, (long long)block->i_dts);
                    dec->b_wait_iframe = false;
                    dec->i_iframe_skipped = 0;
                } else {
                    dec->i_iframe_skipped += 1;
                    return 0;  // released without decoding
                }
            }
        }

        // An ES without decoder (audio after an audio stop, or a codec we
        // cannot decode): the block is released.
        if (!es->p_dec) return 0;

        // Blocks before the seek target do not count as buffered data.
        if (sys->b_buffering && cts != VLC_TS_INVALID && !(block->i_flags & BLOCK_FLAG_PREROLL)) {
            // The lowest and highest times are tracked separately because blocks of different
            // streams need not arrive in time order.
            if (sys->i_buffer_first == VLC_TS_INVALID || cts < sys->i_buffer_first) sys->i_buffer_first = cts;
            if (sys->i_buffer_last == VLC_TS_INVALID || cts > sys->i_buffer_last) sys->i_buffer_last = cts;
            if (es->i_last_dts == VLC_TS_INVALID || cts > es->i_last_dts) es->i_last_dts = cts;
            // Buffered: what every stream that has data holds from the
            // first time on (the one behind in the interleaving counts).
            mtime_t reached = sys->i_buffer_last;
            for (auto& other : sys->es)
                if (other->p_dec && other->i_last_dts != VLC_TS_INVALID) reached = std::min(reached, other->i_last_dts);
            mtime_t buffered = reached - sys->i_buffer_first;
            // Example: the first time is 1.0 s, video reaches 3.0 s, audio 1.6 s and the delay is
            // 1.0 s. The slower stream counts, so 0.6 s is buffered and the result is 60. A delay
            // of 0 gives 100 without dividing.
            int percent = sys->i_pts_delay <= 0 ? 100 : int(std::min<int64_t>(100, buffered * 100 / sys->i_pts_delay));
            if (percent >= 100) {
                stopBuffering = true;
            } else if (percent != sys->i_cache_percent) {
                sys->i_cache_percent = percent;
                sendCache = true;
                if (sys->p_input) sys->p_input->f_cache.store(percent / 100.0);
            }
        }
        // Done before StopBuffering runs, so the block that completes the caching amount is
        // already handed over when the clock starts.
        input_DecoderDecode(es->p_dec, std::move(block));
    }
    // Paused (reading on for the picture of a new place), the buffering
    // amount is not told: the player stays paused.
    if (sendCache && sys->p_input && sys->p_input->vars.getOr("state", INIT_S) != PAUSE_S)
        sys->p_input->SendEvent(INPUT_EVENT_CACHE);
    // Waits until here because StopBuffering locks the same mutex, which is not recursive.
    if (stopBuffering) StopBuffering(out);
    return 0;
}

// The caller holds sys->lock, and the variadic arguments must have the types the query reads.
// Unknown queries return -1, as does a category query for a null stream.
int EsOutControlLocked(es_out_t* out, int i_query, va_list args) {
    es_out_sys_t* sys = out->p_sys;
    switch (i_query) {
        case ES_OUT_GET_ES_CATEGORY: {
            es_out_id_t* es = va_arg(args, es_out_id_t*);
            return es ? es->i_cat : -1;
        }
        case ES_OUT_UPDATE_BYTE_RATE: {
            mtime_t now = va_arg(args, mtime_t);
            mtime_t d = now - sys->i_rate_date;
            // Calls less than half a second after the last update leave the byte count growing, so
            // nothing is lost from the next rate.
            if (d < 500000) return 0;
            // Bytes per second: 250000 bytes over 500000 µs give 250000 * 1000 / 500 = 500000.
            int64_t rate = (int64_t(sys->i_bytes) * 1000) / (d / 1000);
            sys->i_bytes = 0;
            sys->i_rate_date = now;
            input_thread_t* input = sys->p_input;
            if (input) input->vars.setValue("kelvo_bps", int32_t(rate));
            if (input && sys->b_wall_base_taken && sys->i_last_stream_ms >= 1) {
                // How far the stream has fallen behind wall time since the first block. With a
                // base of 95000, a stream time of 12000 and a wall time of 130000 ms, the latency
                // is 23000 ms and passes the 20000 limit. It is reported just for input that
                // cannot seek; a missing "can-seek" counts as that.
                int64_t latency = now / 1000 - (sys->i_wall_base + sys->i_last_stream_ms);
                int64_t canSeek = 0;
                if (latency > 20000 && (!input->vars.getInteger("can-seek", &canSeek) || !canSeek))
                    input_SendInfoUpdate(input, 1, latency);
            }
            return 0;
        }
        case ES_OUT_SET_PCR: {
            mtime_t pcr = va_arg(args, mtime_t);
            if (input_clock_t::FreeRun()) return 0;
            // Lateness has a meaning only against a running clock; while buffering or paused, the
            // reference is ignored.
            if (pcr == VLC_TS_INVALID || sys->b_buffering || !sys->clock.IsRunning() || sys->clock.IsPaused()) return 0;
            // Blocks before a seek target are decoded only to reach it.
            if (sys->i_preroll_end != VLC_TS_INVALID && pcr < sys->i_preroll_end) return 0;
            mtime_t due = sys->clock.ToSystem(pcr);
            mtime_t now = mdate();
            if (due == VLC_TS_INVALID || due >= now) return 0;
            if (now - due > kMaxJitter) {
                // Far too late for jitter: a jump in the stream's times. The
                // clock starts again without a longer delay.
                msg_Err("es_out", "ES_OUT_SET_(GROUP_)PCR  is called too late (jitter of %d ms ignored)",
                        int((now - due) / 1000));
                ChangePositionLocked(sys);
                return 0;
            }
            // A reference 300 ms late with a delay of 1000 ms raises the delay to 1300 ms, so the
            // next buffering gathers enough to cover the same lateness.
            mtime_t delay = std::min(kMaxPtsDelay, sys->i_pts_delay + (now - due));
            msg_Err("es_out", "ES_OUT_SET_(GROUP_)PCR  is called too late (pts_delay increased to %d ms)",
                    int(delay / 1000));
            sys->i_pts_delay = delay;
            ChangePositionLocked(sys);  // resets the clock reference and buffers again
            // The flush dropped the pictures that later ones refer to, so EsOutSend discards H.264
            // blocks until one holds an IDR slice.
            for (auto& es : sys->es)
                if (es->i_cat == VIDEO_ES && es->i_codec == VLC_CODEC_H264 && es->p_dec)
                    es->p_dec->b_wait_iframe = true;
            return 0;
        }
        case ES_OUT_RESET_PCR: ChangePositionLocked(sys); return 0;
        default: return -1;
    }
}

// Takes sys->lock for the whole query, so it must not be called by code that already holds it.
int es_out_Control(es_out_t* out, int i_query, ...) {
    va_list args;
    va_start(args, i_query);
    int r;
    {
        std::lock_guard<std::mutex> l(out->p_sys->lock);
        r = EsOutControlLocked(out, i_query, args);
    }
    va_end(args);
    return r;
}

void EsOutChangePosition(es_out_t* out) {
    std::lock_guard<std::mutex> l(out->p_sys->lock);
    ChangePositionLocked(out->p_sys);
}

// Sets the target for block marking and for the decoders under one lock, so no block is sent in
// between. VLC_TS_INVALID turns the marking off.
void EsOutSetPreroll(es_out_t* out, mtime_t end) {
    std::lock_guard<std::mutex> l(out->p_sys->lock);
    out->p_sys->i_preroll_end = end;
    for (auto& es : out->p_sys->es)
        if (es->p_dec) DecoderSetPreroll(es->p_dec, end);
}

void EsOutEof(es_out_t* out) {
    {
        std::lock_guard<std::mutex> l(out->p_sys->lock);
        out->p_sys->b_eof = true;
        for (auto& es : out->p_sys->es)
            if (es->p_dec) DecoderDrain(es->p_dec);
    }
    // A stream shorter than the caching delay would never fill the buffer, so its end starts
    // playback with what has arrived.
    StopBuffering(out);
}

bool EsOutIsDrained(es_out_t* out) {
    std::lock_guard<std::mutex> l(out->p_sys->lock);
    // While buffering, the clock has not started, so queued data cannot have been played out yet.
    if (out->p_sys->b_buffering) return false;
    for (auto& es : out->p_sys->es)
        if (es->p_dec && !DecoderIsDrained(es->p_dec)) return false;
    return true;
}

// Adds counters to the current fifo lengths, so the sum can fall as well as rise, for instance
// after a flush. It is of use for comparison with an earlier result.
uint64_t EsOutProgress(es_out_t* out) {
    std::lock_guard<std::mutex> l(out->p_sys->lock);
    uint64_t n = 0;
    for (auto& es : out->p_sys->es) {
        decoder_t* dec = es->p_dec;
        if (!dec) continue;
        n += dec->i_decoded.load() + dec->i_lost.load() + dec->i_played.load() + DecoderFifoCount(dec, nullptr);
        if (dec->p_vout) n += dec->p_vout->i_displayed.load() + dec->p_vout->i_lost.load();
    }
    return n;
}

int64_t EsOutDisplayed(es_out_t* out) {
    std::lock_guard<std::mutex> l(out->p_sys->lock);
    int64_t n = -1;
    // -1 means there is no video output. The first output found lifts it to 0 before adding, so
    // outputs with 3 and 4 pictures give 7, not 6.
    for (auto& es : out->p_sys->es)
        if (es->p_dec && es->p_dec->p_vout)
            n = std::max<int64_t>(n, 0) + int64_t(es->p_dec->p_vout->i_displayed.load());
    return n;
}

// Returns -1 without a video output, 0 if no output has shown a picture since its flush, and 1 if
// at least one has.
int EsOutShownAtPlace(es_out_t* out) {
    std::lock_guard<std::mutex> l(out->p_sys->lock);
    int shown = -1;
    for (auto& es : out->p_sys->es)
        if (es->p_dec && es->p_dec->p_vout) shown = std::max(shown, es->p_dec->p_vout->ShownSinceFlush() ? 1 : 0);
    return shown;
}

// True means there is room to read on. False means it waited or forced playback to start; the
// fifos are not checked again after the wait, so the caller has to ask once more.
bool EsOutWaitRoom(es_out_t* out, mtime_t timeout) {
    es_out_sys_t* sys = out->p_sys;
    bool full = false;
    bool forceStart = false;
    {
        std::lock_guard<std::mutex> l(sys->lock);
        // With a delay of 1 s, a fifo counts as full above 2 s of data and stays so until it is
        // down to 1.5 s.
        const mtime_t limit = sys->b_room_low_water ? 500000 : 1000000;
        // The bounds of what waits for the decoders: packets of one fifo,
        // bytes of all of them (packets of a broken stream's made-up times
        // would otherwise pile up without end).
        static const input_limits_t kDefaultBounds;
        const input_limits_t& bounds = sys->p_input ? sys->p_input->limits : kDefaultBounds;
        const auto maxCount = size_t(bounds.i_max_queued_packets);
        const auto maxBytes = size_t(bounds.i_max_queued_bytes);
        size_t allBytes = 0;
        for (auto& es : sys->es) {
            if (!es->p_dec) continue;
            mtime_t span = 0;
            size_t bytes = 0;
            size_t count = DecoderFifoCount(es->p_dec, &span, &bytes);
            allBytes += bytes;
            if (sys->b_buffering) {
                // The time span is not checked here, since buffering has to fill the fifos; just
                // the packet and byte bounds can end it.
                if (count > std::min(kBufferingMaxCount, maxCount)) forceStart = true;
            } else if (count > maxCount || (count > 4 && span > sys->i_pts_delay + limit)) {
                full = true;
            }
        }
        if (allBytes >= maxBytes) {
            if (sys->b_buffering) forceStart = true;
            else full = true;
        }
        // Hysteresis: once full, wait until half a second has drained, so
        // the input reads in bursts instead of waking for every block.
        sys->b_room_low_water = full;
    }
    if (forceStart) {
        // Timestamps that never reach the caching amount: play what is there.
        StopBuffering(out);
        return false;
    }
    if (!full) return true;
    std::unique_lock<std::mutex> r(sys->room_lock);
    // Ends on a decoder's notification, a spurious wakeup or the timeout, and the result is the
    // same for each.
    sys->room_cv.wait_for(r, std::chrono::microseconds(timeout));
    return false;
}

// Milliseconds since VLC_TS_0, with earlier times clamped to 0; -1 means the clock has no stream
// time. It asks the clock without taking sys->lock.
int64_t EsOutStreamTimeMs(es_out_t* out) {
    mtime_t ts = out->p_sys->clock.StreamNow();
    if (ts == VLC_TS_INVALID) return -1;
    return std::max<int64_t>(0, (ts - VLC_TS_0) / 1000);
}

// Clock and audio outputs change under one lock, so they stay in the same state for other holders
// of it. The caller supplies the date at which the clock stops or resumes.
void EsOutPause(es_out_t* out, bool paused, mtime_t now) {
    es_out_sys_t* sys = out->p_sys;
    std::lock_guard<std::mutex> l(sys->lock);
    if (paused) sys->clock.Pause(now);
    else sys->clock.Resume(now);
    for (auto& es : sys->es)
        if (es->p_dec)
            if (audio_output_t* aout = es->p_dec->p_aout.load()) aout->Pause(paused);
}

}  // namespace engine
